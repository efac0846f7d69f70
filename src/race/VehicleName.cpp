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
    // Hiding the racer (a shop's showcase) ended the facing sequence; an open tag takes it up again.
    if (opened && !facing.IsRunning()) facing = StartSequence(f_FaceCamera());
}

void VehicleName::OnDisable() { EventManager::SetVariable.Remove(this, &VehicleName::SetVariable); }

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
    if (!facing.IsRunning()) facing = StartSequence(f_FaceCamera());
}

void VehicleName::FaceCamera() {
    const CameraManager* rig = cameraManager.Get();
    if (!rig) return;
    engine::Transform& node = GetTransform();
    node.LookAt(rig->GetTransform().Position());
}

engine::Sequence VehicleName::f_FaceCamera() {
    for (;;) {
        FaceCamera();
        co_await engine::NextFrame();
    }
}
