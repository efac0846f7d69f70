/*
 * Fades a racer by its height in the camera's view, worked out just before a draw and undone when
 * the component is disabled.
 */
#include "race/NearViewFade.h"

#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

float NearViewFade::VisibilityAt(engine::Vec3 viewport) {
    if (viewport.z <= 0.0f) return 0.0f;
    // Halfway up the band, y = 0.29 gives t = 0.5 and visibility 0.5; at y = 0.265, t is 0.25 and
    // visibility about 0.16.
    const float t = engine::Clamp01((viewport.y - kGoneBelow) / (kShownAbove - kGoneBelow));
    return t * t * (3.0f - 2.0f * t);
}

void NearViewFade::OnEnable() { engine::RenderState::Of(GetWorld()).AddDrawListener(this); }

void NearViewFade::Apply() {
    const engine::Camera* view = camera.Get();
    if (!view) view = engine::Camera::Main();
    if (!view) return;
    fade.Set(GetGameObject(), VisibilityAt(view->WorldToViewportPoint(GetTransform().Position())));
}

void NearViewFade::OnWillDraw() {
    Apply();
    fade.FadeNewParts(GetGameObject());
}

void NearViewFade::OnDisable() {
    engine::RenderState::Of(GetWorld()).RemoveDrawListener(this);
    fade.Set(GetGameObject(), 1.0f);
}
