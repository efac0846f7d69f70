/*
 * Hands every racer found in the volume to PushUp each physics step; other colliders are skipped.
 */
#include "track/ExtraGravityPhysic.h"

#include "track/RacerContact.h"
#include "vehicles/VehicleSystem.h"

void ExtraGravityPhysic::OnTriggerStay(engine::Collider& other) {
    if (VehicleSystem* racer = RacerContact::RacerOf(other)) racer->PushUp(liftingForce);
}
