#pragma once

#include "platform/scene/GameObject.h"  // State.h needs it complete
#include "core/State.h"
#include "platform/physics/Collider.h"  // RaycastHit reads its collider
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "vehicles/VehicleType.h"

class VehicleObject;
class VehicleSystem;
struct PlatformData;

/// Base of every state of a racer. The shared steps live here so that every kind, the brake and
/// the scripted move run exactly the same speed model, stabiliser and wheel posing.
class VehicleSystemState : public State {
public:
    explicit VehicleSystemState(VehicleSystem& control);

    /// Shows `newVehicle`'s model in place of the model of `oldType` and records its kind.
    /// Nothing when `newVehicle` is null. A missing model for `oldType` (a `Null` kind after a
    /// continue or at the first switch, when no placeholder model is authored) is nothing to hide.
    void ChangeVehicle(VehicleType oldType, VehicleObject* newVehicle);
    /// Wakes each wheel's body, has each wheel mesh take its collider's pose when the world is
    /// next drawn, and brakes every wheel (torque 100) while the racer is slower than 1 unit/s.
    /// Nothing for a null model.
    void WheelPhysic(VehicleObject* vehicleObject);
    /// One step of the speed model, velocity and spin control, stabiliser ray and lane lock, each
    /// behind its flag. dt is the engine's current delta (fixed step or frame time).
    void VehiclePhysic(PlatformData* platformData);
    /// Wings are driven by scene events; nothing here.
    void WingControl(VehicleObject* vehicleObject) { (void)vehicleObject; }

protected:
    VehicleSystem* control;
    /// The last stabiliser ray's hit.
    engine::RaycastHit stabilizerHit;
};
