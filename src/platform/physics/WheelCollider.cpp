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
        rotation = poseRotation;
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
}

void PhysicsImpl::UpdateWheels(float dt) {
    for (WheelEntry& e : wheels) {
        // A wheel moved under another body follows that one.
        if (e.body && !e.wheel->GetTransform().IsChildOf(e.body->rb->GetTransform())) {
            e.body = ResolveBody(e.wheel->GetTransform());
            e.wheel->body = e.body ? e.body->rb : nullptr;
        }
        UpdateWheel(*e.wheel, e.body, dt);
    }
}

namespace {

/// t.TransformPoint(local) and t.Rotation() in one walk up the parents, with the same
/// arithmetic in the same order as the two.
void WorldPointAndRotation(const Transform& t, Vec3 local, Vec3& point, Quat& rotation) {
    Vec3 p = t.LocalPosition() + t.LocalRotation() * Scale(t.LocalScale(), local);
    Quat q = t.LocalRotation();
    for (const Transform* n = t.Parent(); n; n = n->Parent()) {
        const Quat r = n->LocalRotation();
        p = n->LocalPosition() + r * Scale(n->LocalScale(), p);
        q = r * q;
    }
    point = p;
    rotation = q;
}

}  // namespace

void PhysicsImpl::UpdateWheel(WheelCollider& w, BodyProxy* body, float dt) {
    const Transform& t = w.GetTransform();
    Vec3 mount;
    Quat rotation;
    WorldPointAndRotation(t, w.center, mount, rotation);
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
    w.poseRotation = rotation * Quat::AngleAxis(w.spinDegrees, Vec3::Right());
    w.poseValid = true;
}

}  // namespace detail
}  // namespace engine
