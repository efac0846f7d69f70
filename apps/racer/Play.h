#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct PlayOptions {
    std::filesystem::path contentDir;
    std::filesystem::path profile;
    /// "WxH"; empty: the aspect decides.
    std::string size;
    /// phone or tablet.
    std::string aspect = "phone";
    uint64_t seed = 1;
    /// Stop after this many drawn frames (0: play until the window closes).
    int frames = 0;
    /// With `frames`: the last frame is written to this PNG.
    std::filesystem::path screenshot;
};

/// `racer play`: the game from its loading scene in a window, played with the mouse, touch or
/// the keyboard (Space or Enter taps start, 1–6 press the selection buttons in row order).
/// Returns the program's exit code.
int RunPlay(const PlayOptions& options);
