/*
 * Runs the click listeners, provided the control can take a press.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerClick(Vec2) {
    if (CanTakePress()) onClick.Invoke();
}

}  // namespace engine
