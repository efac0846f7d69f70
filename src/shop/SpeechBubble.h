#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}

/// The bubble over a showcase driver: types its line in one second when the driver is shown.
class SpeechBubble : public engine::Behaviour {
public:
    std::string textSTR;
    engine::Ref<engine::Text> text;

    static constexpr float kTypeSeconds = 1.0f;

    void OpenText();
    void CloseText();
};
