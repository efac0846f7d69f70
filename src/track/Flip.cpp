/*
 * Runs a racer's flip as a sequence started by the trigger: Rotate takes the racer's control, caps
 * its speed, then spins it frame by frame until LandingReached or a change of kind ends the loop.
 * The local ControlBack hands control back however the sequence ends.
 */
#include "track/Flip.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "sound/GameSound.h"
#include "track/RacerContact.h"
#include "vehicles/VehicleSystem.h"

namespace {
bool LandingReached(const engine::Transform& ramp, const engine::Transform& racer, uint32_t layerMask) {
    engine::RaycastHit hit;
    const engine::Vec3 at = racer.Position();
    // With no ground under the racer the flip goes on, however far it has flown.
    if (!engine::Physics::Raycast(at, engine::Vec3::Down(), hit, engine::Physics::kInfinity, layerMask)) return false;
    const float fromRamp = engine::Distance(ramp.Position(), at);
    const float aboveGround = engine::Distance(at, hit.point);
    // At 5 units from the ramp and 4 above the ground the flip ends; at 5 and 8 it goes on; at 10
    // the height no longer matters.
    return fromRamp > Flip::kFarDistance || (fromRamp > Flip::kNearDistance && aboveGround < Flip::kLandingHeight);
}

/// Gives the racer its control back when the flip's sequence ends: normally one frame after the
/// loop ends, and also when the sequence is cut short (the ramp deactivated or destroyed
/// mid-flip), so that a racer is never left without its control.
struct ControlBack {
    engine::Ref<VehicleSystem> vehicle;
    ~ControlBack() {
        if (VehicleSystem* racer = vehicle.Get()) racer->SetVehcileState(true, true, true);
    }
};
}  // namespace

void Flip::OnTriggerEnter(engine::Collider& other) {
    VehicleSystem* racer = RacerContact::RacerOf(other);
    // A racer of another kind leaves the ramp unspent, so the right kind can still fire it later.
    if (!racer || racer->currentVehicleType != vehicleType || _flip) return;
    _flip = true;
    if (RacerContact::IsPlayer(racer->GetGameObject())) PlayGameSound("flip");
    StartSequence(Rotate(racer));
}

engine::Sequence Flip::Rotate(engine::Ref<VehicleSystem> vehicle) {
    if (!vehicle) co_return;
    bool loop = true;
    const VehicleType startVehicleType = vehicle->currentVehicleType;
    vehicle->SetVehcileState(false, false, false);
    // A local of the sequence, so its destructor runs on a normal end, on co_return and when the
    // suspended sequence is destroyed.
    const ControlBack landing{vehicle};
    if (engine::Rigidbody* body = vehicle->rb.Get()) {
        const engine::Vec3 v = body->Velocity();
        if (v.Length() > maxMagnitude) body->SetVelocity(v.Normalized() * maxMagnitude);
    }
    while (loop) {
        // Fetched anew each frame, since the racer may be destroyed while the sequence is
        // suspended.
        VehicleSystem* racer = vehicle.Get();
        if (!racer) co_return;
        engine::Transform& node = racer->GetTransform();
        if (LandingReached(GetTransform(), node, layerMask)) loop = false;
        engine::Rigidbody* body = racer->rb.Get();
        // Written every frame, so that contacts and damping cannot wear the spin down.
        if (body) body->SetAngularVelocity({kSpinRate, 0.0f, 0.0f});
        if (racer->currentVehicleType != startVehicleType) {
            node.SetEulerAngles(engine::Vec3::Zero());
            if (body) body->SetAngularVelocity(engine::Vec3::Zero());
            loop = false;
        }
        co_await engine::NextFrame();
    }
}
