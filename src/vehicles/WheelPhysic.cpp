/*
 * Keeps one effect object per wheel in step with the player's platform and the ground. Each
 * physics step first lets ChangeFX swap the effect, then shows it at the contact point or hides
 * it, so a new effect is placed in the step that creates it.
 */
#include "vehicles/WheelPhysic.h"

#include "platform/physics/Collider.h"  // WheelHit reads its collider
#include "platform/physics/WheelCollider.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "track/Platform.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

void WheelPhysic::OnCreate() {
    wheelCollider = GetComponent<engine::WheelCollider>();
    vehicleController = VehicleController::FindIn(GetWorld());
}

void WheelPhysic::ChangeFX() {
    VehicleController* player = vehicleController.Get();
    VehicleSystem* racer = player ? player->vehicle.Get() : nullptr;
    const Platform* platform = racer ? racer->currentPlatform.Get() : nullptr;
    // Without a platform the present effect and its kind stay as they are.
    if (!platform) return;
    const VehicleType kind = platform->optimalType;
    if (kind == currentVehicleType) return;
    // Recorded before the search, so a kind with no entry is not searched for again on each step.
    currentVehicleType = kind;
    if (engine::GameObject* old = currentFx.Get()) GetWorld().Destroy(old);
    currentFx = nullptr;
    for (const WheelFXData& entry : wheelFXDatas) {
        if (entry.vehicleType != kind) continue;
        // An entry without a prefab still ends the search; later entries of that kind are not
        // tried.
        if (!entry.fx.Valid()) break;
        engine::GameObject* fx = entry.fx.Instantiate(&GetTransform());
        fx->GetTransform().SetLocalPosition(engine::Vec3::Zero());
        fx->GetTransform().SetLocalRotation(engine::Quat::Identity());
        currentFx = fx;
        break;
    }
}

void WheelPhysic::OnPhysicsStep() {
    ChangeFX();
    engine::GameObject* fx = currentFx.Get();
    if (!fx) return;
    engine::WheelHit hit;
    const engine::WheelCollider* wheel = wheelCollider.Get();
    if (wheel && wheel->IsGrounded() && wheel->GetGroundHit(hit)) {
        fx->SetActive(true);
        fx->GetTransform().SetPosition(hit.point);
    } else {
        fx->SetActive(false);
    }
}
