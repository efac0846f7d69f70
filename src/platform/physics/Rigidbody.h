#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;

namespace detail {
class PhysicsImpl;
struct BodyProxy;
}  // namespace detail

/// Which motions of a body are locked. Positions lock along the world axes; rotations lock about
/// the body's own axes (with no yaw, as every racer has, those are the world axes too).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bits)) != 0;
}

/// A simulated body. Its colliders are those on its object and on the children below it that
/// have no nearer body. Its pose is its Transform's: moving the transform moves the body at the
/// next physics step (keeping its velocity), and each physics step writes the simulated pose back.
///
/// Each physics step, for a dynamic body that is awake, in this order: gravity (−9.81 on y unless
/// switched off) is added to the velocity; then drag: v ← v · max(0, 1 − drag · dt), and the
/// same for the angular velocity with the angular drag; then the locked components are removed
/// and the angular speed is capped; then the solver and the integration of the pose.
///
/// A kinematic body is moved only by its transform; it is not moved by gravity or collisions, it
/// pushes dynamic bodies and it reports triggers. A velocity written to it is kept and not used;
/// becoming dynamic again resumes the simulation from that stored velocity.
///
/// Writing the velocity, the angular velocity or the transform wakes a sleeping body. A body
/// falls asleep after resting about two seconds.
///
/// Its centre of mass is its object's origin, or, with a single solid collider, that collider's
/// centre; its inertia comes from its colliders' shapes (a unit cube's without any). No
/// gyroscopic torque: a free body keeps the angular velocity it was given.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float Mass() const { return mass; }
    /// Kilograms; values below 1e-7 are raised to it.
    void SetMass(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    float Drag() const { return drag; }
    /// Per second, 0 or more.
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    /// Per second, 0 or more (0.05 by default).
    void SetAngularDrag(float value);
    /// Radians per second (7 by default).
    float MaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float value);
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    RigidbodyConstraints Constraints() const { return constraints; }
    /// Keeps the current pose; the locked components stop from the next physics step on.
    void SetConstraints(RigidbodyConstraints value);

    /// World units per second.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 value);
    /// Radians per second about the world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 value);

    void WakeUp();
    bool IsSleeping() const;

    /// The body's pose as the last physics step left it (its Transform's, unless moved since).
    Vec3 Position() const;
    Quat Rotation() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsImpl;
    friend struct detail::BodyProxy;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    bool kinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Kept here while the body is not in a physics world (and for a kinematic body's velocity).
    Vec3 velocity;
    Vec3 angularVelocity;
    PhysicsWorld* physics = nullptr;
    detail::BodyProxy* proxy = nullptr;
};

}  // namespace engine
