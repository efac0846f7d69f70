#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/window/WindowOptions.h"

namespace engine {

class World;
class Window;
class Renderer;
class InputPump;

/// What a frame callback sees.
struct WindowFrame {
    Window& window;
    Renderer& renderer;
    InputPump& input;
    /// Frames drawn before this one.
    uint64_t index = 0;
    /// Real seconds since the previous frame (what the world was ticked with, unless the options
    /// tick it in whole fixed frames).
    double realDelta = 0;
};

/// Runs after a frame was drawn and before it is shown, so it may capture it; returning false
/// ends the loop after this frame.
using WindowFrameCallback = std::function<bool(WindowFrame&)>;

/// Advances the game by one tick of `seconds` (by default World::Tick); a caller that runs its
/// own per-frame work around the world's tick passes its own.
using WindowTickCallback = std::function<void(double seconds)>;

/// The windowed game loop: opens the window and its renderer, sets the world's screen to the
/// window's size, and then each frame
///  1. starts the keyboard's frame and handles the window's events (InputPump);
///  2. ticks the world with the real time since the previous frame (the world caps it), or, with
///     WindowOptions::fixedFrameSeconds, in as many whole frames as that time owes;
///  3. draws the world, runs `perFrame`, and shows the frame (with vsync where the display
///     has it); after the first, WindowOptions::firstFrameShown runs once it is done;
///  4. sleeps off what is left of the frame under the cap (WindowOptions::frameRateCap).
/// While the window is minimised nothing is ticked or drawn, the loop waits for events, and the
/// time spent there is not handed to the world. On a quit request (the window closed, SIGTERM)
/// `atQuit`, when given, runs once on a frame drawn as the world stands (no tick), so the last
/// picture can still be kept (not drawn without WindowOptions::drawAtQuit). Returns 0 after a quit request or a callback that said stop, 1
/// when no window or renderer could be had (logged).
int RunWindowed(World& world, const WindowOptions& options, const WindowFrameCallback& perFrame = {},
                const WindowTickCallback& tick = {}, const WindowFrameCallback& atQuit = {});

/// How many whole frames of `frameSeconds` the real time `owed` pays for, at most `maxFrames`;
/// takes them off `owed` (a stall beyond `maxFrames` drops the rest). A frame counts as due a
/// little early (a tenth of a frame) so that a display refreshing at the frame rate, whose
/// intervals jitter around it, ticks once a draw rather than zero times and then twice.
int WholeFramesOwed(double& owed, double frameSeconds, int maxFrames);

/// Frames per second a loop with these options aims at.
int FrameRateCap(const WindowOptions& options);

/// Opens a hidden window of the options' size, draws `world` once as it stands (no tick; the
/// interface is laid out for the window's size first) and writes it as a PNG. False when no
/// window could be had or the file could not be written (logged).
bool RenderScreenshot(World& world, const WindowOptions& options, const std::filesystem::path& file);

}  // namespace engine
