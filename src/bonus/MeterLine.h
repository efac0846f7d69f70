#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// One label line of the perfect meter ("x2", "x3", …), created, labelled and shown by the
/// perfect manager.
class MeterLine : public engine::Behaviour {
public:
    /// The line as a whole.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> text;

    /// "x" followed by `value` in decimal.
    void TextWrite(int value);
    void SetActive(bool val);
    bool IsShown() const;
};
