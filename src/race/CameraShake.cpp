#include "race/CameraShake.h"

#include <cmath>

#include "core/EventManager.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "track/Obstacle.h"

void CameraShake::OnEnable() {
    EventManager::CameraZoomInOut.Add(this, &CameraShake::Perfect);
    Obstacle::Smashed.Add(this, &CameraShake::Smash);
}

void CameraShake::OnDisable() {
    EventManager::CameraZoomInOut.Remove(this, &CameraShake::Perfect);
    Obstacle::Smashed.Remove(this, &CameraShake::Smash);
    TakeOff();
    strength = 0.0f;
}

void CameraShake::Perfect(float) { Shake(kPerfectStrength, kPerfectSeconds); }

void CameraShake::Smash(engine::Vec3) { Shake(kSmashStrength, kSmashSeconds); }

void CameraShake::Shake(float newStrength, float newSeconds) {
    if (newSeconds <= 0.0f || newStrength <= 0.0f) return;
    const float left = seconds > 0.0f && age < seconds ? strength * (1.0f - age / seconds) : 0.0f;
    if (left >= newStrength) return;
    strength = newStrength;
    seconds = newSeconds;
    age = 0.0f;
}

engine::Vec3 CameraShake::OffsetAt(float strength, float seconds, float age) {
    if (seconds <= 0.0f || age < 0.0f || age >= seconds) return {};
    const float fall = 1.0f - age / seconds;
    const float amplitude = strength * fall * fall;
    // Two unrelated rates, so the wobble never settles into a line.
    return {amplitude * std::sin(age * 71.0f), amplitude * 0.7f * std::sin(age * 53.0f + 1.3f), 0.0f};
}

void CameraShake::TakeOff() {
    engine::Transform& node = GetTransform();
    // Only if nothing turned the node since: a tween or a move that did has set it afresh.
    if (applied != engine::Vec3{} && node.LocalRotation() == leftAt) node.SetLocalRotation(base);
    applied = {};
}

void CameraShake::OnAfterFrame() {
    engine::Transform& node = GetTransform();
    if (seconds <= 0.0f && applied == engine::Vec3{}) return;  // at rest: nothing to take off or put on
    // Turned by something else since the last frame (or the shake begins): that is the new base.
    if (node.LocalRotation() != leftAt) base = node.LocalRotation();
    if (seconds > 0.0f) age += engine::Time::UnscaledFrameTime();
    applied = OffsetAt(strength, seconds, age);
    if (age >= seconds) seconds = 0.0f;
    node.SetLocalRotation(applied == engine::Vec3{} ? base : base * engine::Quat::Euler(applied));
    leftAt = node.LocalRotation();  // as the node keeps it, to compare exactly next time
}
