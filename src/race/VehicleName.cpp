#include "race/VehicleName.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text3D.h"
#include "race/CameraManager.h"

void VehicleName::OnEnable() {
    EventManager::SetVariable.Add(this, &VehicleName::SetVariable);
    // Hiding the racer (a shop's showcase) stopped the turning; an open tag takes it up again.
    if (opened) ListenForDrawing();
}

void VehicleName::OnDisable() {
    EventManager::SetVariable.Remove(this, &VehicleName::SetVariable);
    if (listening) engine::RenderState::Of(GetWorld()).RemoveDrawListener(this);
    listening = false;
}

void VehicleName::ListenForDrawing() {
    // A tag opened while hidden is taken up by OnEnable: only a live one may be listed.
    if (listening || !IsActiveAndEnabled()) return;
    engine::RenderState::Of(GetWorld()).AddDrawListener(this);
    listening = true;
}

void VehicleName::SetVariable(GameManager* gm) {
    cameraManager = gm ? gm->cameraManager : engine::Ref<CameraManager>();
}

void VehicleName::PanelOpen() {
    if (nickNames.empty()) {
        engine::Log::Error("name tag '" + Name() + "' has no names to draw from");
    } else {
        const int drawn = engine::Random::Range(0, static_cast<int>(nickNames.size()));
        if (engine::Text3D* text = nickText.Get()) text->SetText(nickNames[static_cast<size_t>(drawn)]);
    }
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
    opened = true;
    FaceCamera();
    ListenForDrawing();
}

void VehicleName::FaceCamera() {
    const CameraManager* rig = cameraManager.Get();
    if (!rig) return;
    engine::Transform& node = GetTransform();
    node.LookAt(rig->GetTransform().Position());
}
