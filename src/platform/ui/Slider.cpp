/*
 * Holds a number between two ends and shows it as a fill amount or as anchors for the fill and
 * handle rectangles. New values, from callers or the pointer, pass through Set, which clamps them
 * and stops if nothing changed. WorkOutVisuals then leaves the anchors in `pending`, and
 * PlaceRects applies them later. Changes of range, direction or rectangles go through
 * UpdateVisuals, which applies them at once.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
bool Horizontal(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

// Rounding comes before clamping: with whole numbers and a range of 0 to 10, 2.5 becomes 2, and
// 10.7 becomes 11 and then 10. NaN becomes the minimum.
float Slider::Clamped(float v) const {
    if (std::isnan(v)) v = minValue;
    if (wholeNumbers) v = std::nearbyint(v);
    // Upper bound first, then lower: with minimum > maximum the minimum wins.
    return std::max(std::min(v, maxValue), minValue);
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    // Also ends the recursion when a listener sets the value it was just given.
    if (next == value) return;
    value = next;
    WorkOutVisuals();
    QueuePlacement();
    if (notify && onValueChanged.ListenerCount() > 0) {
        PlaceIfQueued();
        onValueChanged.Invoke(value);
    }
}

void Slider::SetMinValue(float v) {
    if (std::isnan(v)) return;
    minValue = wholeNumbers ? std::nearbyint(v) : v;
    Set(value, true);
    // Needed even when Set changed nothing, because the value's place in the range has moved: 5 in
    // 0..10 sits at 0.5, but in -10..10 at 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) return;
    maxValue = wholeNumbers ? std::nearbyint(v) : v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    // Ends of 0.4 and 9.6 become 0 and 10. Switching the option off does not bring the fractions
    // back.
    if (on) {
        minValue = std::nearbyint(minValue);
        maxValue = std::nearbyint(maxValue);
    }
    Set(value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (!(maxValue > minValue)) return 0.0f;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    // With whole numbers the result may not read back as given: 0.34 in 0..10 gives 3.4, is stored
    // as 3 and reads as 0.3.
    SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

void Slider::SetDirection(Direction d) {
    direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    PlaceIfQueued();  // the old fill shows the last value it was given
    fillRect = rect;
    fillImage = nullptr;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    PlaceIfQueued();
    handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    WorkOutVisuals();
    // The anchors are applied on the next line, so a placement still queued would only repeat
    // them.
    DropPlacement();
    PlaceRects(false);
}

void Slider::WorkOutVisuals() {
    float t = NormalizedValue();
    bool horizontal = Horizontal(direction);
    bool reversed = Reversed(direction);
    // Cleared first, so a rectangle that was removed, or a fill whose image is now Filled, leaves
    // no old anchors to be applied.
    pending = {};
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fillImage.Get();
        // The remembered image counts only while it sits on the current fill's object; otherwise
        // it is looked up again.
        if (!image || &image->GetGameObject() != &fill->GetGameObject()) {
            image = fill->GetGameObject().GetComponent<Image>();
            fillImage = image;
        }
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(t);
        } else {
            Vec2 lo{0, 0}, hi{1, 1};
            // The references pick the axis, and the other axis keeps its full 0..1 span. At t =
            // 0.25, left to right spans x 0 to 0.25, and right to left spans x 0.75 to 1.
            float& a = horizontal ? lo.x : lo.y;
            float& b = horizontal ? hi.x : hi.y;
            if (reversed)
                a = 1.0f - t;
            else
                b = t;
            pending.fill = true;
            pending.fillMin = lo;
            pending.fillMax = hi;
        }
    }
    if (handleRect.Get()) {
        float p = reversed ? 1.0f - t : t;
        pending.handle = true;
        pending.handleMin = horizontal ? Vec2{p, 0} : Vec2{0, p};
        pending.handleMax = horizontal ? Vec2{p, 1} : Vec2{1, p};
    }
}

void Slider::PlaceDeferred() { PlaceRects(false); }

void Slider::PlaceRects(bool skipDying) {
    // The fill and the handle hang from the same rectangles: their sizes are worked out once.
    RectTransform::LayoutPass pass;
    // The references are read at placing time, which may be well after the anchors were worked
    // out, so each may be null by then.
    auto place = [skipDying](RectTransform* rect, Vec2 min, Vec2 max) {
        if (rect && !(skipDying && rect->GetGameObject().IsDestroyRequested())) rect->SetAnchors(min, max);
    };
    if (pending.fill) place(fillRect.Get(), pending.fillMin, pending.fillMax);
    if (pending.handle) place(handleRect.Get(), pending.handleMin, pending.handleMax);
}

void Slider::OnDestroy() {
    // A fill that outlives its slider shows the last value it was given.
    if (!PlacementQueued()) return;
    DropPlacement();
    PlaceRects(true);
}

void Slider::SetFromPointer(Vec2 pixel) {
    if (!CanTakePress()) return;
    // Along the fill's parent when there is one (the fill area), else the slider itself.
    const RectTransform* area = nullptr;
    if (RectTransform* fill = fillRect.Get()) area = fill->ParentRect();
    if (!area) area = GetRectTransform();
    if (!area) return;
    auto c = area->WorldCorners();  // lower left, upper left, upper right, lower right
    Vec3 origin = c[0];
    Vec3 axis = Horizontal(direction) ? c[3] - c[0] : c[1] - c[0];
    float len2 = axis.x * axis.x + axis.y * axis.y;
    if (len2 <= 0.0f) return;
    // Projects the pointer onto the axis, so a rotated slider works too. For an area from x 100 to
    // 300 and a pointer at 150, this is 50 * 200 / 40000 = 0.25; a reversed slider takes 0.75.
    float t = ((pixel.x - origin.x) * axis.x + (pixel.y - origin.y) * axis.y) / len2;
    t = Clamp01(t);
    SetNormalizedValue(Reversed(direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(Vec2 pixel) { SetFromPointer(pixel); }
void Slider::OnPointerDrag(Vec2 pixel) { SetFromPointer(pixel); }

}  // namespace engine
