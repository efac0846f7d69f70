/*
 * Keeps one file-local flag that the setter overwrites and the getter returns.
 */
#include "platform/app/Input.h"

namespace engine {

namespace {
bool pointerHeld = false;
}  // namespace

bool Input::PointerHeld() { return pointerHeld; }

void Input::SetPointerHeld(bool held) { pointerHeld = held; }

}  // namespace engine
