/*
 * Lifts the matching kind, and otherwise tips the player's racer nose-down once
 * PlayerLeftPerfectCounter allows it.
 */
#include "track/SkyPhysic.h"

#include "bonus/PerfectCounter.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "track/RacerContact.h"
#include "vehicles/VehicleSystem.h"

bool SkyPhysic::PlayerLeftPerfectCounter() const {
    const PerfectCounter* counter = perfectCounter.Get();
    return !counter || counter->playerExit;
}

void SkyPhysic::OnTriggerStay(engine::Collider& other) {
    VehicleSystem* racer = RacerContact::RacerOf(other);
    if (!racer) return;
    if (racer->currentVehicleType == vehicleType) {
        racer->PushUp(liftingForce);
        return;
    }
    if (!RacerContact::IsPlayer(other.GetGameObject()) || !PlayerLeftPerfectCounter()) return;
    engine::Transform& node = racer->GetTransform();
    const engine::Quat noseDown = engine::Quat::Euler(kNoseDownDegrees, 0.0f, 0.0f);
    // Each step covers a share of what is left, so the turn slows as it nears the target: a
    // FrameTime of 0.02 s gives 0.5 × 0.02 = 0.01 of the way.
    node.SetRotation(engine::Lerp(node.Rotation(), noseDown, kNoseDownRate * engine::Time::FrameTime()));
}
