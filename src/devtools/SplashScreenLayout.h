#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class RectTransform;
}

/// A square as large as the canvas's longer side, so a splash picture covers the canvas in
/// either orientation. Set once, when it first runs.
class SplashScreenLayout : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> canvasRectTransform;

protected:
    void OnStart() override;
};
