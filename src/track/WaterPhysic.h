#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class EffectPool;

/// Water: it carries the racers of its kind (the boat) and lets every other kind sink. When the
/// player's racer enters, the phone ticks (Selection) and a splash shows for 2 s on the surface;
/// the opponent enters silently. Each physics step a racer of `vehicleType` inside, player or
/// opponent, is pulled toward the vertical speed `liftingForce`; other kinds get no lift.
class WaterPhysic : public engine::Behaviour {
public:
    /// Height (world y) at which the splash shows, whatever the racer's height.
    static constexpr float kSplashHeight = 0.5f;

    /// The splash effect's template.
    engine::Prefab waterShaprFX;
    /// Target vertical speed of a floating racer, units per second.
    float liftingForce = 0.0f;
    /// The kind that floats here.
    VehicleType vehicleType = VehicleType::SpeedBoat;
    /// The scene's pool for the splash; without one each splash is a fresh copy destroyed after
    /// its 2 s.
    engine::Ref<EffectPool> pool;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};
