#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/DeferredPlacement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Image;
class RectTransform;

/// A value kept within [minValue, maxValue], drawn as a fill.
///
/// Clamping: the value is clamped on every set (tween steps included) and again whenever the
/// minimum or maximum changes. With minimum > maximum the value is the minimum. With whole
/// numbers on, the value and both ends are rounded (half to even) before clamping.
/// Listeners of onValueChanged run whenever the stored value changes, by any of these.
///
/// Fill: the fill rectangle's anchors span the filled part of its parent (for Filled images the
/// fill amount is set instead); a handle rectangle is anchored at the value's point. Pressing
/// or dragging sets the value from where the pointer is along the slider. A change of the value
/// sets a filled image's amount at once; the rectangles are placed when something next reads or
/// lays out the interface (see DeferredPlacement), or at once when onValueChanged has listeners,
/// which may look at them. A change of the range, direction, fill or handle places them at once.
class Slider final : public Selectable, private DeferredPlacement {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float MinValue() const { return minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const { return value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// 0..1 between minimum and maximum (0 when they are equal or reversed).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);
    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(Vec2 pixel) override;
    void OnPointerDrag(Vec2 pixel) override;

protected:
    void OnDestroy() override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    /// Shows the value now: the fill amount and the rectangles.
    void UpdateVisuals();
    /// Sets a filled image's amount and works out where the rectangles go (kept in `pending`).
    void WorkOutVisuals();
    void PlaceDeferred() override;
    /// Places the rectangles worked out last; with `skipDying`, not those being destroyed.
    void PlaceRects(bool skipDying);
    void SetFromPointer(Vec2 pixel);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    /// The fill's image, once found (an image added later is found then; one destroyed reads null).
    Ref<Image> fillImage;
    /// The anchors the last change worked out, for the rectangles it moves.
    struct PendingAnchors {
        bool fill = false;
        bool handle = false;
        Vec2 fillMin, fillMax, handleMin, handleMax;
    };
    PendingAnchors pending;
};

}  // namespace engine
