#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct ScreenshotOptions {
    std::filesystem::path contentDir;
    /// Empty: a fresh profile in a temporary folder, removed afterwards, so the picture does not
    /// depend on (or change) anyone's saved game.
    std::filesystem::path profile;
    int level = 1;
    /// Game seconds after the level's scene loaded (0: its first frame, the start screen).
    double at = 0.0;
    std::filesystem::path out;
    /// "WxH"; empty: the aspect decides.
    std::string size;
    /// phone or tablet.
    std::string aspect = "phone";
    uint64_t seed = 1;
    /// Who plays up to the picture, as `racer sim --player` takes it (a script can open a shop).
    std::string player = "good";
};

/// `racer screenshot`: plays the level headless at fixed 1/60 s frames with the good bot (as
/// `racer sim --player good` does, with the interface laid out every frame) up to `at`, then
/// draws that one frame into a hidden window and writes it as a PNG. Works wherever a window can
/// be had: a display, Xvfb, or SDL_VIDEODRIVER=offscreen with no display at all. Returns 0, or 2
/// for bad options or content and a level that ended before `at`, 1 when no window could be had
/// or the file could not be written (each with a message on stderr).
int RunScreenshot(const ScreenshotOptions& options);
