#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Text3D;
}  // namespace engine

/// Fades everything drawn under one object (its mesh renderers and 3D texts) by one opacity,
/// without touching the shared materials other objects draw with: each faded renderer draws with
/// a copy of its own material, and full opacity gives every renderer its material back.
class FadeGroup {
public:
    /// 0 (gone) to 1 (as built). The parts are taken when a fade begins, so whatever was built
    /// under `root` since the last full opacity fades too.
    void Set(engine::GameObject& root, float opacity);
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

    void Gather(engine::GameObject& root);
    void Restore();

    float opacity = 1.0f;
    /// Kept after a full opacity with their faded copies, so that the next fade of the same parts
    /// makes no new copies.
    std::vector<FadedRenderer> renderers;
    std::vector<FadedText> texts;
    /// The parts found when a fade begins, refilled into the same storage.
    std::vector<engine::MeshRenderer*> foundRenderers;
    std::vector<engine::Text3D*> foundTexts;
};
