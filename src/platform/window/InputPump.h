#pragma once

#include "platform/math/Vector.h"
#include "platform/window/Controllers.h"

union SDL_Event;

namespace engine {

class Window;
class World;

/// Turns the window's events into the engine's input for one world:
///  - the left mouse button, and a touch (which SDL delivers as that same button, so one path
///    serves both; touch events themselves are ignored), press, drag and release through the
///    interface's pointer path (UiSystem Press/Drag/Release, as tests and bots drive it), and
///    set Input's pointer-held flag, which also reads held for a frame in which a press and its
///    release both happened, so a quick tap is never lost;
///  - an open dropdown's option rows take a press before anything else (see
///    DropdownOptionRects);
///  - keys go to Keyboard; typed text, Backspace and Enter go to a focused InputField;
///  - a change of the window's size sets the world's screen size (canvases lay out again);
///    minimising pauses, restoring resumes; losing focus lets go of keys and the pointer;
///  - game controllers' buttons arrive as keys (see Controllers), plugged in at any time;
///  - a quit request (closing the window, SIGTERM, Ctrl+C) is remembered, and so is a loss of
///    focus or a minimise (the game pauses its race on it).
/// Window positions (top-left origin, event units) become screen pixels with the origin at the
/// bottom left, at the centre of the pixel under the pointer.
class InputPump {
public:
    explicit InputPump(Window& window) : window(window) {}

    /// Handles every pending event (does not wait).
    void Pump(World& world);
    /// Waits up to `milliseconds` for one event, then handles it and every other pending one.
    void WaitAndPump(World& world, int milliseconds);
    void Handle(World& world, const SDL_Event& event);

    bool QuitRequested() const { return quit; }
    bool Paused() const { return paused; }
    /// Whether the window lost focus or was minimised since the last call.
    bool TakeFocusLoss();
    const Controllers& GameControllers() const { return controllers; }
    /// Sets the world's screen size to the window's drawable size.
    void SyncScreenSize(World& world);
    /// A window position in event units to screen pixels (bottom-left origin).
    Vec2 ToScreen(int x, int y) const;

private:
    void PointerDown(World& world, Vec2 pixel);
    void PointerUp(World& world, Vec2 pixel);
    void Key(World& world, const SDL_Event& event, bool down);

    Window& window;
    Controllers controllers;
    bool quit = false;
    bool focusLost = false;
    bool paused = false;
    bool pointerDown = false;
    bool pointerTakenByList = false;
    Vec2 lastPointer;
};

}  // namespace engine
