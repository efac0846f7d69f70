/*
 * Fades an object's renderers, texts and effects by recording their original look and deriving
 * each faded look from that record. Set gathers the parts when opacity leaves 1, scales them on
 * later changes and restores them when it returns to 1. FadeNewParts may be called in between to
 * take in renderers and effects that appeared meanwhile. The recorded materials and colours are
 * shared by these paths, so they must be taken while a part is still unfaded.
 */
#include "race/FadeGroup.h"

#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text3D.h"

void FadeGroup::Set(engine::GameObject& root, float value) {
    value = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    if (value == opacity) return;
    // Gathering has to come before the first fade, while the parts still show their own materials
    // and colours.
    if (opacity >= 1.0f) Gather(root);
    opacity = value;
    if (opacity >= 1.0f) {
        Restore();
        return;
    }
    for (FadedRenderer& entry : renderers) FadeRenderer(entry);
    for (FadedText& entry : texts)
        if (engine::Text3D* t = entry.text.Get()) t->SetColor(entry.original.WithAlpha(entry.original.a * opacity));
    ApplyToEffects();
}

void FadeGroup::FadeRenderer(FadedRenderer& entry) const {
    engine::MeshRenderer* r = entry.renderer.Get();
    if (!r || !entry.original) return;
    // Cloned once per entry on first need, then reused. Alpha is computed from the original, so
    // repeated calls do not compound: 0.8 at opacity 0.5 gives 0.4 each time.
    if (!entry.faded) entry.faded = entry.original->Clone();
    const engine::Color c = entry.original->GetColor();
    entry.faded->SetColor(c.WithAlpha(c.a * opacity));
    r->SetSharedMaterial(entry.faded);
}

void FadeGroup::FadeNewRenderers(engine::GameObject& root) {
    std::erase_if(renderers, [](const FadedRenderer& entry) { return entry.renderer.Get() == nullptr; });
    foundRenderers.clear();
    root.CollectInChildren(foundRenderers, true);
    // Parts are only ever added below a racer while it fades; the same count in the same order
    // means nothing is new.
    bool same = foundRenderers.size() == renderers.size();
    for (size_t i = 0; same && i < renderers.size(); ++i) same = renderers[i].renderer.Get() == foundRenderers[i];
    if (same) return;
    for (engine::MeshRenderer* r : foundRenderers) {
        bool known = false;
        for (const FadedRenderer& entry : renderers) known = known || entry.renderer.Get() == r;
        // A known renderer already draws with its faded copy, so recording it again would take
        // that copy for the original.
        if (known) continue;
        renderers.push_back({r, r->SharedMaterial(), nullptr});
        FadeRenderer(renderers.back());
    }
}

void FadeGroup::FadeNewParts(engine::GameObject& root) {
    if (opacity >= 1.0f) return;
    FadeNewRenderers(root);
    // Effects destroyed meanwhile (a wheel's effect of the last platform) are dropped.
    std::erase_if(effects, [](const FadedEffect& entry) { return entry.effect.Get() == nullptr; });
    foundEffects.clear();
    root.CollectInChildren(foundEffects, true);
    for (engine::Effect* e : foundEffects) {
        bool known = false;
        for (const FadedEffect& entry : effects) known = known || entry.effect.Get() == e;
        // The current colour counts as the original only for an effect not yet listed; a known one
        // already shows a scaled alpha.
        if (!known) effects.push_back({e, e->GetColor()});
    }
    ApplyToEffects();
}

void FadeGroup::ApplyToEffects() {
    for (FadedEffect& entry : effects)
        if (engine::Effect* e = entry.effect.Get()) e->SetColor(entry.original.WithAlpha(entry.original.a * opacity));
}

void FadeGroup::Gather(engine::GameObject& root) {
    foundRenderers.clear();
    foundTexts.clear();
    root.CollectInChildren(foundRenderers, true);
    root.CollectInChildren(foundTexts, true);
    // The same parts drawing with the same materials as at the last fade keep their faded copies.
    bool same = foundRenderers.size() == renderers.size();
    // Restore has put the originals back, so a different material here means it was replaced
    // since, and the old faded copy would no longer match.
    for (size_t i = 0; same && i < renderers.size(); ++i)
        same = renderers[i].renderer.Get() == foundRenderers[i] && renderers[i].original == foundRenderers[i]->SharedMaterial();
    if (!same) {
        renderers.clear();
        for (engine::MeshRenderer* r : foundRenderers) renderers.push_back({r, r->SharedMaterial(), nullptr});
    }
    texts.clear();
    for (engine::Text3D* t : foundTexts) texts.push_back({t, t->GetColor()});
    foundEffects.clear();
    root.CollectInChildren(foundEffects, true);
    effects.clear();
    for (engine::Effect* e : foundEffects) effects.push_back({e, e->GetColor()});
}

void FadeGroup::Restore() {
    for (FadedRenderer& entry : renderers)
        if (engine::MeshRenderer* r = entry.renderer.Get()) r->SetSharedMaterial(entry.original);
    for (FadedText& entry : texts)
        if (engine::Text3D* t = entry.text.Get()) t->SetColor(entry.original);
    for (FadedEffect& entry : effects)
        if (engine::Effect* e = entry.effect.Get()) e->SetColor(entry.original);
    // Renderer entries stay for their copies, while effects are gathered afresh by the next fade.
    effects.clear();
}
