#pragma once

#include <optional>

#include "platform/window/WindowOptions.h"

namespace engine {

class Preferences;
class Window;

/// The window as the player left it, kept in the preferences ("window.width", "window.height",
/// "window.x", "window.y", "window.fullscreen") so the next start opens it the same way.
struct WindowPlacement {
    std::optional<WindowSize> size;
    std::optional<WindowPosition> position;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;

    /// What was stored; a size out of bounds (or never stored) is left unset, as is a position
    /// never stored.
    static WindowPlacement Load(const Preferences& prefs);
    /// Stores all of it in one write.
    void Save(Preferences& prefs) const;
    /// The window as it is now (its windowed size and place, and whether it is fullscreen).
    static WindowPlacement Of(const Window& window);
    /// Into the options a window opens with; `keepSize`: a size asked for on the command line
    /// wins over the stored one.
    void ApplyTo(WindowOptions& options, bool keepSize) const;
};

}  // namespace engine
