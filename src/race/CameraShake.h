#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Behaviour.h"

/// A short shake of the camera's node: on every perfect (the moment the view widens) a light
/// one, on a smash through a barrier a stronger one. The node is turned a little in pitch and
/// yaw by a decaying wobble after everything else has placed it for the frame, and the turn is
/// taken off again before anything places it next, so the rig's follow, its view tweens and
/// what the race reads never see it; the node itself stays put, so the name tags that face it
/// keep facing it. The wobble is a fixed function of time: no draw of the game's random
/// generator.
class CameraShake final : public engine::Behaviour {
public:
    /// Degrees at the start of the shake (about 0.2 and 0.45 units across at the racer).
    static constexpr float kPerfectStrength = 0.5f;
    static constexpr float kPerfectSeconds = 0.25f;
    static constexpr float kSmashStrength = 1.2f;
    static constexpr float kSmashSeconds = 0.4f;

    /// Starts a shake of `strength` degrees that dies away over `seconds`; one already running
    /// keeps going if it is the stronger.
    void Shake(float strength, float seconds);
    /// The turn applied this frame as Euler degrees (zero at rest).
    engine::Vec3 Offset() const { return applied; }
    /// The wobble's turn (Euler degrees: pitch, yaw, no roll) `age` seconds into a shake of
    /// `strength` lasting `seconds`.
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
    /// The node's own rotation under the shake, and the one this component left it at (to tell
    /// whether anything turned it since).
    engine::Quat base;
    engine::Quat leftAt;
};
