#pragma once

#include "platform/physics/Collider.h"

namespace engine {

/// A capsule along one of its object's local axes (`Direction()`: 0 x, 1 y — the default — 2 z):
/// `Height()` end to end (2 by default, never less than the diameter) and `Radius()` (0.5).
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleCollider(float capsuleRadius, float capsuleHeight, int axis = 1) : CapsuleCollider() {
        radius = capsuleRadius;
        height = capsuleHeight;
        SetDirection(axis);
    }

    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }
    float Height() const { return height; }
    void SetHeight(float value) {
        height = value;
        ShapeChanged();
    }
    int Direction() const { return direction; }
    /// 0, 1 or 2; anything else is logged and ignored.
    void SetDirection(int axis);
};

}  // namespace engine
