#pragma once

#include "platform/math/Vector.h"
#include "platform/physics/Geometry.h"
#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
class PhysicsImpl;
struct ColliderProxy;
}  // namespace detail

/// A volume of a scene object that takes part in physics: solid (it collides) or a trigger (it
/// only reports overlaps). Its layer and tag are its object's.
///
/// - It belongs to the nearest live Rigidbody on its own object or up the hierarchy, and moves
///   with it; without one it is static (it never moves by physics, and moving its transform moves
///   it, from the next physics step on).
/// - Two static colliders never report anything to each other; a pair reports only when at least
///   one side has a body. Layers whose collision is switched off (Physics::IgnoreLayerCollision)
///   neither collide nor report.
/// - It takes part while it is enabled and its object active; disabling it, deactivating its
///   object or destroying it while it overlaps a trigger sends no exit (a later overlap is a new
///   enter).
/// - Friction and bounciness of two touching colliders combine as the lower friction and the
///   higher bounciness: a velocity-driven racer wants friction 0 on its own collider.
/// - Size, centre and scale follow the object's lossy scale (the product of the local scales).
class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape Shape() const { return shape; }
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    /// Offset of the shape's centre in the object's local frame (scaled with it).
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    /// Friction coefficient, 0 or more (0.6 by default).
    float Friction() const { return friction; }
    void SetFriction(float value);
    /// Bounciness, 0 (none, the default) to 1 (keeps all its speed).
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);

    /// The body this collider moves with; null for a static collider or one that is not live.
    Rigidbody* AttachedRigidbody() const;

protected:
    explicit Collider(ColliderShape kind) : shape(kind) {}
    void OnEnable() override;
    void OnDisable() override;
    /// Called by the concrete colliders after their dimensions changed.
    void ShapeChanged();

    // Dimensions in the object's local units; each concrete collider uses its own.
    Vec3 size = Vec3::One();  // box
    float radius = 0.5f;      // sphere, capsule
    float height = 2.0f;      // capsule, end to end
    int direction = 1;        // capsule axis: 0 x, 1 y, 2 z

private:
    friend class detail::PhysicsImpl;

    ColliderShape shape;
    bool trigger = false;
    Vec3 center;
    float friction = 0.6f;
    float bounciness = 0.0f;
    PhysicsWorld* physics = nullptr;
    detail::ColliderProxy* proxy = nullptr;
};

}  // namespace engine
