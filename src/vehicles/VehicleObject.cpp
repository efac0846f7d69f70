/*
 * Manages the look of one kind's model: which skin shows, the driver, and the wheel meshes that
 * follow their colliders. Wheel poses are deferred: PoseWheelsWhenDrawn sets a flag, and
 * OnWillDraw does the copying at the next draw. The object is a draw listener while enabled, so
 * OnEnable and OnDisable must stay matched.
 */
#include "vehicles/VehicleObject.h"

#include <string>

#include "core/VehicleData.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"  // WheelHit reads its collider
#include "platform/physics/WheelCollider.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "shop/CharacterManager.h"
#include "vehicles/WingManager.h"

void VehicleObject::OnStart() { UpdateSkin(); }

void VehicleObject::OnEnable() { engine::RenderState::Of(GetWorld()).AddDrawListener(this); }

void VehicleObject::OnDisable() { engine::RenderState::Of(GetWorld()).RemoveDrawListener(this); }

void VehicleObject::OnWillDraw() {
    if (!wheelsToPose) return;
    // Cleared before the work, so several requests between two draws cost a single pass.
    wheelsToPose = false;
    engine::Vec3 position;
    engine::Quat rotation = engine::Quat::Identity();
    // Pairs go by index and stop at the shorter list: 6 meshes with 4 colliders pose the first 4.
    // A pair with an unset half is skipped without shifting the others.
    for (size_t i = 0; i < wheelMeshs.size() && i < wheelColliders.size(); ++i) {
        const engine::WheelCollider* wheel = wheelColliders[i].Get();
        engine::Transform* mesh = wheelMeshs[i].Get();
        if (!wheel || !mesh) continue;
        wheel->GetWorldPose(position, rotation);
        mesh->SetPosition(position);
        mesh->SetRotation(rotation);
    }
}

void VehicleObject::UpdateSkin() {
    if (vehicleType == VehicleType::Null || skins.empty()) return;
    // Hiding all of them first means the previous selection need not be known.
    for (const engine::Ref<engine::GameObject>& skin : skins)
        if (skin) skin->SetActive(false);
    // Position 0 is the fallback. With 3 skins, a saved 2 shows the third, while 3 or -1 is logged
    // and shows the first. Without a record the first shows and nothing is logged.
    size_t index = 0;
    if (vehicleData) {
        const int selected = vehicleData->data.skinSelectedIndex;
        if (selected >= 0 && static_cast<size_t>(selected) < skins.size()) {
            index = static_cast<size_t>(selected);
        } else {
            engine::Log::Error("vehicle record '" + vehicleData->Name() + "': skinSelectedIndex " +
                               std::to_string(selected) + " is outside its " + std::to_string(skins.size()) +
                               " skins; showing the first");
        }
    }
    if (engine::GameObject* skin = skins[index].Get()) skin->SetActive(true);
}

void VehicleObject::UpdateCharacter() {
    if (CharacterManager* driver = characterManager.Get()) driver->UpdateCharacter();
}

void VehicleObject::AutoWire() {
    engine::Transform* root = mesh.Get();
    if (!root) return;
    if (engine::Transform* wheels = root->Find("Wheels")) {
        // A list that already has entries is kept as authored; each of the two lists is tested on
        // its own.
        if (wheelColliders.empty())
            for (size_t i = 0; i < wheels->ChildCount(); ++i) {
                engine::Transform* holder = wheels->GetChild(i)->GetChild(0);
                // A wheel without a holder still adds an empty entry, which keeps this list in
                // step with wheelMeshs.
                wheelColliders.emplace_back(holder ? holder->GetComponent<engine::WheelCollider>() : nullptr);
            }
        if (wheelMeshs.empty())
            for (size_t i = 0; i < wheels->ChildCount(); ++i) wheelMeshs.emplace_back(wheels->GetChild(i)->GetChild(1));
    }
    // Unlike the wheel lists, a wingManager that is already set is replaced whenever a "Wing"
    // child exists.
    if (engine::Transform* wing = root->Find("Wing")) wingManager = wing->GetComponent<WingManager>();
}

void VehicleObject::SetMeshActive(bool active) const {
    if (engine::Transform* node = mesh.Get()) node->GetGameObject().SetActive(active);
}
