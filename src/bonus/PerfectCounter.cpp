/*
 * Detects the player's racer in a trigger volume and judges its first switch there, reporting over
 * the event bus. OnTriggerStay sets stay, which lets VehicleChange record a switch; the next stay
 * step then has Control compare the kinds and close the counter through _active.
 */
#include "bonus/PerfectCounter.h"

#include <string>

#include "core/EventManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "track/Platform.h"
#include "vehicles/VehicleController.h"

bool PerfectCounter::IsPlayerRacer(const engine::Collider& collider) {
    const engine::GameObject& object = collider.GetGameObject();
    return object.Layer() == kRacerLayer && object.GetComponent<VehicleController>() != nullptr;
}

void PerfectCounter::OnCreate() {
    if (const Platform* platform = GetComponentInParent<Platform>())
        perfectType = platform->optimalType;
    else
        engine::Log::Error("perfect counter '" + Name() + "' is under no platform: it never finds a switch right");
}

void PerfectCounter::OnEnable() { EventManager::VehicleChange.Add(this, &PerfectCounter::VehicleChange); }

void PerfectCounter::OnDisable() { EventManager::VehicleChange.Remove(this, &PerfectCounter::VehicleChange); }

// Only latches the switch: judging waits for the next OnTriggerStay, so of two switches between
// steps the later kind counts.
void PerfectCounter::VehicleChange(VehicleType veh) {
    playerVehicleType = veh;
    // A switch made before the first stay step updates playerVehicleType but leaves change false,
    // so it is not judged.
    if (stay) change = true;
}

void PerfectCounter::Control() {
    if (!change) return;
    if (perfectType == playerVehicleType)
        EventManager::PerfectManagerAdd.Raise();
    else
        EventManager::PerfectManagerClear.Raise();
    _active = true;
}

void PerfectCounter::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayerRacer(other)) EventManager::PerfectEnter.Raise();
}

void PerfectCounter::OnTriggerStay(engine::Collider& other) {
    if (_active || !IsPlayerRacer(other)) return;
    stay = true;
    Control();
}

void PerfectCounter::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayerRacer(other)) return;
    playerExit = true;
    EventManager::PerfectExit.Raise();
}
