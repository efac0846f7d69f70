#pragma once

#include "platform/scene/Behaviour.h"

/// The lift over snow drifts: like ExtraGravityPhysic, every racer inside, any kind, is pulled
/// toward the vertical speed `liftingForce` each physics step.
class SkyV2Physic : public engine::Behaviour {
public:
    /// Target vertical speed, units per second.
    float liftingForce = 0.0f;

    void OnTriggerStay(engine::Collider& other) override;
};
