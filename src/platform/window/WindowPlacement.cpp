/*
 * Carries the window's size, place and fullscreen state between a live window, the preferences and
 * the options for opening one. Of and Save take it out of a running window into storage; Load and
 * ApplyTo bring it back at a start.
 */
#include "platform/window/WindowPlacement.h"

#include "platform/storage/Preferences.h"
#include "platform/window/Window.h"

namespace engine {

namespace {
constexpr const char* kWidth = "window.width";
constexpr const char* kHeight = "window.height";
constexpr const char* kX = "window.x";
constexpr const char* kY = "window.y";
constexpr const char* kFullscreen = "window.fullscreen";

bool SideInBounds(int side) { return side >= 1 && side <= kMaxWindowSide; }
}  // namespace

WindowPlacement WindowPlacement::Load(const Preferences& prefs) {
    WindowPlacement p;
    const WindowSize size{prefs.GetInt(kWidth), prefs.GetInt(kHeight)};
    // One side out of bounds drops both, since half a size is of no use.
    if (SideInBounds(size.width) && SideInBounds(size.height)) p.size = size;
    // Any integer can be a coordinate, negative ones included, so presence is tested instead of
    // range.
    if (prefs.HoldsInt(kX) && prefs.HoldsInt(kY)) p.position = WindowPosition{prefs.GetInt(kX), prefs.GetInt(kY)};
    p.fullscreen = prefs.GetInt(kFullscreen) != 0;
    return p;
}

void WindowPlacement::Save(Preferences& prefs) const {
    Preferences::Transaction together(prefs);
    // An unset size or position leaves the entries already stored untouched.
    if (size) {
        prefs.SetInt(kWidth, size->width);
        prefs.SetInt(kHeight, size->height);
    }
    if (position) {
        prefs.SetInt(kX, position->x);
        prefs.SetInt(kY, position->y);
    }
    prefs.SetInt(kFullscreen, fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::Of(const Window& window) {
    return {window.WindowedSize(), window.WindowedPosition(), window.IsFullscreen()};
}

void WindowPlacement::ApplyTo(WindowOptions& options, bool keepSize) const {
    if (size && !(keepSize && options.size)) options.size = size;
    if (position) options.position = position;
    options.fullscreen = fullscreen;
}

}  // namespace engine
