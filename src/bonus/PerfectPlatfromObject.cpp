/*
 * Gives one bonus road segment its colour and label, and spends a perfect on the player's first
 * entry.
 */
#include "bonus/PerfectPlatfromObject.h"

#include "bonus/PerfectCounter.h"
#include "core/EventManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text3D.h"

void PerfectPlatfromObject::SetColor(engine::Color color) {
    // The copy is made once; later calls recolour it, and the shared material keeps its own
    // colour.
    if (!culon) {
        engine::MeshRenderer* renderer = meshRenderer.Get();
        const engine::MaterialPtr shared = renderer ? renderer->SharedMaterial() : nullptr;
        culon = shared ? shared->Clone() : engine::Material::Create("PerfectPlatform (Instance)");
        if (renderer) renderer->SetSharedMaterial(culon);
    }
    culon->SetColor(color);
}

void PerfectPlatfromObject::SetText(const std::string& str) {
    if (text) text->SetText(str);
}

void PerfectPlatfromObject::OnTriggerEnter(engine::Collider& other) {
    // `_active` is never cleared here, so a repeated entry spends nothing more.
    if (_active || !PerfectCounter::IsPlayerRacer(other)) return;
    EventManager::PerfectManagerPerfectReduce.Raise();
    if (fx) fx->SetActive(true);
    _active = true;
}
