/*
 * Fades this object while one of its mesh parts hides the racer from the camera. Each draw
 * notification compares the parts' screen rectangles with the racer's position, picks a goal
 * opacity and moves the shared fade one step toward it. The object listens for drawing from enable
 * to disable, and disabling puts the opacity back to 1.
 */
#include "race/OccluderFade.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

bool OccluderFade::Covers(const engine::Camera& camera, const engine::Bounds& part, engine::Vec3 point) {
    const engine::Vec3 at = camera.WorldToViewportPoint(point);
    if (at.z <= 0.0f) return false;
    const engine::Vec3 lo = part.Min(), hi = part.Max();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, nearest = 1e9f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 (binary 101) takes hi.x, lo.y, hi.z.
        const engine::Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        const engine::Vec3 v = camera.WorldToViewportPoint(corner);
        if (v.z <= 0.0f) return false;  // reaching behind the lens: not in front of the racer
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        nearest = std::min(nearest, v.z);
    }
    // Tests the rectangle around the projected corners, so a slanted part can count as covering a
    // point just outside its outline.
    return nearest < at.z && at.x >= minX && at.x <= maxX && at.y >= minY && at.y <= maxY;
}

bool OccluderFade::CoversTarget(const engine::Camera& view, engine::Vec3 point) const {
    parts.clear();
    GetGameObject().CollectInChildren(parts, false);
    for (const engine::MeshRenderer* r : parts) {
        if ((r->GetTransform().Position() - point).Length() > kReach) continue;
        if (Covers(view, r->WorldBounds(), point)) return true;
    }
    return false;
}

void OccluderFade::OnEnable() { engine::RenderState::Of(GetWorld()).AddDrawListener(this); }

void OccluderFade::OnWillDraw() {
    const engine::Transform* racer = target.Get();
    const engine::Camera* view = camera.Get();
    if (!view) view = engine::Camera::Main();
    if (!racer || !view) return;
    const engine::Vec3 point = racer->Position();
    const bool near = (GetTransform().Position() - point).Length() <= kReach * 2;
    const float goal = near && CoversTarget(*view, point) ? kSeeThrough : 1.0f;
    // At a 0.1 s frame the step is 0.7 * 0.1 / 0.2 = 0.35, so two frames make the whole change;
    // the clamp below stops at the goal.
    const float step = (1.0f - kSeeThrough) * engine::Time::UnscaledFrameTime() / kEaseSeconds;
    const float now = fade.Opacity();
    fade.Set(GetGameObject(), goal < now ? std::max(goal, now - step) : std::min(goal, now + step));
}

void OccluderFade::OnDisable() {
    engine::RenderState::Of(GetWorld()).RemoveDrawListener(this);
    fade.Set(GetGameObject(), 1.0f);
}
