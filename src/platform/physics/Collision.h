#pragma once

#include <cstddef>
#include <span>

#include "platform/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two solid colliders touch.
struct ContactPoint {
    /// On the surfaces, halfway between them, where the moving side is after the physics step.
    Vec3 point;
    /// Unit vector from the other collider towards the one being told.
    Vec3 normal;
    /// Distance between the surfaces along the normal: negative while they interpenetrate.
    float separation = 0.0f;
};

/// What OnCollisionStay is told about one touching pair of solid colliders. Valid during the
/// callback only: the pointers and the contact list are not kept past it.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's body; null when it is static.
    Rigidbody* rigidbody = nullptr;
    /// Velocity of the side being told minus the other side's (a static side counts as still),
    /// after the physics step.
    Vec3 relativeVelocity;
    /// At least one point.
    std::span<const ContactPoint> contacts;

    size_t ContactCount() const { return contacts.size(); }
    const ContactPoint& GetContact(size_t index) const { return contacts[index]; }
    /// The other collider's object.
    GameObject& GetGameObject() const;
};

}  // namespace engine
