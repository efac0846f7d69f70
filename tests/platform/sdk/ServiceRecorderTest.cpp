#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/storage/Json.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

fs::path TempFile(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("racer-recorder-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir / "profile" / name;
}

TEST(ServiceRecorder, EachCallIsOneFlushedJsonLineWithServiceCallArgumentsAndGameTime) {
    engine::World world;
    world.Tick(0.25);
    const fs::path file = TempFile("services.jsonl");
    engine::ServiceRecorder recorder(file);
    recorder.Record("ads", "LoadRewardedAd", engine::CallArgs().Add("attempt", 2).Add("fill", true).Take());
    // Read while the recorder is still open: a tester tails the file during the game.
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"service":"ads","call":"LoadRewardedAd","args":{"attempt":2,"fill":true},"time":0.25})");
    recorder.Record("haptics", "Stop");
    lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], R"({"service":"haptics","call":"Stop","args":{},"time":0.25})");
}

TEST(ServiceRecorder, AppendsToWhatAnEarlierRunWrote) {
    const fs::path file = TempFile("services.jsonl");
    { engine::ServiceRecorder(file).Record("a", "One"); }
    { engine::ServiceRecorder(file).Record("a", "Two"); }
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("\"Two\""), std::string::npos);
}

TEST(ServiceRecorder, AccountValuesNeverAppearInTheClearWhereverTheyArePassed) {
    const fs::path file = TempFile("services.jsonl");
    engine::ServiceRecorder recorder(file);
    recorder.SetKeepCalls(true);
    const std::string& key = engine::AccountSettings::AdSdkKey();
    const std::string& unit = engine::AccountSettings::RewardedAdUnitId();
    engine::JsonValue nested = engine::JsonValue::MakeObject();
    nested.members.push_back({"adUnitIdentifier", engine::JsonValue::MakeString(unit)});
    recorder.Record("analytics", "LogEvent",
                    engine::CallArgs().Add("url", "https://x/?k=" + key + "&u=1").Add("parameters", nested).Take());
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(key), std::string::npos);
    EXPECT_EQ(text.find(unit), std::string::npos);
    EXPECT_NE(text.find("https://x/?k=" + engine::AccountSettings::Masked(key) + "&u=1"), std::string::npos);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].Arg("parameters")->Find("adUnitIdentifier")->text,
              engine::AccountSettings::Masked(unit));
}

TEST(AccountSettings, MaskedShowsFourCharactersOfLongValuesAndNothingOfShortOnes) {
    const std::string ellipsis = "\xE2\x80\xA6";
    for (auto [value, masked] : {std::pair<std::string, std::string>{"0123456789abcdef", "0123" + ellipsis},
                                 {"123456789", "1234" + ellipsis},
                                 {"12345678", ellipsis},
                                 {"", ellipsis}})
        EXPECT_EQ(engine::AccountSettings::Masked(value), masked) << value;
}

TEST(AccountSettings, DefaultsHaveTheShapesTheServicesIssue) {
    const std::string& key = engine::AccountSettings::AdSdkKey();
    EXPECT_EQ(key.size(), 86u);
    const std::string& unit = engine::AccountSettings::RewardedAdUnitId();
    ASSERT_EQ(unit.size(), 16u);
    for (char c : unit) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << unit;
}

}  // namespace
