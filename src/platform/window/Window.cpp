#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"

namespace engine {

namespace {

// Pins the video driver where the environment already says which one can work: without
// WAYLAND_DISPLAY the Wayland driver would only probe, fail and print a warning of its own about
// XDG_RUNTIME_DIR, so an X display goes straight to X11 and no display at all to offscreen.
// A driver the user named in SDL_VIDEODRIVER is left alone.
void ChooseVideoDriver() {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
    if (std::getenv("WAYLAND_DISPLAY") != nullptr) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen");
}

// A desktop build without a display server (a CI machine, a server taking screenshots) still
// gets a context from the offscreen driver, unless the user asked for a driver by name.
bool InitVideo() {
    ChooseVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    std::string first = SDL_GetError();
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            Log::Info("window: no display (" + first + "); drawing offscreen");
            return true;
        }
    }
    Log::Error("window: no video driver could start: " + first);
    return false;
}

void RequestContext(GlProfile profile) {
    SDL_GL_ResetAttributes();
    if (profile == GlProfile::Core33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

WindowSize DisplaySize() {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) return {bounds.w, bounds.h};
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    return {};
}

}  // namespace

bool Window::OffscreenRequested() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string_view(driver) == "offscreen";
}

bool Window::DisplayAvailable(std::string& why) {
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("DISPLAY") == nullptr) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    ChooseVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Mouse events stand for touches too (SDL turns a touch into a mouse press by default), so
    // the pump reads one path; a mouse must not also arrive as a touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // SIGTERM and Ctrl+C arrive as a quit event, so the loop ends cleanly.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    if (!InitVideo()) return nullptr;

    std::unique_ptr<Window> w(new Window());
    w->profile = options.profile;
    w->driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    WindowSize size = ChooseWindowSize(options.size, options.aspect, DisplaySize());

    RequestContext(options.profile);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const int x = options.position ? options.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = options.position ? options.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    w->window = SDL_CreateWindow(options.title.c_str(), x, y, size.width, size.height, flags);
    if (!w->window) {
        Log::Error("window: could not open a " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                   " window with " + std::string(GlProfileName(options.profile)) + ": " + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        Log::Error("window: no " + std::string(GlProfileName(options.profile)) + " context: " + SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window, w->context);
    w->KeepWindowedPlacement();
    if (options.fullscreen) w->SetFullscreen(true);
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->glVersion = version ? version : "";
    Log::Info("window: " + w->driver + ", " + w->glVersion);
    return w;
}

Window::~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

WindowSize Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

WindowSize Window::EventSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

void Window::SetSize(WindowSize size) { SDL_SetWindowSize(window, size.width, size.height); }

void Window::KeepWindowedPlacement() {
    if (IsFullscreen()) return;
    SDL_GetWindowSize(window, &windowedSize.width, &windowedSize.height);
    SDL_GetWindowPosition(window, &windowedPosition.x, &windowedPosition.y);
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) KeepWindowedPlacement();
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: could not ") + (fullscreen ? "go fullscreen: " : "leave fullscreen: ") +
                     SDL_GetError());
        return;
    }
    if (!fullscreen) {
        SDL_SetWindowSize(window, windowedSize.width, windowedSize.height);
        SDL_SetWindowPosition(window, windowedPosition.x, windowedPosition.y);
    }
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

WindowSize Window::WindowedSize() const {
    if (IsFullscreen()) return windowedSize;
    return EventSize();
}

WindowPosition Window::WindowedPosition() const {
    if (IsFullscreen()) return windowedPosition;
    WindowPosition p;
    SDL_GetWindowPosition(window, &p.x, &p.y);
    return p;
}

bool Window::IsMinimized() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
    return 0;
}

uint32_t Window::Id() const { return SDL_GetWindowID(window); }

void Window::Swap() { SDL_GL_SwapWindow(window); }

void Window::Finish() { glFinish(); }

}  // namespace engine
