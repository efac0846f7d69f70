#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/GameObject.h"  // StatedBehaviour.h needs it complete
#include "core/StatedBehaviour.h"
#include "platform/physics/Collider.h"  // RaycastHit reads its collider
#include "platform/physics/Physics.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "track/Platform.h"
#include "vehicles/VehicleType.h"

class GameManager;
class LevelManager;
class VehicleName;
class VehicleObject;
struct PlatformData;
namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

/// A model template for one kind; the model's root carries a VehicleObject of that kind.
struct VehiclePrefab {
    VehicleType vehicleType = VehicleType::Null;
    engine::Prefab prefab;
};

/// One racer's simulation, shared by the player and the opponent (they differ in the controller).
/// The racer never steers: each step its forward speed is pulled toward the speed its platform
/// grants its current kind, times `speedMultiple`, and its body's velocity is set from it. A ray
/// keeps it upright and aligned with the ground, and its world x is pinned to its lane (`posX`).
/// Tracks run along world +z. Each kind is a state that ticks in the physics step; braking and the
/// scripted end move tick per frame.
class VehicleSystem : public StatedBehaviour {
public:
    /// `Null` means none.
    VehicleType currentVehicleType = VehicleType::Null;
    engine::Ref<engine::Rigidbody> rb;
    /// Where set-up creates the kind models.
    engine::Ref<engine::Transform> parentVehicles;
    /// Units per second, never negative.
    float currentSpeed = 0.0f;
    /// Layers the stabiliser ray may hit: the ground. Trigger volumes must stay out of it.
    uint32_t stabilizerLayerMask = engine::kDefaultRaycastLayers & ~engine::LayerBit(kRacerLayer);
    /// Factor on the platform's speed; 1 is normal.
    float speedMultiple = 1.0f;

private:
    bool _stabilizer = true;
    bool _velocityCalculate = true;
    bool _speedCalculate = true;

public:
    /// None until the first platform with a speed table.
    engine::Ref<Platform> currentPlatform;
    /// The last platform of the track itself the racer reached: the current one, except past the
    /// finish (the end platform tells the racer that arrives after the decision).
    engine::Ref<Platform> roadPlatform;
    engine::Ref<VehicleObject> currentVehicle;
    /// The current platform's row for the current kind; null when it has none. Points into the
    /// platform's table (which lives as long as the level).
    PlatformData* currentPlatformData = nullptr;
    /// Authored entries (e.g. a `Null` placeholder) followed by one model per level kind.
    std::vector<engine::Ref<VehicleObject>> vehicleObjects;
    /// The name tag; comes with a later part of the race, unused while unset.
    engine::Ref<VehicleName> vehicleName;
    engine::Ref<engine::GameObject> boosterFX;

private:
    engine::SequenceHandle cor_Booster;

public:
    std::vector<VehiclePrefab> vehiclePrefabs;
    /// The lane: world x at set-up.
    float posX = 0.0f;
    /// Per second, the brake state's rate.
    float brakePower = 0.0f;
    engine::Ref<LevelManager> levelManager;
    bool startRace = false;

    /// Set-up from the game manager: lane, flags on, models built for the level's kinds.
    void SetVariable(GameManager* gm);
    void VehicleStartRace();
    /// Looks up the current platform's row for the new kind and enters its state. Nothing without
    /// a platform or for the current kind; `Null` (or any unknown value) still takes the row but
    /// enters no state.
    void SetVehicle(VehicleType newVehicleType);
    /// Takes a platform with a speed table; one without rows is ignored.
    void SetPlatform(Platform* newPlatform);
    void Stop(float brakePowerValue);
    void SetMove(float speed);
    void Fall();

    void Motorcycle();
    void SUV();
    void SpeedBoat();
    void Glider();
    void ATV();
    void Formula1();
    void Tractor();
    void Snowmobile();
    void LawnMower();
    void Tram();
    void MineCart();
    void Zamboni();

    bool GetStabilizer() const { return _stabilizer; }
    bool GetVelocityCalculate() const { return _velocityCalculate; }
    bool GetSpeedCalculate() const { return _speedCalculate; }
    void SetVehcileState(bool stabilizer, bool velocityCalculate, bool speedCalculate);

    /// First model of that kind in list order; null if none.
    VehicleObject* GetVehicleObject(VehicleType vehicleType) const;
    /// First template of that kind in array order; null if none.
    const engine::Prefab* GetVehiclePrefab(VehicleType vehicleType) const;

    /// Terrain lift, once per physics step: eases upright and pulls the vertical velocity toward
    /// `liftingForce` (a target vertical speed, units/s).
    void PushUp(float liftingForce);
    /// Shows the booster for 3 s of game time; a call while it shows restarts the 3 s.
    void BoosterEffect();
    /// After a rewarded continue: the platform's optimal kind, all flags on.
    void ContinuousGame();

    /// Builds one model per kind under `parentVehicles` (the set-up state's entry), each with its
    /// `mesh` hidden so that exactly one model shows once a kind is taken. A kind with no template,
    /// or a template whose root has no VehicleObject, is logged and skipped.
    void BuildVehicleObjects(const std::vector<VehicleType>& kinds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Hides the booster after its time.
    engine::Sequence f_Booster();
};
