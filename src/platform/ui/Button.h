#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// A control that runs its click listeners, in the order added, when the pointer goes down and
/// up on it while it can take a press (see Selectable).
class Button final : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(Vec2 pixel) override;
};

}  // namespace engine
