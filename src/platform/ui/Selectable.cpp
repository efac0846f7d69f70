/*
 * Keeps the interactable and pressed flags that controls share, and works out from them and the
 * target graphic whether a press is accepted and which tint applies.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Otherwise a control switched off in mid-press would show the pressed tint once switched on
    // again.
    if (!value) pressed = false;
    OnInteractableChanged();
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetGameObject().GetComponent<Graphic>();
}

bool Selectable::IsShown() const {
    if (!IsActiveAndEnabled()) return false;
    const Graphic* g = TargetGraphic();
    return !g || g->IsActiveAndEnabled();
}

bool Selectable::CanTakePress() const { return interactable && IsShown(); }

Color Selectable::CurrentTint() const {
    if (!interactable) return kDisabledTint;
    return pressed ? kPressedTint : kNormalTint;
}

RectTransform* Selectable::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

void Selectable::OnDisable() { pressed = false; }

}  // namespace engine
