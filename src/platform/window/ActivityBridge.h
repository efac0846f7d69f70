#pragma once

struct SDL_Window;

namespace engine {

/// What the game asks of the app's activity, done by the window while it is open: moving to the
/// background minimises the window, and a "never sleep" time-out keeps the screen saver off.
/// SDL has no time-outs of its own, so any other setting leaves the screen saver to the system.
class ActivityBridge {
public:
    explicit ActivityBridge(SDL_Window* window);
    ~ActivityBridge();
    ActivityBridge(const ActivityBridge&) = delete;
    ActivityBridge& operator=(const ActivityBridge&) = delete;

    /// Once a frame: follows a change of the sleep time-out (cheap when nothing changed).
    void Frame();

private:
    SDL_Window* window;
    /// The screen saver is as this says; the first frame always sets it.
    int appliedTimeout;
};

}  // namespace engine
