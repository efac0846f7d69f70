/*
 * Routes a racer's entry by the platform's role: an armed end goes to the finish line or to
 * DecideFor, any other role raises the event that gives the platform to the player's or the
 * opponent's side. The role doubles as the armed flag: DecideFor clears it, and ContinuousGame
 * restores it if the platform was an end at creation.
 */
#include "track/Platform.h"

#include "core/EventManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "race/AIVehicleController.h"
#include "track/FinishLine.h"
#include "vehicles/VehicleController.h"

void Platform::OnCreate() {
    if (platfromType == PlatfromType::End) _continous = true;
}

// Paired with OnDisable: a platform that is disabled when the continue is raised does not hear it
// and stays disarmed.
void Platform::OnEnable() { EventManager::ContinuousGame.Add(this, &Platform::ContinuousGame); }

void Platform::OnDisable() { EventManager::ContinuousGame.Remove(this, &Platform::ContinuousGame); }

PlatformData* Platform::GetPlatformData(VehicleType vehicleType) {
    for (PlatformData& row : platformDatas)
        if (row.vehicleType == vehicleType) return &row;
    return nullptr;
}

const PlatformData* Platform::GetPlatformData(VehicleType vehicleType) const {
    // The non-const overload only searches the table, so the cast modifies nothing.
    return const_cast<Platform*>(this)->GetPlatformData(vehicleType);
}

void Platform::ContinuousGame() {
    if (_continous) platfromType = PlatfromType::End;
}

void Platform::SetBoxCollider(engine::BoxCollider* collider) { boxCollider = collider; }

engine::BoxCollider* Platform::GetBoxCollider() const { return boxCollider.Get(); }

bool Platform::DecideFor(engine::GameObject& racer) {
    if (platfromType != PlatfromType::End || racer.Layer() != kRacerLayer) return false;
    if (racer.GetComponent<VehicleController>()) {
        // Disarmed before the event goes out, so that a handler leading back here cannot decide
        // the level twice.
        platfromType = PlatfromType::Null;
        if (engine::GameObject* fx = finishFX.Get()) fx->SetActive(true);
        EventManager::LevelManagerWin.Raise();
        return true;
    }
    if (racer.GetComponent<AIVehicleController>()) {
        platfromType = PlatfromType::Null;
        EventManager::LevelManagerLose.Raise();
        return true;
    }
    return false;
}

void Platform::OnTriggerEnter(engine::Collider& other) {
    const PlatfromType role = platfromType;
    engine::GameObject& racer = other.GetGameObject();
    if (racer.Layer() != kRacerLayer) return;
    if (role == PlatfromType::End) {
        FinishLine* line = GetComponent<FinishLine>();
        // Check may decide for another racer that is further on. The entering racer is taken only
        // when the line decided nothing, for example because its root is still short of lineZ.
        if (!line || !line->Check()) DecideFor(racer);
        return;
    }
    // Only the racer's root collider carries its controller; its child colliders fall through.
    if (racer.GetComponent<VehicleController>()) EventManager::VehicleSetPlatform.Raise(this);
    if (racer.GetComponent<AIVehicleController>()) EventManager::AIVehicleSetPlatform.Raise(this);
}
