/*
 * Tests the racer in the volume against the platform's optimal kind each physics step, and either
 * holds the player's racer or smashes the obstacle. The hold is kept by the racer, as a speed
 * multiplier and a drag, and here only Smash undoes it.
 */
#include "track/Obstacle.h"

#include "core/EventManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "sound/GameSound.h"
#include "track/Platform.h"
#include "track/RacerContact.h"
#include "vehicles/VehicleSystem.h"

namespace {
void SetDrag(VehicleSystem& racer, float drag) {
    if (engine::Rigidbody* body = racer.rb.Get()) body->SetDrag(drag);
}
}  // namespace

void Obstacle::OnTriggerStay(engine::Collider& other) {
    if (stay) return;
    VehicleSystem* racer = RacerContact::RacerOf(other);
    if (!racer) return;
    vehicle = racer;
    if (!RacerContact::IsPlayer(other.GetGameObject())) return;
    const Platform* passable = platform.Get();
    if (!passable) {
        // Bad scene data: without a platform no kind can be told right, so nothing is held.
        engine::Log::Error("obstacle '" + Name() + "' has no platform; it lets every racer pass");
        // Shuts the trigger off, so that the error is logged once and not at every step.
        stay = true;
        return;
    }
    if (racer->currentVehicleType != passable->optimalType) {
        EventManager::VehicleSetSpeedMultiple.Raise(0.0f);
        SetDrag(*racer, kHoldDrag);
        return;
    }
    Smash(*racer);
}

void Obstacle::Smash(VehicleSystem& racer) {
    // The object stays for kRemoveSeconds after the smash; without this flag each further step
    // inside would smash it again.
    stay = true;
    PlayGameSound("smash");
    EventManager::VehicleSetSpeedMultiple.Raise(1.0f);
    // Drag becomes zero whatever it was before, also for a racer that was never held.
    SetDrag(racer, 0.0f);
    engine::Destroy(&GetGameObject(), kRemoveSeconds);
    for (const engine::Ref<engine::Rigidbody>& piece : rigidbodies)
        if (engine::Rigidbody* body = piece.Get()) body->SetKinematic(false);
    Smashed.Raise(GetTransform().Position());
}
