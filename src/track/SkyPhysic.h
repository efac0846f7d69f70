#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class PerfectCounter;

/// The sky over a gap. Each physics step a racer of `vehicleType` inside (the glider), player or
/// opponent, is pulled toward the vertical speed `liftingForce`. The player's racer on any other
/// kind noses over instead, but only once it has left its platform's perfect-counter volume (so
/// the switch there is still the player's to make): its rotation turns toward 60° nose-down,
/// by 0.5 × the step of the way each physics step. The opponent on a wrong kind gets neither.
class SkyPhysic : public engine::Behaviour {
public:
    /// Degrees of pitch the player's wrong kind turns toward (positive pitch is nose down).
    static constexpr float kNoseDownDegrees = 60.0f;
    /// Fraction of the way per second.
    static constexpr float kNoseDownRate = 0.5f;

    /// Target vertical speed of a flying racer, units per second.
    float liftingForce = 0.0f;
    /// The kind that flies here.
    VehicleType vehicleType = VehicleType::Glider;
    /// The perfect counter of the same platform: a wrong kind noses over only once the player's
    /// racer has left its volume (its `playerExit`). Unset, there is no counter to wait for and a
    /// wrong kind noses over at once.
    engine::Ref<PerfectCounter> perfectCounter;

    void OnTriggerStay(engine::Collider& other) override;

private:
    bool PlayerLeftPerfectCounter() const;
};
