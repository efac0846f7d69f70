#include "platform/physics/WheelCollider.h"

#include <cassert>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine {

Collider* WheelHit::GetCollider() const { return collider.Get(); }

WheelCollider::~WheelCollider() { assert(index < 0 && "a wheel leaves its physics world when disabled"); }

void WheelCollider::OnEnable() {
    physics = &PhysicsWorld::Of(GetWorld());
    physics->Impl().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (physics && index >= 0) physics->Impl().RemoveWheel(*this);
    physics = nullptr;
}

void WheelCollider::SetRadius(float value) {
    if (!(value > 0.0f)) {
        Log::Error("wheel '" + Name() + "': radius must be above 0, not " + std::to_string(value));
        return;
    }
    radius = value;
}

void WheelCollider::SetSuspensionDistance(float value) {
    if (!(value >= 0.0f)) {
        Log::Error("wheel '" + Name() + "': suspension distance must be 0 or more, not " + std::to_string(value));
        return;
    }
    suspensionDistance = value;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded) return false;
    hit = groundHit;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    if (poseValid) {
        position = posePosition;
        rotation = poseTurn * Quat::AngleAxis(spinDegrees, Vec3::Right());
        return;
    }
    const Transform& t = GetTransform();
    position = t.TransformPoint(center);
    rotation = t.Rotation() * Quat::AngleAxis(spinDegrees, Vec3::Right());
}

float WheelCollider::Rpm() const { return spinRate * 60.0f / (2.0f * kPi); }

Rigidbody* WheelCollider::AttachedRigidbody() const { return body.Get(); }

namespace detail {

void PhysicsImpl::AddWheel(WheelCollider& w) {
    assert(w.index < 0 && "a wheel is added once");
    BodyProxy* b = ResolveBody(w.GetTransform());
    w.index = static_cast<int>(wheels.size());
    wheels.push_back({&w, b});
    w.body = b ? b->rb : nullptr;
    UpdateWheel(w, b, 0.0f);  // a pose and a ground test at once, before the first step
}

void PhysicsImpl::RemoveWheel(WheelCollider& w) {
    size_t i = static_cast<size_t>(w.index);
    assert(i < wheels.size() && wheels[i].wheel == &w);
    wheels[i] = wheels.back();
    wheels[i].wheel->index = static_cast<int>(i);
    wheels.pop_back();
    w.index = -1;
    w.body = nullptr;
    w.grounded = false;
    w.poseValid = false;
    w.mountTop = nullptr;
}

namespace {

/// The first step of t.TransformPoint(local) and t.Rotation(): the node's own placement.
void StartAt(const Transform& t, Vec3 local, Vec3& point, Quat& rotation) {
    point = t.LocalPosition() + t.LocalRotation() * Scale(t.LocalScale(), local);
    rotation = t.LocalRotation();
}

/// The following steps of the two, from node `from` up to `top` (excluded; null: past the root),
/// with the same arithmetic in the same order.
void CarryUp(const Transform* from, const Transform* top, Vec3& point, Quat& rotation) {
    for (const Transform* n = from; n != top; n = n->Parent()) {
        const Quat r = n->LocalRotation();
        point = n->LocalPosition() + r * Scale(n->LocalScale(), point);
        rotation = r * rotation;
    }
}

}  // namespace

void PhysicsImpl::UpdateWheels(float dt) {
    for (WheelEntry& e : wheels) {
        WheelCollider& w = *e.wheel;
        const Transform* top = e.body ? &e.body->rb->GetTransform() : nullptr;
        // A wheel moved under another body follows that one (with its mount cached, nothing
        // between it and its body changed, so it is still below it).
        if (e.body && !MountCached(w, top) && !w.GetTransform().IsChildOf(*top)) {
            e.body = ResolveBody(w.GetTransform());
            w.body = e.body ? e.body->rb : nullptr;
        }
        UpdateWheel(w, e.body, dt);
    }
}

bool PhysicsImpl::MountCached(const WheelCollider& w, const Transform* top) {
    return top && w.mountTop == top && !w.GetTransform().ChangedBelow(*top, w.mountStamp);
}

void PhysicsImpl::WheelMount(WheelCollider& w, const BodyProxy* body, Vec3& point, Quat& rotation) {
    const Transform& t = w.GetTransform();
    const Transform* top = body ? &body->rb->GetTransform() : nullptr;
    if (!top || top == &t) {
        StartAt(t, w.center, point, rotation);
        CarryUp(t.Parent(), nullptr, point, rotation);
        return;
    }
    // The body's node moves every step, the nodes between it and the wheel seldom: their part of
    // the walk is kept until one of them changes.
    if (!MountCached(w, top)) {
        StartAt(t, w.center, w.mountPoint, w.mountRotation);
        CarryUp(t.Parent(), top, w.mountPoint, w.mountRotation);
        w.mountTop = top;
        w.mountStamp = Transform::LatestStamp();
    }
    point = w.mountPoint;
    rotation = w.mountRotation;
    CarryUp(top, nullptr, point, rotation);
}

void PhysicsImpl::UpdateWheel(WheelCollider& w, BodyProxy* body, float dt) {
    Vec3 mount;
    Quat rotation;
    WheelMount(w, body, mount, rotation);
    bool hit = false;
    float travel = w.suspensionDistance;
    float forward = 0.0f;
    if (body) {
        RayQuery q;
        q.origin = mount;
        q.direction = body->rotation * Vec3::Down();
        q.maxDistance = w.suspensionDistance + w.radius;
        q.layerMask = CollisionMask(w.GetGameObject().Layer());
        q.hitTriggers = false;
        q.exclude = body;
        hit = CastRay(q);
        if (hit) {
            travel = Clamp(q.distance - w.radius, 0.0f, w.suspensionDistance);
            w.groundHit.point = q.origin + q.direction * q.distance;
            w.groundHit.normal = q.normal;
            w.groundHit.distance = q.distance;
            w.groundHit.collider = q.hit->collider;
        }
        forward = Dot(FromBt(body->body.getLinearVelocity()), rotation * Vec3::Forward());
        w.posePosition = mount + q.direction * travel;
    } else {
        w.posePosition = mount;
    }
    w.grounded = hit;
    if (hit) w.spinRate = forward / w.radius;
    if (w.brakeTorque > 0.0f && (!hit || std::fabs(forward) < 1.0f)) w.spinRate = 0.0f;
    w.spinDegrees = WrapDegrees360(w.spinDegrees + w.spinRate * dt * kRadToDeg);
    w.poseTurn = rotation;  // the spin is added when the pose is asked for
    w.poseValid = true;
}

}  // namespace detail
}  // namespace engine
