#pragma once

#include "platform/math/Vector.h"

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class Platform;
class VehicleSystem;
namespace engine {
class World;
}

/// Marks the player's racer and turns the game's events into calls on its simulation. Other
/// components find the player as the scene's one VehicleController.
class VehicleController : public engine::Behaviour {
public:
    VehicleController();
    ~VehicleController() override;
    VehicleController(const VehicleController&) = delete;
    VehicleController& operator=(const VehicleController&) = delete;

    /// The first VehicleController on an active object of `world`, as World::FindFirst finds it,
    /// without walking every object: every model's wheels ask for it as they are built.
    static VehicleController* FindIn(const engine::World& world);

    engine::Ref<VehicleSystem> vehicle;

    /// Start platform first, then the start kind, both through the bus.
    void VehicleStart(VehicleType vt, Platform* p, const std::vector<VehicleType>& ot);
    /// Rewarded continue: speed 0, multiplier 1, 2 units above the current platform in its own lane,
    /// then the platform's optimal kind.
    void ContinuousGame();
    /// Where a rewarded continue puts the racer: its own lane, 2 units above the platform it was
    /// on (where it is now when it has none). The opponent lines up with this whichever of the two
    /// handles the continue first.
    engine::Vec3 ContinuePosition() const;
    /// A soft haptic tick for every request, then the switch (refused for the current kind).
    void VehicleChange(VehicleType type);
    void SetPlatform(Platform* platform);
    void VehicleFall();
    /// Limited to [0, 2].
    void SetSpeedMultiple(float value);
    /// Lost: brake with power 1.
    void VehicleStop();
    /// Won: brake (power 3) without a speed bonus, otherwise roll on at speed 10.
    void PerfectPlatfromStart();
    void BoosterEffect();
    void PerfectlyVehicleStop();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
