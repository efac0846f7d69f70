#pragma once

#include "platform/physics/Collider.h"

namespace engine {

/// A sphere of `Radius()` (0.5 by default) around `Center()`; a non-uniform scale uses its largest
/// component.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    explicit SphereCollider(float sphereRadius, Vec3 sphereCenter = Vec3::Zero(), bool isTrigger = false)
        : SphereCollider() {
        radius = sphereRadius;
        SetCenter(sphereCenter);
        SetTrigger(isTrigger);
    }

    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }
};

}  // namespace engine
