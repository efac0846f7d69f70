#include "race/FadeGroup.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text3D.h"

void FadeGroup::Set(engine::GameObject& root, float value) {
    value = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    if (value == opacity) return;
    if (opacity >= 1.0f) Gather(root);
    opacity = value;
    if (opacity >= 1.0f) {
        Restore();
        return;
    }
    for (FadedRenderer& entry : renderers) {
        engine::MeshRenderer* r = entry.renderer.Get();
        if (!r || !entry.original) continue;
        if (!entry.faded) entry.faded = entry.original->Clone();
        const engine::Color c = entry.original->GetColor();
        entry.faded->SetColor(c.WithAlpha(c.a * opacity));
        r->SetSharedMaterial(entry.faded);
    }
    for (FadedText& entry : texts)
        if (engine::Text3D* t = entry.text.Get()) t->SetColor(entry.original.WithAlpha(entry.original.a * opacity));
}

void FadeGroup::Gather(engine::GameObject& root) {
    renderers.clear();
    texts.clear();
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderers.push_back({r, r->SharedMaterial(), nullptr});
    for (engine::Text3D* t : root.GetComponentsInChildren<engine::Text3D>(true)) texts.push_back({t, t->GetColor()});
}

void FadeGroup::Restore() {
    for (FadedRenderer& entry : renderers)
        if (engine::MeshRenderer* r = entry.renderer.Get()) r->SetSharedMaterial(entry.original);
    for (FadedText& entry : texts)
        if (engine::Text3D* t = entry.text.Get()) t->SetColor(entry.original);
    renderers.clear();
    texts.clear();
}
