#pragma once

#include "platform/physics/Collider.h"

namespace engine {

/// A box, `Size()` long on each of its object's local axes (1 × 1 × 1 by default), centred on
/// `Center()`.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    explicit BoxCollider(Vec3 boxSize, Vec3 boxCenter = Vec3::Zero(), bool isTrigger = false) : BoxCollider() {
        size = boxSize;
        SetCenter(boxCenter);
        SetTrigger(isTrigger);
    }

    Vec3 Size() const { return size; }
    /// Negative components count as their absolute value.
    void SetSize(Vec3 value) {
        size = value;
        ShapeChanged();
    }
};

}  // namespace engine
