#pragma once

#include <vector>

#include "platform/app/Keyboard.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

/// Game controllers through SDL's game controller API, each button arriving as the key it stands
/// for, so the game reads one set of presses:
///   A, X, Y, left shoulder, right shoulder, either trigger   the keys 1 to 6 (the button row)
///   B, Back                                                  Escape
///   Start                                                    ControllerStart
///   D-pad                                                    the arrow keys
/// Controllers plugged in before or while the game runs are opened as they arrive and closed as
/// they leave. Main thread only; SDL's video must be running.
class Controllers {
public:
    Controllers();
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    /// Takes a controller event (device added or removed, button, trigger); false for any other.
    bool Handle(const SDL_Event& event);
    /// Controllers open now.
    int Count() const { return static_cast<int>(open.size()); }

    /// The key a controller button (an SDL_GameControllerButton) stands for; Unknown when none.
    static Key KeyOfButton(int button);

private:
    void Open(int deviceIndex);
    void Close(int instanceId);

    std::vector<_SDL_GameController*> open;
    /// Each trigger is a button once pulled past half way.
    bool triggerDown[2] = {false, false};
};

}  // namespace engine
