#pragma once

#include <string_view>

namespace engine {

/// The keys the game reacts to. Letters and function keys are left out until something needs
/// them; any other key arrives as Unknown and is ignored. A game controller's Start button is a
/// key of its own (it taps the start screen or pauses, by what shows); its other buttons arrive
/// as the keys they stand for (see InputPump).
enum class Key {
    Unknown,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    P,
    F1,
    F11,
    /// Either Alt key.
    Alt,
    /// Enter pressed while Alt was down (a chord, not an Enter), however soon both were let go.
    AltEnter,
    ControllerStart,
};

inline constexpr int kKeyCount = static_cast<int>(Key::ControllerStart) + 1;

/// "space", "enter", "1", … (for logs and tests).
std::string_view KeyName(Key key);
/// Digit1…Digit9 for 1…9, Digit0 for 0, Unknown for anything else.
Key DigitKey(int digit);

/// Keyboard state as the window's input pump (or a test) writes it, read by game code during
/// the frame. A key pressed and released between two frames still counts as pressed in the
/// next frame. Main thread only.
class Keyboard {
public:
    /// Went down since the previous frame began (key repeat does not count again).
    static bool WasPressed(Key key);
    /// Is down now.
    static bool IsHeld(Key key);

    // Written by the input pump.
    static void Press(Key key);
    static void Release(Key key);
    /// Starts a new frame: forgets which keys went down in the last one (held keys stay held).
    static void BeginFrame();
    /// Forgets everything (a window losing focus, a test starting).
    static void Reset();
};

}  // namespace engine
