/*
 * Checks the log of service calls, one JSON object per line, and the masking of account values in
 * it. A recorder writes into a temporary profile folder, and the tests read the file back or look
 * at the calls kept in memory. They compare the flat and the tree form of a call, and cover
 * appending, masking, size limits and a path that is no regular file. The last two tests look at
 * the masking rule and the default account values without a recorder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/runtime/World.h"
#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/storage/Json.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives no lines, as the first getline fails.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The process id in the name keeps test programs running side by side apart. The folder is removed
// and not made again, so the recorder has to create the profile folder itself. Calling this again
// wipes the earlier log.
fs::path TempFile(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("racer-recorder-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir / "profile" / name;
}

TEST(ServiceRecorder, EachCallIsOneFlushedJsonLineWithServiceCallArgumentsAndGameTime) {
    engine::World world;
    // Sets the game time that both lines must carry.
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

TEST(ServiceRecorder, AFlatRecordWritesTheSameLineAsTheTreeAndKeepsTheSameCall) {
    engine::World world;
    world.Tick(0.1);
    using engine::FlatArg;
    const std::string secret = engine::AccountSettings::AdSdkKey();
    // The account value stands inside a longer text, so masking has to find it as a part and not
    // just as a whole argument.
    const std::string withSecret = "k=" + secret;
    const std::string longText(engine::ServiceRecorder::kMaxArgTextBytes + 40, 'x');
    struct Case {
        const char* what;
        // Only refers to its elements. They live as long as the cases array, because initializing
        // the list inside it extends their life, so the loop below can read them by reference.
        std::initializer_list<FlatArg> flat;
        engine::JsonValue tree;
    };
    const Case cases[] = {
        {"no arguments", {}, engine::JsonValue::MakeObject()},
        {"texts to escape", {FlatArg::Of("preset", "quote \" tab \t \xff")},
         engine::CallArgs().Add("preset", "quote \" tab \t \xff").Take()},
        {"reals of every shape",
         {FlatArg::Of("a", 0.1), FlatArg::Of("b", -0.0), FlatArg::Of("c", 1e300), FlatArg::Of("d", std::nan(""))},
         engine::CallArgs().Add("a", 0.1).Add("b", -0.0).Add("c", 1e300).Add("d", std::nan("")).Take()},
        {"truths beside a literal text",
         {FlatArg::Of("eventId", "SDK:a"), FlatArg::Of("accepted", true), FlatArg::Of("sent", false)},
         engine::CallArgs().Add("eventId", "SDK:a").Add("accepted", true).Add("sent", false).Take()},
        {"an account value, masked", {FlatArg::Of("key", withSecret)}, engine::CallArgs().Add("key", withSecret).Take()},
        {"a long text, shortened", {FlatArg::Of("text", longText)}, engine::CallArgs().Add("text", longText).Take()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so that the count of three lines below holds.
        const fs::path file = TempFile("services.jsonl");
        {
            engine::ServiceRecorder recorder(file);
            // With calls kept, both forms also end up in Calls(), where their rendered lines can
            // be compared directly.
            recorder.SetKeepCalls(true);
            recorder.RecordFlat("haptics", "Play", c.flat);
            recorder.Record("haptics", "Play", c.tree);
            ASSERT_EQ(recorder.Calls().size(), 2u);
            EXPECT_EQ(engine::ServiceRecorder::Line(recorder.Calls()[0]), engine::ServiceRecorder::Line(recorder.Calls()[1]));
        }
        {
            engine::ServiceRecorder recorder(file);  // not kept: the flat line itself
            recorder.RecordFlat("haptics", "Play", c.flat);
        }
        const std::vector<std::string> lines = Lines(file);
        // Flat and tree from the keeping recorder, then the flat line from the one that keeps
        // nothing. The second recorder appended to the first one's file.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], lines[1]);
        EXPECT_EQ(lines[2], lines[1]);
        EXPECT_EQ(lines[2].find(secret), std::string::npos);
    }
}

TEST(ServiceRecorder, AppendsToWhatAnEarlierRunWrote) {
    const fs::path file = TempFile("services.jsonl");
    { engine::ServiceRecorder(file).Record("a", "One"); }
    { engine::ServiceRecorder(file).Record("a", "Two"); }
    // Each temporary recorder above is destroyed at the end of its statement, so the second one
    // opened a file that already held a line.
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
    // The unit id sits one level down, so masking has to walk the nested object and not just the
    // top-level arguments.
    nested.members.push_back({"adUnitIdentifier", engine::JsonValue::MakeString(unit)});
    recorder.Record("analytics", "LogEvent",
                    engine::CallArgs().Add("url", "https://x/?k=" + key + "&u=1").Add("parameters", nested).Take());
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(key), std::string::npos);
    EXPECT_EQ(text.find(unit), std::string::npos);
    // Only the account value is replaced; the text before and after it stays.
    EXPECT_NE(text.find("https://x/?k=" + engine::AccountSettings::Masked(key) + "&u=1"), std::string::npos);
    // The calls kept in memory are masked as well, not only the file.
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].Arg("parameters")->Find("adUnitIdentifier")->text,
              engine::AccountSettings::Masked(unit));
}

TEST(ServiceRecorder, EveryLineIsBoundedHoweverLargeTheArgumentsAndAccountValuesStayMasked) {
    const fs::path file = TempFile("services.jsonl");
    engine::ServiceRecorder recorder(file);
    const std::string& key = engine::AccountSettings::AdSdkKey();
    // 20 MB of text, an account value at its end, passed on at every call.
    const std::string huge = std::string(20 * 1024 * 1024, 'z') + key;
    // A cut inside a two-byte character keeps the text valid UTF-8.
    const std::string accented = std::string(engine::ServiceRecorder::kMaxArgTextBytes - 1, 'a') + "\u00eb" + "tail";
    engine::CallArgs many;
    // Together 40,000 bytes of text, so the line as a whole has to be bounded; its arguments then
    // give way to an "omitted" note.
    for (int i = 0; i < 40; ++i) many.Add("arg" + std::to_string(i), std::string(1000, 'm'));
    for (int i = 0; i < 10; ++i) recorder.Record("remoteConfig", "Fetch", engine::CallArgs().Add("value", huge).Take());
    recorder.Record("social", "Accented", engine::CallArgs().Add("name", accented).Add("prefix", key + huge).Take());
    recorder.Record("analytics", "Many", many.Take());

    // Ten Fetch calls, one Accented and one Many make 12 lines.
    EXPECT_LT(fs::file_size(file), 12u * engine::ServiceRecorder::kMaxLineBytes);
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 12u);
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), engine::ServiceRecorder::kMaxLineBytes);
        // A shortened line must still be complete JSON, which a plain cut at the limit would
        // break.
        engine::JsonParseResult parsed = engine::ParseJson(line);
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        EXPECT_EQ(line.find(key), std::string::npos) << "no account value in the clear, whole or cut";
    }
    // The note gives the full length: 20 * 1024 * 1024 is 20,971,520, so the number starts with
    // 20971 whether the account value at the end is counted masked or not.
    EXPECT_NE(lines[0].find("\u2026 (20971"), std::string::npos) << lines[0].substr(0, 80);
    EXPECT_NE(lines[0].find(" bytes in all)"), std::string::npos);
    const engine::JsonValue accentedArgs = engine::ParseJson(lines[10]).value;
    // The two-byte character would straddle the limit, so the cut falls in front of it, leaving
    // kMaxArgTextBytes - 1 letters and the ellipsis. rfind from position 0 tests for a prefix.
    EXPECT_EQ(accentedArgs.Find("args")->Find("name")->text.rfind(std::string(engine::ServiceRecorder::kMaxArgTextBytes - 1, 'a') + "\u2026", 0), 0u);
    EXPECT_NE(lines[10].find(engine::AccountSettings::Masked(key)), std::string::npos) << "masked before it was cut";
    EXPECT_NE(lines[11].find("\"omitted\":\"arguments of"), std::string::npos) << lines[11].substr(0, 200);
}

TEST(ServiceRecorder, AFifoWhereTheLogBelongsIsReportedAndNeverOpened) {
    const fs::path file = TempFile("services.jsonl");
    fs::create_directories(file.parent_path());
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // opened for appending, it would wait for a reader
    std::vector<std::string> errors;
    // Messages of every level are collected, so the single entry expected below also means that
    // nothing else was logged.
    engine::Log::SetListener([&](engine::Log::Level, std::string_view message) { errors.emplace_back(message); });
    {
        engine::ServiceRecorder recorder(file);
        recorder.SetKeepCalls(true);
        recorder.Record("haptics", "Stop");
        // Without a usable file the recorder still keeps calls in memory.
        EXPECT_EQ(recorder.Calls().size(), 1u);
    }
    // The listener refers to the local vector, so it is removed before that goes out of scope.
    engine::Log::SetListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("expected a regular file, found a FIFO"), std::string::npos) << errors[0];
}

TEST(AccountSettings, MaskedShowsFourCharactersOfLongValuesAndNothingOfShortOnes) {
    const std::string ellipsis = "\xE2\x80\xA6";
    // The step lies between 8 and 9 characters: "12345678" shows nothing of itself, "123456789"
    // shows its first four.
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
