/*
 * Lifts the racer that a touching collider resolves to, and ignores colliders that resolve to
 * none.
 */
#include "track/SkyV2Physic.h"

#include "track/RacerContact.h"
#include "vehicles/VehicleSystem.h"

void SkyV2Physic::OnTriggerStay(engine::Collider& other) {
    if (VehicleSystem* racer = RacerContact::RacerOf(other)) racer->PushUp(liftingForce);
}
