#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}

/// The frame-rate label: each frame, 1 / the real frame time in ".#" and " FPS" ("59.9 FPS").
class GG_UI_FPS : public engine::Behaviour {
public:
    engine::Ref<engine::Text> fpsDisplay;

protected:
    void OnFrame() override;
};
