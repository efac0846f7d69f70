/*
 * Checks AppActivity's lookup of launch entries against real files in a temporary folder, and its
 * passing of a move to the back on to a handler. Both settings are static, so each test puts its
 * own back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sdk/AppActivity.h"

namespace {

namespace fs = std::filesystem;

TEST(AppActivity, AnAppCanBeLaunchedWhenItsDesktopEntryIsInAnApplicationsFolder) {
    const fs::path root = fs::temp_directory_path() / ("racer-apps-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    std::ofstream(root / "b" / "com.studio.othergame.desktop") << "[Desktop Entry]\n";
    engine::AppActivity::SetApplicationFolders({root / "a", root / "b"});

    EXPECT_TRUE(engine::AppActivity::HasLaunchEntry("com.studio.othergame"));
    // From folder a, "../b/com.studio.othergame" would lead to the file that exists, so a name
    // holding a path must be refused, not merely fail to be found.
    for (const char* name : {"com.studio.missing", "", "../b/com.studio.othergame", "b/com.studio.othergame", ".."})
        EXPECT_FALSE(engine::AppActivity::HasLaunchEntry(name)) << name;

    engine::AppActivity::SetApplicationFolders({});
    fs::remove_all(root);
}

TEST(AppActivity, MovingToTheBackGoesThroughTheWindowsHandler) {
    int moved = 0;
    engine::AppActivity::SetMoveTaskToBackHandler([&] { ++moved; });
    engine::AppActivity::MoveTaskToBack();
    engine::AppActivity::SetMoveTaskToBackHandler(nullptr);
    engine::AppActivity::MoveTaskToBack();
    EXPECT_EQ(moved, 1);
}

}  // namespace
