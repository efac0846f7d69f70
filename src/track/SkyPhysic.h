#pragma once

#include <functional>

#include "platform/scene/Behaviour.h"
#include "vehicles/VehicleType.h"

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
    /// Hook to the perfect counter of the same platform: whether the player's racer has left its
    /// volume (the counter's `playerExit`). The scene wires it to that counter; unset, there is
    /// no counter to wait for and a wrong kind noses over at once.
    std::function<bool()> perfectCounterPlayerExit;

    void OnTriggerStay(engine::Collider& other) override;

private:
    bool PlayerLeftPerfectCounter() const { return !perfectCounterPlayerExit || perfectCounterPlayerExit(); }
};
