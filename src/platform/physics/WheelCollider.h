#pragma once

#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

namespace detail {
class PhysicsImpl;
}

/// Where a wheel touches the ground.
struct WheelHit {
    Vec3 point;
    Vec3 normal;
    /// Along the suspension ray, from the wheel's mount point.
    float distance = 0.0f;
    Ref<Collider> collider;

    Collider* GetCollider() const;
};

/// A ray-cast wheel of the nearest live Rigidbody up the hierarchy. Each physics step, after the
/// bodies moved, it casts one ray from its mount point (its object's position plus `Center()`)
/// along the body's −up, `SuspensionDistance() + Radius()` long. The ray ignores trigger volumes,
/// the colliders of its own body and layers whose collision with the wheel's layer is off.
///
/// It senses only: it applies no spring or driving force. The body is held at ride height by
/// its own collider, which the vehicle's content shapes to reach down to where the wheels touch.
///
/// - Grounded: the ray hit something.
/// - Pose: the wheel's centre sits on the suspension, mount − up · clamp(hit distance − radius, 0,
///   suspension distance), fully extended without a hit; its rotation is its object's world
///   rotation turned about the local x axis (the axle) by the spin angle.
/// - Spin: on the ground it turns with the body's forward speed / radius; in the air it keeps its
///   rate. While the brake torque is above 0 and the forward speed is below 1 (or in the air), the
///   brake holds it still.
class WheelCollider final : public Component {
public:
    WheelCollider() = default;
    ~WheelCollider() override;

    float Radius() const { return radius; }
    /// World units, above 0.
    void SetRadius(float value);
    float SuspensionDistance() const { return suspensionDistance; }
    /// World units, 0 or more (0.3 by default).
    void SetSuspensionDistance(float value);
    /// Mount point offset in the object's local frame.
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) {
        center = value;
        mountTop = nullptr;
    }
    /// N·m, 0 or more; negative values count as 0.
    float BrakeTorque() const { return brakeTorque; }
    void SetBrakeTorque(float value) { brakeTorque = value > 0.0f ? value : 0.0f; }

    bool IsGrounded() const { return grounded; }
    /// The closest ground contact of the last physics step. Without one, returns false and
    /// leaves `hit` unchanged.
    bool GetGroundHit(WheelHit& hit) const;
    /// The wheel's world position and rotation as the last physics step left them.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    /// Revolutions per minute about the axle (positive when rolling forward).
    float Rpm() const;
    Rigidbody* AttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsImpl;

    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    Vec3 center;
    float brakeTorque = 0.0f;

    // Written by the physics step.
    bool grounded = false;
    WheelHit groundHit;
    Vec3 posePosition;
    Quat poseTurn;  // the wheel's object's world rotation, before the spin
    float spinDegrees = 0.0f;
    float spinRate = 0.0f;  // radians per second
    bool poseValid = false;
    PhysicsWorld* physics = nullptr;
    Ref<Rigidbody> body;
    int index = -1;
    // The mount point and rotation carried up to just below `mountTop` (the body's node), as the
    // nodes in between stood at stamp `mountStamp`: only the body's own node moves every step.
    const Transform* mountTop = nullptr;
    uint64_t mountStamp = 0;
    Vec3 mountPoint;
    Quat mountRotation;
};

}  // namespace engine
