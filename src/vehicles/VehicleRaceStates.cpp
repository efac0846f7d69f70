/*
 * Holds the racer's states outside normal driving: set-up, braking, the scripted roll and the
 * fall. Each works through fields of the shared VehicleSystem, mainly the three control flags, the
 * current speed and the platform row. Braking and rolling tick per frame between raising runUpdate
 * on entry and dropping it on exit.
 */
#include "vehicles/VehicleRaceStates.h"

#include "platform/math/Scalar.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

namespace {
constexpr engine::Vec3 kFallTilt{45.0f, 0.0f, 0.0f};  // Euler degrees: nose down
constexpr float kFallSeconds = 3.0f;
}  // namespace

void Vehicle_SetVariable::OnStateEnter() { control->BuildVehicleObjects(kinds); }

void Vehicle_Stop::OnStateEnter() {
    control->SetVehcileState(false, true, false);
    control->currentVehicle = control->GetVehicleObject(control->currentVehicleType);
    control->speedMultiple = 1.0f;
    control->runUpdate = true;
}

void Vehicle_Stop::OnStateExit() { control->runUpdate = false; }

void Vehicle_Stop::Tick() {
    VehicleSystem& c = *control;
    // Removes a share of the remaining speed: at speed 20, power 3 and a 0.02 s frame the share is
    // 0.06, leaving 18.8. The clamp makes a very long frame land on 0 instead of overshooting into
    // reverse.
    c.currentSpeed += (0.0f - c.currentSpeed) * engine::Clamp01(c.brakePower * engine::Time::FrameTime());
    if (c.currentSpeed <= 0.0f) c.currentSpeed = 0.0f;
    WheelPhysic(c.currentVehicle.Get());
    VehiclePhysic(c.currentPlatformData);
}

void Vehicle_SetMove::OnStateEnter() {
    control->SetVehcileState(false, true, true);
    control->currentVehicle = control->GetVehicleObject(control->currentVehicleType);
    row = control->currentPlatformData;
    if (!row) {
        // The kind has no row on this platform, so the state's own row stands in and carries the
        // target speed.
        fallbackRow.vehicleType = control->currentVehicleType;
        row = &fallbackRow;
    }
    // Written into the platform's own table when there is a row, and not put back on exit.
    row->speed = _speed;
    control->runUpdate = true;
}

void Vehicle_SetMove::OnStateExit() { control->runUpdate = false; }

void Vehicle_SetMove::Tick() {
    WheelPhysic(control->currentVehicle.Get());
    // The platform's row when there is one (a later platform change moves on to that one's row).
    VehiclePhysic(control->currentPlatformData ? control->currentPlatformData : row);
}

void Vehicle_Fall::OnStateEnter() {
    control->SetVehcileState(false, true, true);
    engine::Tweens::Rotate(control->GetTransform(), kFallTilt, kFallSeconds);
}

void Vehicle_Fall::OnStateExit() {
    // A tilt still running would go on turning the node under the next state.
    engine::Tweens::Kill(control->GetTransform());
    control->SetVehcileState(true, true, true);
}
