/*
 * Tells racers from other objects by layer and component. The collider overload and both
 * controller tests go through the same RacerOf, so they share one rule.
 */
#include "track/RacerContact.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "race/AIVehicleController.h"
#include "track/Platform.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

namespace RacerContact {

VehicleSystem* RacerOf(const engine::GameObject& object) {
    // Tested first, so that objects on other layers cost no component lookup.
    if (object.Layer() != kRacerLayer) return nullptr;
    return object.GetComponent<VehicleSystem>();
}

VehicleSystem* RacerOf(const engine::Collider& collider) { return RacerOf(collider.GetGameObject()); }

bool IsPlayer(const engine::GameObject& object) {
    return RacerOf(object) && object.GetComponent<VehicleController>();
}

bool IsOpponent(const engine::GameObject& object) {
    return RacerOf(object) && object.GetComponent<AIVehicleController>();
}

}  // namespace RacerContact
