/*
 * Checks how service settings are read from JSON text and how a store follows a file of them.
 * ReadServiceSettings writes into settings the caller already holds, so whatever the text leaves
 * out or gets wrong keeps its earlier value. Faults are reported by the return value and by one
 * logged error, which LogCapture collects. The store tests change the file on disk, call Refresh
 * and read the outcome through Get.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/sdk/ServiceSettings.h"

namespace {

namespace fs = std::filesystem;

// Collects error messages while it lives. The log has one listener and this one captures the
// object's address, so the object must stay where it is, and a second capture alive at the same
// time would take over the first one's messages.
struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        engine::Log::SetListener([this](engine::Log::Level level, std::string_view message) {
            if (level == engine::Log::Level::Error) errors.emplace_back(message);
        });
    }
    ~LogCapture() { engine::Log::SetListener(nullptr); }
};

TEST(ServiceSettings, MembersGivenOverrideTheDefaultsAndTheRestKeepThem) {
    engine::ServiceSettings s;
    ASSERT_TRUE(engine::ReadServiceSettings(
        R"({"ads":{"fill":false,"loadErrorCode":-5001},"remoteConfig":{"values":{"int_ad_delay_android":30}},
            "consent":{"granted":false},"network":{"reachability":"none"}})",
        s, "services.json"));
    EXPECT_FALSE(s.ads.fill);
    EXPECT_EQ(s.ads.loadErrorCode, -5001);
    // The ads section is given but this member is not, so it keeps its default.
    EXPECT_DOUBLE_EQ(s.ads.loadSeconds, engine::AdSettings{}.loadSeconds);
    ASSERT_EQ(s.remoteConfig.values.size(), 1u);
    EXPECT_EQ(s.remoteConfig.values[0], (std::pair<std::string, int64_t>{"int_ad_delay_android", 30}));
    EXPECT_FALSE(s.consent.granted);
    EXPECT_EQ(s.network.reachability, "none");
}

TEST(ServiceSettings, AFaultySectionIsNamedAndKeepsItsValuesWhileTheOthersApply) {
    const struct {
        const char* text;
        const char* expectedInError;
    } cases[] = {
        {R"({"ads":{"loadSeconds":"soon"},"consent":{"granted":false}})", "ads.loadSeconds"},
        {R"({"ads":{"loadSeconds":-1},"consent":{"granted":false}})", "ads.loadSeconds"},
        // A delay no service takes would outlast every level.
        {R"({"ads":{"watchSeconds":1e9},"consent":{"granted":false}})",
         "ads.watchSeconds: expected seconds from 0 to 120"},
        {R"({"network":{"reachability":"wifi"},"consent":{"granted":false}})", "network.reachability"},
        {R"({"remoteConfig":{"values":{"x":1.5}},"consent":{"granted":false}})", "remoteConfig.values.x"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the count of one error starts from zero.
        LogCapture log;
        engine::ServiceSettings s;
        EXPECT_FALSE(engine::ReadServiceSettings(c.text, s, "profile/services.json")) << c.text;
        ASSERT_EQ(log.errors.size(), 1u) << c.text;
        EXPECT_NE(log.errors[0].find("profile/services.json"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.expectedInError), std::string::npos) << log.errors[0];
        EXPECT_FALSE(s.consent.granted) << "the good section still applies: " << c.text;
        // Whichever section the case broke, these three still hold their defaults.
        EXPECT_EQ(s.network.reachability, "auto");
        EXPECT_DOUBLE_EQ(s.ads.loadSeconds, engine::AdSettings{}.loadSeconds);
        EXPECT_TRUE(s.remoteConfig.values.empty());
    }
}

TEST(ServiceSettings, TextThatIsNoJsonChangesNothing) {
    LogCapture log;
    engine::ServiceSettings s;
    // Set by the caller beforehand; the failed parse must leave it alone. The text breaks off
    // after the colon.
    s.ads.fill = false;
    EXPECT_FALSE(engine::ReadServiceSettings("{\"ads\":", s, "services.json"));
    EXPECT_FALSE(s.ads.fill);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(ServiceSettingsStore, AMissingFileGivesTheDefaultsAndAnEditedFileIsPickedUpWhileRunning) {
    const fs::path dir = fs::temp_directory_path() / ("racer-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "services.json";
    // The store is built before its file exists, which is no error.
    engine::ServiceSettingsStore store(file);
    EXPECT_EQ(store.Get().network.reachability, "auto");

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Refresh looks.
    std::ofstream(file) << R"({"network":{"reachability":"none"}})";
    store.Refresh();
    EXPECT_EQ(store.Get().network.reachability, "none");

    // A later edit with another modification time; the store re-reads only changed files.
    std::ofstream(file) << R"({"network":{"reachability":"local"}})";
    // Two writes in quick succession can get the same modification time; a second's difference
    // makes the change certain to show.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    store.Refresh();
    EXPECT_EQ(store.Get().network.reachability, "local");

    fs::remove(file);
    store.Refresh();
    EXPECT_EQ(store.Get().network.reachability, "local") << "a removed file leaves the last settings";
    fs::remove_all(dir);
}

TEST(ServiceSettingsStore, AFileThatIsNoRegularFileOrTooLargeIsReportedAndNeverRead) {
    const fs::path dir = fs::temp_directory_path() / ("racer-settings-odd-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "services.json";
    const struct {
        const char* what;
        // Puts the odd file at the path, which the loop has cleared before.
        std::function<void()> make;
        const char* found;
    } cases[] = {
        {"a FIFO, which would block start-up", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "found a FIFO"},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, "found a character device"},
        {"a file past the cap",
         [&] {
             // Complete JSON, so that its size alone can be the reason to refuse it. Had it been
             // read, reachability would be "none" and not "auto".
             std::ofstream(file) << R"({"network":{"reachability":"none"},"pad":")"
                                 << std::string(engine::ServiceSettingsStore::kMaxFileBytes, ' ') << "\"}";
         },
         "of at most 1 MiB"},
    };
    for (const auto& c : cases) {
        // Removes a link itself and not the device it leads to. On the first pass there is nothing
        // to remove, which is no error.
        fs::remove(file);
        c.make();
        // Starts before the store is built, so an error logged during construction is counted.
        LogCapture log;
        engine::ServiceSettingsStore store(file);
        EXPECT_EQ(store.Get().network.reachability, "auto") << c.what;
        ASSERT_EQ(log.errors.size(), 1u) << c.what;
        EXPECT_NE(log.errors[0].find(file.string() + ": expected a regular file"), std::string::npos) << log.errors[0];
        // For the link the message names the device behind it, so the check has to follow links.
        EXPECT_NE(log.errors[0].find(c.found), std::string::npos) << log.errors[0];
    }
    fs::remove_all(dir);
}

}  // namespace
