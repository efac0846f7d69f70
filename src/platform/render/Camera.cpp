/*
 * Registers enabled cameras with the world's RenderState and converts points between world space,
 * viewport and screen pixels. Going out, a world point is moved into the camera's frame, divided
 * by depth and the tangent of half the field of view, then scaled to pixels. Coming back, the same
 * factors are multiplied in again, giving either a point at a chosen depth or a ray. Both ways
 * share Aspect() and the screen size, so they must change together to remain inverses.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/render/RenderState.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
// Depth used for points exactly on the camera plane, so projections stay finite.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    return world ? Main(*world) : nullptr;
}

Camera* Camera::Main(World& world) {
    for (Camera* c : RenderState::Of(world).Cameras())
        if (c->GetGameObject().CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

void Camera::OnEnable() { RenderState::Of(GetWorld()).AddCamera(this); }

void Camera::OnDisable() {
    // The render state may be absent here, in which case there is no list to leave.
    if (auto* state = GetWorld().FindSystem<RenderState>()) state->RemoveCamera(this);
}

void Camera::SetFieldOfView(float degrees) {
    if (std::isnan(degrees)) return;
    fieldOfView = Clamp(degrees, 0.00001f, 179.0f);
}

float Camera::Aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

void Camera::SetNearClipPlane(float distance) {
    // std::max would pass a NaN first argument through, so it is turned away before it reaches the
    // planes.
    if (std::isnan(distance)) return;
    nearClip = std::max(distance, 0.01f);
    // Pushes the far plane out when the near one reaches it: near 2000 with far 1000 makes far
    // about 2000.01.
    if (farClip <= nearClip) farClip = nearClip + 0.01f;
}

void Camera::SetFarClipPlane(float distance) {
    if (std::isnan(distance)) return;
    farClip = std::max(distance, nearClip + 0.01f);
}

int Camera::PixelWidth() const { return RenderState::Of(GetWorld()).ScreenWidth(); }
int Camera::PixelHeight() const { return RenderState::Of(GetWorld()).ScreenHeight(); }

Vec3 Camera::CameraToViewport(Vec3 local) const {
    float depth = local.z;
    // Only the divisor is kept away from zero, with its sign preserved; the returned z is still
    // the true depth.
    if (std::fabs(depth) < kMinDepth) depth = depth < 0.0f ? -kMinDepth : kMinDepth;
    float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    // With a 90 degree field of view and aspect 2, local (2, 0, 2) gives ndcX 2 / (2 * 1 * 2) =
    // 0.5, so viewport x is 0.75 and y 0.5.
    float ndcX = local.x / (depth * tanHalf * Aspect());
    float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    // Only rotation and position are undone, so the camera node's scale doesn't affect the
    // projection.
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    return CameraToViewport(local);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    // Offsets grow with depth, so z = 0 yields the camera's own position whatever the pixel.
    Vec3 local{ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    // Through the point at depth 1, started on the near plane.
    Vec3 local{ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f};
    const Transform& t = GetTransform();
    Quat r = t.Rotation();
    // The origin uses the vector before normalizing: its z is 1, so multiplying by nearClip lands
    // exactly on the near plane, even off centre.
    return {t.Position() + r * (local * nearClip), (r * local).Normalized()};
}

}  // namespace engine
