#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class VehicleController;
namespace engine {
class GameObject;
class WheelCollider;
}  // namespace engine

/// A wheel's terrain effect (dust, spray, snow…): it follows the optimal kind of the platform under
/// the player's racer, for every wheel in the scene (the opponent's too), whatever kind is driven.
/// Shown at the ground contact while the wheel touches the ground, hidden in the air.
class WheelPhysic : public engine::Behaviour {
public:
    struct WheelFXData {
        /// Editor label: the kind's name.
        std::string className;
        VehicleType vehicleType = VehicleType::Null;
        engine::Prefab fx;
    };

    std::vector<WheelFXData> wheelFXDatas;
    engine::Ref<engine::GameObject> currentFx;
    /// From this object, at creation.
    engine::Ref<engine::WheelCollider> wheelCollider;
    /// The scene's player, at creation.
    engine::Ref<VehicleController> vehicleController;
    /// The optimal kind `currentFx` was made for.
    VehicleType currentVehicleType = VehicleType::Null;

    /// Replaces the effect when the player's platform asks for another kind; the first entry of
    /// that kind wins, none means no effect until the kind changes.
    void ChangeFX();

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
};
