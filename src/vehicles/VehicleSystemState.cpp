/*
 * Moves a racer one step at a time and keeps its shown model in line with its kind. VehiclePhysic
 * eases currentSpeed toward its target, writes it to the rigidbody, then tilts the body to the
 * ground and pins its x, in that order, so the velocity uses the speed of the same step.
 * WheelPhysic reads the same currentSpeed to decide on the brake. Apart from the last ray hit, the
 * state lives in VehicleSystem, so it carries over from one state object to the next.
 */
#include "vehicles/VehicleSystemState.h"

#include <algorithm>
#include <cstddef>

#include "platform/math/Scalar.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "track/PlatformData.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

namespace {
constexpr float kParkingBrakeTorque = 100.0f;  // N·m while slower than kParkingBrakeSpeed
constexpr float kParkingBrakeSpeed = 1.0f;     // units/s
constexpr float kSpinDampRate = 3.0f;          // per second, on the pitch spin
constexpr float kUprightRate = 2.0f;           // per second, easing upright over a gap
constexpr float kStabilizerRise = 2.0f;        // the ray starts this far above the racer, along its up
constexpr float kStabilizerReach = 10.0f;      // and looks this far straight down
}  // namespace

VehicleSystemState::VehicleSystemState(VehicleSystem& control) : State(control.GetGameObject()), control(&control) {}

void VehicleSystemState::ChangeVehicle(VehicleType oldType, VehicleObject* newVehicle) {
    if (!newVehicle) return;
    VehicleObject* oldVehicle = control->GetVehicleObject(oldType);
    control->currentVehicleType = newVehicle->vehicleType;
    // Hide comes before show, so a model that is both old and new ends up visible.
    if (oldVehicle) oldVehicle->SetMeshActive(false);
    newVehicle->SetMeshActive(true);
}

void VehicleSystemState::WheelPhysic(VehicleObject* vehicleObject) {
    if (!vehicleObject) return;
    const size_t count = std::min(vehicleObject->wheelMeshs.size(), vehicleObject->wheelColliders.size());
    const float torque = control->currentSpeed < kParkingBrakeSpeed ? kParkingBrakeTorque : 0.0f;
    // The wheels of a model share its racer's body: it is woken once.
    engine::Rigidbody* woken = nullptr;
    for (size_t i = 0; i < count; ++i) {
        engine::WheelCollider* wheel = vehicleObject->wheelColliders[i].Get();
        if (!wheel) continue;
        engine::Rigidbody* body = wheel->AttachedRigidbody();
        // Only a run of wheels with the same body is skipped; waking a body twice would merely be
        // redundant.
        if (body && body != woken) {
            body->WakeUp();
            woken = body;
        }
        wheel->SetBrakeTorque(torque);
    }
    vehicleObject->PoseWheelsWhenDrawn();
}

void VehicleSystemState::VehiclePhysic(PlatformData* platformData) {
    VehicleSystem& c = *control;
    const float dt = engine::Time::FrameTime();

    if (c.GetSpeedCalculate()) {
        const float target = (platformData ? platformData->speed : c.currentSpeed) * c.speedMultiple;
        // With speed 10, target 20 and dt 0.02 the step gives 10.2. The clamp stops a step longer
        // than a second from overshooting. Without a platform the target is the current speed
        // times speedMultiple, so a multiple of 1 holds it.
        c.currentSpeed += (target - c.currentSpeed) * engine::Clamp01(dt);
        if (c.currentSpeed < 0.0f) c.currentSpeed = 0.0f;
    }

    engine::Transform& body = c.GetTransform();
    if (c.GetVelocityCalculate()) {
        if (engine::Rigidbody* rb = c.rb.Get()) {
            if (c.startRace) {
                const engine::Vec3 v = rb->Velocity();
                // Sideways speed is dropped and y is kept, so falling goes on. Forward's z scales
                // the speed: at 60 degrees of pitch it is 0.5, half the speed.
                rb->SetVelocity({0.0f, v.y, body.Forward().z * c.currentSpeed});
            }
            const engine::Vec3 w = rb->AngularVelocity();
            rb->SetAngularVelocity({w.x + (0.0f - w.x) * engine::Clamp01(kSpinDampRate * dt), 0.0f, w.z});
        }
    }

    // This return also skips the lane lock at the end.
    if (!c.GetStabilizer()) return;

    const engine::Vec3 up = body.Up();
    const engine::Vec3 origin = body.Position() + up * kStabilizerRise;
    if (engine::Physics::Raycast(origin, engine::Vec3::Down(), stabilizerHit, kStabilizerReach, c.stabilizerLayerMask)) {
        body.SetUp(up + (stabilizerHit.normal - up) * engine::Clamp01(dt));
    } else {
        // At dt 0.02 this goes 4% of the way to identity, which eases out yaw as well as pitch and
        // roll.
        body.SetRotation(engine::Lerp(body.Rotation(), engine::Quat::Identity(), kUprightRate * dt));
    }

    const engine::Vec3 p = body.Position();
    body.SetPosition({c.posX, p.y, p.z});
}
