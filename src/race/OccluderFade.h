#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "race/FadeGroup.h"

namespace engine {
class Camera;
class MeshRenderer;
class Transform;
}  // namespace engine

/// Lets the player's racer show through what stands in front of it: while a part drawn under
/// this object covers the racer's middle on screen from nearer the camera (a stack of bales the
/// racer is held in, or their pieces after the smash), the object turns see-through, easing
/// there and back, each time the world is drawn. Drawing alone changes; the parts' colliders and
/// bodies are untouched.
class OccluderFade final : public engine::Behaviour, public engine::DrawListener {
public:
    static constexpr float kSeeThrough = 0.3f;
    /// Seconds from fully shown to see-through (and back), in real time.
    static constexpr float kEaseSeconds = 0.2f;
    /// Parts farther than this from the racer are not looked at, units.
    static constexpr float kReach = 12.0f;

    /// Whether `part` (world bounds) covers `point` on the camera's screen from nearer the camera.
    static bool Covers(const engine::Camera& camera, const engine::Bounds& part, engine::Vec3 point);

    /// The racer kept in sight.
    engine::Ref<engine::Transform> target;
    /// The main camera when unset.
    engine::Ref<engine::Camera> camera;

    float Opacity() const { return fade.Opacity(); }

    void OnWillDraw() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CoversTarget(const engine::Camera& view, engine::Vec3 point) const;

    FadeGroup fade;
    /// The parts looked at, refilled every frame into the same storage.
    mutable std::vector<engine::MeshRenderer*> parts;
};
