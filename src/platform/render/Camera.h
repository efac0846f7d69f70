#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Ray.h"
#include "platform/scene/Component.h"

namespace engine {

/// A perspective camera drawing the whole screen, looking along its node's +z with +y up.
///
/// Screen points are in pixels with the origin at the bottom left; the top right is
/// (Screen width, Screen height). A screen point's z is the distance in world units along the
/// view axis (negative behind the camera).
class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// The first enabled camera (in enable order) on an active object tagged "MainCamera" in
    /// the current world; null when there is none.
    static Camera* Main();
    static Camera* Main(World& world);

    /// Vertical field of view in degrees, kept within [0.00001, 179].
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    /// Width / height: the screen's, unless set here.
    float Aspect() const;
    /// Values of 0 or less (and NaN) go back to following the screen.
    void SetAspect(float aspect) { aspectOverride = aspect > 0.0f ? aspect : 0.0f; }
    void ResetAspect() { aspectOverride = 0.0f; }
    float NearClipPlane() const { return nearClip; }
    /// At least 0.01; the far plane is kept beyond it.
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return farClip; }
    void SetFarClipPlane(float distance);
    Color BackgroundColor() const { return background; }
    void SetBackgroundColor(Color c) { background = c; }

    int PixelWidth() const;
    int PixelHeight() const;

    /// World point to pixels (bottom-left origin) and distance along the view axis.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// World point to 0..1 across the screen (bottom-left origin), z as above.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// Pixels plus a distance along the view axis back to a world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// The ray from the near plane through a pixel (z of the input is ignored).
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3{screen.x, screen.y, 0.0f}); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Camera-space point to viewport 0..1 (x, y) and depth.
    Vec3 CameraToViewport(Vec3 local) const;

    float fieldOfView = 60.0f;
    float aspectOverride = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color background{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace engine
