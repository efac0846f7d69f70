#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Which OpenGL flavour the window asks for. Every shader is written once and compiles under
/// both; ES 3.0 is what the phone build runs.
enum class GlProfile { Core33, Es30 };

std::string_view GlProfileName(GlProfile profile);

/// The window's starting shape: a portrait phone (9:16, from the 1080 × 1920 reference) or a
/// tablet (3:4, from 1536 × 2048), scaled down to fit the display.
enum class WindowAspect { Phone, Tablet };

/// "phone" or "tablet"; nullopt for anything else.
std::optional<WindowAspect> ParseWindowAspect(std::string_view text);

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

/// The longest side a window may ask for, in pixels.
constexpr int kMaxWindowSide = 16384;

/// "WxH" with both sides 1..kMaxWindowSide ("1280x720", also "1280X720"); nullopt for anything else.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

/// Whether `text` has the form of a size, digits "x" digits, whatever the numbers: what tells a
/// size out of bounds ("0x0") from something that is no size at all.
bool HasWindowSizeForm(std::string_view text);

/// The size a window opens at: `requested` when given, else the aspect's reference size scaled
/// down (never up) to fit within 90 % of the display, keeping the aspect. A display of unknown
/// size (0 × 0) leaves the reference size as it is.
WindowSize ChooseWindowSize(std::optional<WindowSize> requested, WindowAspect aspect, WindowSize display);

/// Where a window's top-left corner is on the desktop, in screen coordinates.
struct WindowPosition {
    int x = 0;
    int y = 0;
    bool operator==(const WindowPosition&) const = default;
};

struct WindowOptions {
    std::string title = "Racer";
    /// --size; when unset the aspect decides.
    std::optional<WindowSize> size;
    WindowAspect aspect = WindowAspect::Phone;
    /// Unset: centred on the display.
    std::optional<WindowPosition> position;
    /// Opens covering the display (the desktop's own resolution, no mode change).
    bool fullscreen = false;
    GlProfile profile = GlProfile::Core33;
    /// Wait for the display's refresh on each swap.
    bool vsync = true;
    /// Frames per second the loop never exceeds (it sleeps off the rest of a frame), which
    /// matters where the swap does not wait (software rendering, a virtual display). 0 takes
    /// the application's target frame rate, or 60 when that is unset.
    int frameRateCap = 0;
    bool resizable = true;
    /// Not shown on screen (rendering for a screenshot or a test where no one looks).
    bool hidden = false;
    /// 0: each drawn frame ticks the world once with the real time since the previous one. Above
    /// 0: the world only ever advances in whole frames of this many seconds, as many before each
    /// draw as the real time owed holds, so what happens in the game depends on the presses and
    /// their frames alone, never on how fast the machine draws (a headless run ticks the same
    /// frames). After a stall longer than the world's maximum frame time the rest is dropped.
    double fixedFrameSeconds = 0;
    /// On a quit request the quit callback's frame is drawn first, as the world stands (a
    /// picture kept at the close). False where the callback only looks at the window: a whole
    /// frame that no one sees is not drawn.
    bool drawAtQuit = true;
    /// Runs once, right after the first frame was shown and its drawing had finished: the moment
    /// a person at the window first sees the game, which start-up is timed to.
    std::function<void()> firstFrameShown;
};

}  // namespace engine
