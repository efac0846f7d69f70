#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/window/Renderer.h"
#include "platform/window/Window.h"

namespace test {

/// A hidden window with a renderer for render tests. Prefers SDL's offscreen driver (no display
/// server needed); falls back to the display when there is one.
struct GlWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;

    /// Leaves `window` null with `why` set when no context of that profile can be had.
    static GlWindow Open(engine::GlProfile profile, engine::WindowSize size, std::string& why) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowOptions options;
        options.size = size;
        options.profile = profile;
        options.hidden = true;
        options.vsync = false;
        GlWindow w;
        w.window = engine::Window::Open(options);
        if (!w.window && std::getenv("DISPLAY")) {
            unsetenv("SDL_VIDEODRIVER");
            w.window = engine::Window::Open(options);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        if (!w.window) {
            why = "no " + std::string(engine::GlProfileName(profile)) +
                  " context: neither SDL's offscreen driver (EGL with Mesa) nor a display is available";
            return w;
        }
        w.renderer = engine::Renderer::Create(profile);
        return w;
    }
};

}  // namespace test

/// Opens a GlWindow named `w` or skips the test, saying why.
#define OPEN_GL_WINDOW_OR_SKIP(w, profile, width, height)                          \
    std::string glSkipReason;                                                      \
    test::GlWindow w = test::GlWindow::Open(profile, {width, height}, glSkipReason); \
    if (!w.window) GTEST_SKIP() << glSkipReason;                                   \
    ASSERT_NE(w.renderer, nullptr) << "the shaders must build for " << engine::GlProfileName(profile)
