#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"

/// A short shake of the camera's node: on every perfect (the moment the view widens) a light
/// one, on a smash through a barrier a stronger one. The node is offset sideways and up by a
/// decaying wobble after everything else has placed it for the frame, and the offset is taken
/// off again before anything places it next, so the rig's follow, its view tweens and what the
/// race reads never see it. The wobble is a fixed function of time: no draw of the game's
/// random generator.
class CameraShake final : public engine::Behaviour {
public:
    static constexpr float kPerfectStrength = 0.12f;  // units at the start of the shake
    static constexpr float kPerfectSeconds = 0.25f;
    static constexpr float kSmashStrength = 0.3f;
    static constexpr float kSmashSeconds = 0.4f;

    /// Starts a shake of `strength` units that dies away over `seconds`; one already running
    /// keeps going if it is the stronger.
    void Shake(float strength, float seconds);
    /// The offset applied this frame (zero at rest).
    engine::Vec3 Offset() const { return applied; }
    /// The wobble's offset `age` seconds into a shake of `strength` lasting `seconds`.
    static engine::Vec3 OffsetAt(float strength, float seconds, float age);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

private:
    void Perfect(float zoomStep);
    void Smash(engine::Vec3 where);
    void TakeOff();

    float strength = 0.0f;
    float seconds = 0.0f;
    float age = 0.0f;
    engine::Vec3 applied;
    /// The local position this component left the node at, to tell whether anything moved it since.
    engine::Vec3 leftAt;
};
