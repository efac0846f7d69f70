/*
 * Keeps two flags per key: held lasts until release, pressed until the next frame begins. Press
 * sets both and Release clears only held, so a quick tap still shows in WasPressed. BeginFrame has
 * to run before the new frame's presses are written, or it would erase them.
 */
#include "platform/app/Keyboard.h"

#include <array>

namespace engine {

namespace {
std::array<bool, kKeyCount> held{};
std::array<bool, kKeyCount> pressed{};

// Entries follow the order of Key, since KeyName indexes by its value.
constexpr std::array<std::string_view, kKeyCount> kNames{
    "unknown", "space", "enter", "escape", "backspace", "tab", "left", "right", "up", "down",
    "0",       "1",     "2",     "3",      "4",         "5",   "6",    "7",     "8",  "9",
    "p",       "f1",    "f11",   "alt",    "alt+enter", "controller start",
};

size_t Index(Key key) { return static_cast<size_t>(key); }
}  // namespace

std::string_view KeyName(Key key) { return kNames[Index(key)]; }

Key DigitKey(int digit) {
    if (digit < 0 || digit > 9) return Key::Unknown;
    return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}

bool Keyboard::WasPressed(Key key) { return key != Key::Unknown && pressed[Index(key)]; }

bool Keyboard::IsHeld(Key key) { return key != Key::Unknown && held[Index(key)]; }

void Keyboard::Press(Key key) {
    if (key == Key::Unknown) return;
    // A repeat arrives with held already set, so it adds no second press.
    if (!held[Index(key)]) pressed[Index(key)] = true;
    held[Index(key)] = true;
}

void Keyboard::Release(Key key) {
    if (key != Key::Unknown) held[Index(key)] = false;
}

void Keyboard::BeginFrame() { pressed.fill(false); }

void Keyboard::Reset() {
    pressed.fill(false);
    held.fill(false);
}

}  // namespace engine
