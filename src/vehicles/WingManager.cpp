/*
 * Hides and shows a pair of wings, with a tween on opening only. Either wing may be missing and is
 * then skipped.
 */
#include "vehicles/WingManager.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kUnfoldSeconds = 0.3f;
constexpr engine::Vec3 kFolded{0.0f, 1.0f, 1.0f};  // flat sideways

void Show(const engine::Ref<engine::Transform>& wing, bool visible) {
    if (engine::Transform* node = wing.Get()) node->GetGameObject().SetActive(visible);
}
}  // namespace

// Hides the wings directly, because _active starts false and SetActive(false) would return at
// once.
void WingManager::OnCreate() {
    Show(rightWing, false);
    Show(leftWing, false);
}

void WingManager::SetActive(bool val) {
    if (val == _active) return;
    _active = val;
    if (!val) {
        Show(rightWing, false);
        Show(leftWing, false);
        return;
    }
    for (const engine::Ref<engine::Transform>& wing : {rightWing, leftWing}) {
        engine::Transform* node = wing.Get();
        if (!node) continue;
        node->GetGameObject().SetActive(true);
        // Set on each opening, since an earlier one leaves the scale at or near full size.
        node->SetLocalScale(kFolded);
        engine::Tweens::ScaleLocal(*node, engine::Vec3::One(), kUnfoldSeconds);
    }
}
