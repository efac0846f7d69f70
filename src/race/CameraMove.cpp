/*
 * Moves the rig's pivot towards the racer on physics steps while the state is active, using the
 * pivot and target held by the manager.
 */
#include "race/CameraMove.h"

#include "platform/scene/Transform.h"
#include "race/CameraManager.h"

CameraManagerState::CameraManagerState(CameraManager& manager)
    : State(manager.GetGameObject()), manager(&manager) {}

void CameraMove::TickFixed() {
    engine::Transform* pivot = manager->pivot.Get();
    const engine::Transform* target = manager->target.Get();
    if (!pivot || !target) return;
    const engine::Vec3 at = pivot->Position();
    // A gap of 10 units shrinks to 1 after one step and 0.1 after two if the racer stands still.
    pivot->SetPosition(at + (target->Position() - at) * CameraManager::kFollow);
}

void CameraMove::OnStateEnter() {
    if (manager->IsWideScreen()) {
        engine::Transform& node = manager->GetTransform();
        const engine::Vec3 euler = node.LocalEulerAngles();
        node.SetLocalEulerAngles({CameraManager::kWideRacePitch, euler.y, euler.z});
    }
    manager->runFixedUpdate = true;
}

void CameraMove::OnStateExit() { manager->runFixedUpdate = false; }
