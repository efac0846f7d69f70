/*
 * Gives shop tiles their marks and selected look: backgrounds switch at once, while the panel's
 * scale is tweened, each new tween replacing the one still running.
 */
#include "shop/ShopTileLook.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kSelectedScale = 1.1f;
constexpr float kSelectSeconds = 0.2f;
constexpr float kUnselectSeconds = 0.1f;
}  // namespace

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Either background may be unset, and a tile without a panel still switches its backgrounds; only
// the growing is left out then.
void ShowSelected(const engine::Ref<engine::GameObject>& selectBackground,
                  const engine::Ref<engine::GameObject>& unselectBackground,
                  const engine::Ref<engine::Transform>& panel, bool selected) {
    SetShown(selectBackground, selected);
    SetShown(unselectBackground, !selected);
    engine::Transform* node = panel.Get();
    if (!node) return;
    // A quick second tap must not leave the older, slower tween to win the scale.
    engine::Tweens::Kill(*node);
    if (selected)
        engine::Tweens::ScaleLocal(*node, kSelectedScale, kSelectSeconds).SetEase(engine::Ease::InSine);
    else
        engine::Tweens::ScaleLocal(*node, 1.0f, kUnselectSeconds);
}
