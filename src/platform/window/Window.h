#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window/WindowOptions.h"

struct SDL_Window;

namespace engine {

/// The game's one window with its OpenGL context, current on the calling (main) thread.
///
/// Video: the system's display (X11, Wayland) or, where there is none and SDL_VIDEODRIVER is not
/// set, SDL's offscreen driver, which renders through EGL without any display server. The
/// window's size in pixels is the world's screen size; see InputPump for the resizing.
class Window {
public:
    /// Opens a window and makes its context current; null (with a logged error saying what was
    /// missing) when no video driver or no context of that profile can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    /// Whether a window can be shown to someone: the driver SDL_VIDEODRIVER names, or else the
    /// X11 or Wayland display the environment names, starts. False, with the reason in `why`,
    /// where there is none (Open would then draw offscreen, unseen).
    static bool DisplayAvailable(std::string& why);
    /// SDL_VIDEODRIVER=offscreen: drawing where no one sees it was asked for by name.
    static bool OffscreenRequested();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the drawing surface in pixels (larger than the window's size on high-density
    /// displays).
    WindowSize DrawableSize() const;
    /// Size in the units mouse events use.
    WindowSize EventSize() const;
    void SetSize(WindowSize size);
    bool IsMinimized() const;
    /// Covering the display at the desktop's resolution, or back to the window it was.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    /// The size and place of the window when not fullscreen (as it was before going fullscreen,
    /// while it is), in event units.
    WindowSize WindowedSize() const;
    WindowPosition WindowedPosition() const;
    GlProfile Profile() const { return profile; }
    /// The video driver in use ("x11", "offscreen", …).
    const std::string& Driver() const { return driver; }
    /// The GL_VERSION string of the context.
    const std::string& GlVersion() const { return glVersion; }
    /// The display's refresh rate in hertz, 0 when unknown.
    int RefreshRate() const;
    uint32_t Id() const;
    /// Shows the frame drawn since the last swap.
    void Swap();
    /// Waits until everything drawn so far is done (a software driver may still be drawing after
    /// the swap returns).
    void Finish();

    SDL_Window* Handle() const { return window; }

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    /// Kept while fullscreen, for leaving it and for remembering the window.
    void KeepWindowedPlacement();

    GlProfile profile = GlProfile::Core33;
    WindowSize windowedSize;
    WindowPosition windowedPosition;
    std::string driver;
    std::string glVersion;
};

}  // namespace engine
