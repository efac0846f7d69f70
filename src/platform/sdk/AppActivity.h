#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <filesystem>

namespace engine {

/// What a phone's app activity offers the game beyond Application: asking whether another app
/// can be launched, moving the game's task to the background, and the screen's sleep time-out.
/// On this machine an "installed app" is a desktop entry `<packageName>.desktop` in the
/// applications folders of the XDG data folders (freedesktop ids are reverse-domain names, as
/// package names are); the window layer sets what moving to the background does.
class AppActivity {
public:
    /// The screen never dims while the game runs.
    static constexpr int kNeverSleep = -1;
    /// The system's own setting.
    static constexpr int kSystemSetting = -2;

    /// True when an app of that package can be launched. Names that are not package names
    /// (empty, or holding '/' or "..") answer false.
    static bool HasLaunchEntry(std::string_view packageName);
    /// Sends the game to the background without ending it; without a window it only logs.
    static void MoveTaskToBack();
    /// The window layer's way of doing it (minimising); empty restores the default.
    static void SetMoveTaskToBackHandler(std::function<void()> handler);

    /// Seconds of inactivity before the screen dims, or kNeverSleep / kSystemSetting.
    static int SleepTimeout();
    static void SetSleepTimeout(int value);

    /// Where HasLaunchEntry looks: $XDG_DATA_HOME (or ~/.local/share) then $XDG_DATA_DIRS (or
    /// /usr/local/share:/usr/share), each with "applications" appended. Tests put their own.
    static std::vector<std::filesystem::path> ApplicationFolders();
    static void SetApplicationFolders(std::vector<std::filesystem::path> folders);
};

}  // namespace engine
