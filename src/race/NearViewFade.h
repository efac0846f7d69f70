#pragma once

#include "platform/math/Vector.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "race/FadeGroup.h"

namespace engine {
class Camera;
}  // namespace engine

/// Keeps a racer from filling the foreground. The race camera looks down the track from behind
/// and beside the player's racer, across the other lane: a racer that drops behind in that lane
/// passes close to the lens and low on the screen, where the button row sits. As the racer's
/// centre sinks into the bottom band of the camera's view its model, name tag and effects (the
/// wheels' dust) fade out, and they come back as it rises out of it. Drawing alone changes:
/// colliders, the effects' play and whatever the race reads stay as they are, so the fade is
/// worked out only when the world is drawn.
class NearViewFade final : public engine::Behaviour, public engine::DrawListener {
public:
    /// Heights of the racer's centre in the view (0 the bottom edge, 1 the top): fully shown at
    /// or above kShownAbove, gone at or below kGoneBelow, eased between. In the race view a racer
    /// level with the player's stands at about 0.37, one 5 units behind in the near lane at 0.24.
    static constexpr float kShownAbove = 0.34f;
    static constexpr float kGoneBelow = 0.24f;

    /// How much of the racer shows with its centre at `viewport` (as Camera::WorldToViewportPoint
    /// gives it): 1 in the upper view, 0 in the bottom band and behind the camera.
    static float VisibilityAt(engine::Vec3 viewport);

    /// The camera that decides; the main camera when unset.
    engine::Ref<engine::Camera> camera;

    /// 0..1 as last applied.
    float Visibility() const { return fade.Opacity(); }
    /// Fades the racer for where the camera sees it now (drawing does it first; what draws with
    /// this racer calls it to read an up-to-date Visibility whatever order it is told in).
    void Apply();

    /// Fades the racer, then takes in the effects made since (they fade with it) before a draw.
    void OnWillDraw() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FadeGroup fade;
};
