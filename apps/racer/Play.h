#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/window/WindowOptions.h"

class RaceBot;
struct SimSummary;

namespace engine {
class World;
class AdScreen;
class ConsentScreen;
struct WindowFrame;
}  // namespace engine

/// What --report-first-frame prints, alone on its line, once the first frame is on screen.
inline constexpr const char* kFirstFrameShownLine = "first frame shown";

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
    /// The last frame is written to this PNG: the `frames`th, or the one shown when the window
    /// closed (empty: none).
    std::filesystem::path screenshot;
    /// For tests driving the window from outside: a text file kept up to date with where the
    /// start screen and the selection buttons show and the player's kind (empty: none).
    std::filesystem::path controls;
    /// The presses of the first level played are written here as a `racer sim` script (empty: none).
    std::filesystem::path record;
    /// No sound device is opened (the game still makes its sounds, silently).
    bool mute = false;
    /// Everything the game played is written here as a WAV file (empty: none).
    std::filesystem::path recordAudio;
    /// Once the first frame is on screen, the line kFirstFrameShownLine goes to stdout (for timing
    /// the start from outside).
    bool reportFirstFrame = false;

    // For tests that play in the window without a person at it.
    /// Makes the hands that press instead of the window's pointer and keys (through the same
    /// interface path); null: the person at the window. With hands, the consent stand-in answers
    /// by its settings, as headless, instead of showing its dialog, and the game does not stop
    /// for a missing network.
    std::function<std::unique_ptr<RaceBot>()> hands;
    /// Close the window once this many levels have ended (0: never).
    int closeAfterLevels = 0;
    /// Filled with the run's summary when the window closes.
    SimSummary* summary = nullptr;
    /// Runs after each drawn frame's keys were handled (a test pushes the window's events here).
    std::function<void(engine::WindowFrame&)> afterEachFrame;
};

class PauseControl;

/// `racer play`: the game from its loading scene in a window, played with the mouse, touch, the
/// keyboard or a game controller (Space or Enter taps start, 1–6 press the selection buttons in
/// row order, Esc closes what is open, pauses a race or asks to quit; see HandlePlayKeys).
/// Rewarded ads show on the window's ad screen.
/// Returns the program's exit code.
int RunPlay(const PlayOptions& options);

/// The window's shape from --size ("WxH", empty: the aspect decides) and --aspect (phone or
/// tablet) into `window`; false, with a message naming `command` on stderr, when either is
/// malformed.
bool ChooseWindowShape(std::string_view command, const std::string& size, const std::string& aspect,
                       engine::WindowOptions& window);

/// The keyboard's presses for one frame, each through the same pointer path as a click on the
/// control it means (so a covered or hidden control takes none): Space or Enter the start
/// screen, 1–6 the selection buttons in row order, and Esc the way out of what is open: the ad
/// screen's close (closed early during its countdown), else the lose panel's no thanks (restart
/// when the rescue was used), else the win panel's plain reward. With `pause`: a menu that shows
/// takes the keys (PauseControl::HandleMenuKeys); else Esc with nothing to close asks whether to
/// quit on the start screen and pauses a race, as P and the controller's Start do in a race
/// (Start taps the start screen). While the consent screen shows (and no ad), it takes the keys:
/// 1 or Enter its first choice, 2 its second. `adScreen`, `pause` and `consent` may be null.
void HandlePlayKeys(engine::World& world, engine::AdScreen* adScreen, PauseControl* pause = nullptr,
                    engine::ConsentScreen* consent = nullptr);
