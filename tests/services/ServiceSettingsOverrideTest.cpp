/*
 * Writes a settings file, lays two patches over it through the store, rewrites the file, and
 * checks both the merged settings and the text left on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdk/ServiceSettings.h"

namespace {

namespace fs = std::filesystem;

// A run's chosen ad behaviour must win over the profile's services file for the whole run, also
// after the file is edited and read again, and must never be written into it.
TEST(ServiceSettingsOverride, WinsOverTheFileNowAndAfterEveryReadAndLeavesTheFileAlone) {
    const fs::path dir = fs::temp_directory_path() / ("racer-override-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "services.json";
    const std::string text = R"({"ads":{"fill":false,"watchSeconds":3},"network":{"reachability":"none"}})";
    // The temporary stream closes here, so the store below reads a complete file.
    std::ofstream(file) << text;

    engine::ServiceSettingsStore store(file);
    ASSERT_FALSE(store.Get().ads.fill);
    store.Override([](engine::ServiceSettings& s) { s.ads.fill = true; });
    // A second patch adds to the first and does not replace it: fill must still be true
    // afterwards.
    store.Override([](engine::ServiceSettings& s) { s.ads.watchToReward = false; });
    EXPECT_TRUE(store.Get().ads.fill);
    EXPECT_FALSE(store.Get().ads.watchToReward);
    EXPECT_EQ(store.Get().ads.watchSeconds, 3.0) << "members the patches leave keep the file's value";

    std::ofstream(file) << R"({"ads":{"fill":false,"watchToReward":true,"watchSeconds":2},"network":{"reachability":"local"}})";
    // Both writes can fall within one step of the file system's clock. Moving the time a second on
    // makes the rewrite differ from the first file by its time as well.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    store.Refresh();
    EXPECT_TRUE(store.Get().ads.fill);
    EXPECT_FALSE(store.Get().ads.watchToReward);
    EXPECT_EQ(store.Get().ads.watchSeconds, 2.0);
    EXPECT_EQ(store.Get().network.reachability, "local") << "the file still applies where no patch speaks";

    std::ifstream in(file);
    std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The test itself writes only "fill":false, so a true in the file could come only from the
    // store saving its patched settings.
    EXPECT_EQ(onDisk.find("\"fill\":true"), std::string::npos) << onDisk;
    fs::remove_all(dir);
}

}  // namespace
