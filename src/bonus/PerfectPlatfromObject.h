#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Text3D;
}  // namespace engine

/// One segment of the bonus road behind the finish. The first time the player's racer enters
/// its trigger volume it spends one perfect (PerfectManagerPerfectReduce) and lights its effect.
class PerfectPlatfromObject : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    /// "PERFECT X" and the multiplier.
    engine::Ref<engine::Text3D> text;
    /// Inactive until the player's racer reaches the segment.
    engine::Ref<engine::GameObject> fx;
    /// The segment's own copy of the surface material, made at the first colour change, so two
    /// segments never share a coloured material.
    engine::MaterialPtr culon;
    /// The segment has spent its perfect.
    bool _active = false;

    void SetColor(engine::Color color);
    void SetText(const std::string& str);

    void OnTriggerEnter(engine::Collider& other) override;
};
