/*
 * Fits a root canvas to the screen and keeps it fitted. Each scaling setter stores its value and
 * calls Apply, which recomputes the scale and writes both the Transform and the rectangle.
 * Enabling registers the canvas for layout and for screen size changes, which lead back to Apply;
 * disabling undoes both.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/DeferredPlacement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

Canvas* Canvas::Create(std::string name) {
    GameObject* o = GameObject::Create(std::move(name));
    o->AddComponent<RectTransform>();
    return o->AddComponent<Canvas>();
}

void Canvas::ForceUpdateCanvases() {
    if (World* w = World::CurrentOrNull()) UiSystem::Of(*w).UpdateLayout();
}

void Canvas::SetScaleMode(ScaleMode mode) {
    scaleMode = mode;
    Apply();
}

void Canvas::SetReferenceResolution(Vec2 size) {
    // Written as a negated test so that NaN is rejected too, since every comparison with NaN is
    // false.
    if (!(size.x >= 1.0f && size.y >= 1.0f)) {
        Log::Error("canvas '" + Name() + "': a reference resolution needs both sides of at least 1");
        return;
    }
    referenceResolution = size;
    Apply();
}

void Canvas::SetMatchWidthOrHeight(float value) {
    match = std::isnan(value) ? 0.0f : Clamp01(value);
    Apply();
}

void Canvas::SetScaleFactor(float value) {
    // NaN is handled first because std::max would return it. The lower bound keeps Apply from
    // dividing by zero.
    constantScale = std::isnan(value) ? 1.0f : std::max(value, 0.01f);
    Apply();
}

void Canvas::SetSortingOrder(int value) { sortingOrder = value; }

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale;
    const RenderState& screen = RenderState::Of(GetWorld());
    // Blending logarithms makes doubling and halving cancel out: a 2160 × 1920 screen against 1080
    // × 1920 gives logs 1 and 0, so match 0.5 yields 2^0.5, about 1.41.
    float logW = std::log2(static_cast<float>(screen.ScreenWidth()) / referenceResolution.x);
    float logH = std::log2(static_cast<float>(screen.ScreenHeight()) / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * match);
}

RectTransform& Canvas::GetRectTransform() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) rect = GetGameObject().AddComponent<RectTransform>();
    return *rect;
}

void Canvas::Apply() {
    if (GetTransform().Parent()) return;  // logged when enabled; a nested canvas is not placed
    DeferredPlacement::PlaceQueued();     // its root's size below is read without a call
    RectTransform& rect = GetRectTransform();
    const RenderState& screen = RenderState::Of(GetWorld());
    float s = ScaleFactor();
    float w = static_cast<float>(screen.ScreenWidth());
    float h = static_cast<float>(screen.ScreenHeight());
    Transform& t = GetTransform();
    Vec3 centre{w * 0.5f, h * 0.5f, 0.0f};
    // Each part is written only when it differs, so a repeated Apply leaves the Transform alone.
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
    if (t.LocalRotation() != Quat::Identity()) t.SetLocalRotation(Quat::Identity());
    if (t.LocalScale() != Vec3{s, s, s}) t.SetLocalScale({s, s, s});
    rect.SetDrivenByCanvas(true);
    const Vec2 centre2{0.5f, 0.5f};
    // Dividing by the scale gives reference units: at 2160 × 3840 and scale 2 the rectangle is
    // 1080 × 1920, which the Transform's scale brings back to full pixels.
    const Vec2 size{w / s, h / s};
    // This comparison must come before the assignments below, which overwrite the old layout.
    if (rect.layout.anchorMin != centre2 || rect.layout.anchorMax != centre2 || rect.layout.sizeDelta != size)
        rect.SizesChanged();
    rect.layout.anchorMin = rect.layout.anchorMax = rect.layout.pivot = centre2;
    rect.layout.anchoredPosition = {0, 0};
    rect.layout.sizeDelta = size;
    rect.Push();
}

void Canvas::OnEnable() {
    if (GetTransform().Parent()) {
        Log::Error("canvas '" + Name() + "' must be on a root object; it is not laid out or pressed");
        return;
    }
    UiSystem::Of(GetWorld()).AddCanvas(this);
    RenderState::Of(GetWorld()).AddScreenListener(this);
    // The screen may have changed while the canvas was not listening, so it is fitted again at
    // once.
    Apply();
}

void Canvas::OnDisable() {
    // Either system may be absent here, so each is looked up and checked before use.
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->RemoveCanvas(this);
    if (auto* state = GetWorld().FindSystem<RenderState>()) state->RemoveScreenListener(this);
}

}  // namespace engine
