#pragma once

namespace engine {

/// Pointer state sampled once per frame, before the frame callbacks. The window's input pump
/// (or a test) writes it; game code only reads it.
class Input {
public:
    /// The primary pointer (first touch or left mouse button) is down this frame.
    static bool PointerHeld();
    static void SetPointerHeld(bool held);
};

}  // namespace engine
