#pragma once

#include "platform/scene/Behaviour.h"

/// A volume that lifts (or, with a negative value, presses down) every racer inside it, player or
/// opponent, whatever its kind: each physics step the racer eases upright and its vertical
/// velocity is pulled toward `liftingForce` (VehicleSystem::PushUp).
class ExtraGravityPhysic : public engine::Behaviour {
public:
    /// Target vertical speed, units per second.
    float liftingForce = 0.0f;

    void OnTriggerStay(engine::Collider& other) override;
};
