#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Ref.h"

namespace engine {
class Effect;
class GameObject;
class MeshRenderer;
class Text3D;
}  // namespace engine

/// Fades everything drawn under one object (its mesh renderers, 3D texts and effects: a racer's
/// wheel dust goes with it) by one opacity, without touching the shared materials other objects
/// draw with: each faded renderer draws with a copy of its own material, and full opacity gives
/// every renderer its material back. An effect keeps playing as it would; only its colour fades.
class FadeGroup {
public:
    /// 0 (gone) to 1 (as built). The parts are taken when a fade begins, so whatever was built
    /// under `root` since the last full opacity fades too.
    void Set(engine::GameObject& root, float opacity);
    /// While faded, fades the renderers and effects made under `root` since the fade began too (a
    /// racer makes its wheels' effects anew on each platform, and a model's skin when it first
    /// shows). It walks the whole of `root`: for the moment before a draw, not for every frame of
    /// a run nobody sees.
    void FadeNewParts(engine::GameObject& root);
    float Opacity() const { return opacity; }

private:
    struct FadedRenderer {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::MaterialPtr original;
        engine::MaterialPtr faded;
    };
    struct FadedText {
        engine::Ref<engine::Text3D> text;
        engine::Color original;
    };
    struct FadedEffect {
        engine::Ref<engine::Effect> effect;
        engine::Color original;
    };

    void Gather(engine::GameObject& root);
    void FadeNewRenderers(engine::GameObject& root);
    void FadeRenderer(FadedRenderer& entry) const;
    void ApplyToEffects();
    void Restore();

    float opacity = 1.0f;
    /// Kept after a full opacity with their faded copies, so that the next fade of the same parts
    /// makes no new copies.
    std::vector<FadedRenderer> renderers;
    std::vector<FadedText> texts;
    std::vector<FadedEffect> effects;
    /// The parts found when a fade begins, refilled into the same storage.
    std::vector<engine::MeshRenderer*> foundRenderers;
    std::vector<engine::Text3D*> foundTexts;
    std::vector<engine::Effect*> foundEffects;
};
