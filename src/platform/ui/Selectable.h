#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"

namespace engine {

class RectTransform;

/// A control the player presses (button, slider, dropdown, text field). The pointer reaches it
/// through a graphic on its node or below it (see UiSystem), and only while it is active,
/// enabled and interactable and its target graphic is switched on. A control that is not
/// interactable is greyed (CurrentTint) and swallows presses without acting.
class Selectable : public Component {
public:
    bool IsInteractable() const { return interactable; }
    /// Allowed on a hidden control; it takes effect when the control shows.
    void SetInteractable(bool value);

    /// The graphic that shows the control's state: as set, or the first graphic on its node.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }
    /// Active, enabled, interactable, and its target graphic (when it has one) drawn.
    bool CanTakePress() const;
    /// Drawn at all: active, enabled, and its target graphic (when it has one) drawn.
    bool IsShown() const;

    bool IsPressed() const { return pressed; }
    /// The tint drawn over the target graphic: disabled when not interactable, pressed while
    /// the pointer holds it, else normal.
    Color CurrentTint() const;
    static constexpr Color kNormalTint{1, 1, 1, 1};
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    RectTransform* GetRectTransform() const;

    // Pointer events, sent by UiSystem: down on the control, moves while held, up (anywhere),
    // and a click when down and up happened on this same control.
    virtual void OnPointerDown(Vec2 /*pixel*/) {}
    virtual void OnPointerDrag(Vec2 /*pixel*/) {}
    virtual void OnPointerUp(Vec2 /*pixel*/) {}
    virtual void OnPointerClick(Vec2 /*pixel*/) {}
    /// Another press went elsewhere after this one was pressed last.
    virtual void OnDeselect() {}

protected:
    Selectable() = default;
    void OnDisable() override;
    virtual void OnInteractableChanged() {}

private:
    friend class UiSystem;
    bool interactable = true;
    bool pressed = false;
    Ref<Graphic> targetGraphic;
};

}  // namespace engine
