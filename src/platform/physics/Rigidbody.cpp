#include "platform/physics/Rigidbody.h"

#include <cassert>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) would put a slowly rolling body to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kMinMass = 1e-7f;

float NonNegative(const Rigidbody& rb, const char* what, float value) {
    if (value >= 0.0f) return value;
    Log::Error("rigid body '" + rb.Name() + "': " + what + " must be 0 or more, not " + std::to_string(value));
    return 0.0f;
}

}  // namespace

// Rigidbody -----------------------------------------------------------------------------------

Rigidbody::~Rigidbody() { assert(!proxy && "a body leaves its physics world when disabled"); }

void Rigidbody::OnEnable() {
    physics = &PhysicsWorld::Of(GetWorld());
    physics->Impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics && proxy) physics->Impl().RemoveBody(*this);
    physics = nullptr;
}

void Rigidbody::SetMass(float value) {
    if (!(value >= kMinMass)) {
        if (!(value > 0.0f)) Log::Error("rigid body '" + Name() + "': mass must be above 0, not " + std::to_string(value));
        value = kMinMass;
    }
    mass = value;
    if (proxy) {
        proxy->owner->UpdateMassProperties(*proxy);
        WakeUp();
    }
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    WakeUp();
}

void Rigidbody::SetDrag(float value) { drag = NonNegative(*this, "drag", value); }
void Rigidbody::SetAngularDrag(float value) { angularDrag = NonNegative(*this, "angular drag", value); }
void Rigidbody::SetMaxAngularVelocity(float value) {
    maxAngularVelocity = NonNegative(*this, "maximum angular velocity", value);
}

void Rigidbody::SetKinematic(bool value) {
    if (kinematic == value) return;
    if (proxy && value) {
        // The velocity is kept for when it turns dynamic again.
        velocity = detail::FromBt(proxy->body.getLinearVelocity());
        angularVelocity = detail::FromBt(proxy->body.getAngularVelocity());
    }
    kinematic = value;
    if (!proxy) return;
    proxy->owner->RefreshBody(*proxy);
    if (value) {
        proxy->body.setLinearVelocity(btVector3(0, 0, 0));
        proxy->body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        proxy->body.setLinearVelocity(detail::ToBt(velocity));
        proxy->body.setAngularVelocity(detail::ToBt(angularVelocity));
        proxy->body.activate(true);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints = value;
    if (proxy) proxy->owner->UpdateMassProperties(*proxy);
}

Vec3 Rigidbody::Velocity() const {
    if (!proxy || kinematic) return velocity;
    return detail::FromBt(proxy->body.getLinearVelocity());
}

void Rigidbody::SetVelocity(Vec3 value) {
    if (!proxy || kinematic) {
        velocity = value;
        return;
    }
    proxy->body.setLinearVelocity(detail::ToBt(value));
    proxy->body.activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
    if (!proxy || kinematic) return angularVelocity;
    return detail::FromBt(proxy->body.getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vec3 value) {
    if (!proxy || kinematic) {
        angularVelocity = value;
        return;
    }
    proxy->body.setAngularVelocity(detail::ToBt(value));
    proxy->body.activate(true);
}

void Rigidbody::WakeUp() {
    if (proxy && !kinematic) proxy->body.activate(true);
}

bool Rigidbody::IsSleeping() const {
    return proxy && !kinematic && proxy->body.getActivationState() == ISLAND_SLEEPING;
}

Vec3 Rigidbody::Position() const { return proxy ? proxy->position : GetTransform().Position(); }
Quat Rigidbody::Rotation() const { return proxy ? proxy->rotation : GetTransform().Rotation(); }

namespace detail {

// Bodies --------------------------------------------------------------------------------------

BodyProxy::BodyProxy(Rigidbody& r, PhysicsImpl& w)
    : rb(&r), owner(&w), body(btRigidBody::btRigidBodyConstructionInfo(r.mass, nullptr, &compound, btVector3(1, 1, 1))) {}

void PhysicsImpl::UpdateMassProperties(BodyProxy& b) {
    const Rigidbody& r = *b.rb;
    if (r.kinematic) {
        b.body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(1, 1, 1);
        if (!b.usesCompound)
            b.solids[0]->shape.Get()->calculateLocalInertia(r.mass, inertia);
        else if (b.compound.getNumChildShapes() > 0)
            b.compound.calculateLocalInertia(r.mass, inertia);
        else
            inertia *= r.mass / 6.0f;  // a unit cube's
        // A rotation lock about a body axis is an infinite moment of inertia about it, so the
        // solver's impulses cannot turn it there either.
        if (HasAny(r.constraints, RigidbodyConstraints::FreezeRotationX)) inertia.setX(0);
        if (HasAny(r.constraints, RigidbodyConstraints::FreezeRotationY)) inertia.setY(0);
        if (HasAny(r.constraints, RigidbodyConstraints::FreezeRotationZ)) inertia.setZ(0);
        b.body.setMassProps(r.mass, inertia);
    }
    b.body.updateInertiaTensor();
    // Position locks are along world axes: Bullet's linear factor.
    b.body.setLinearFactor(btVector3(HasAny(r.constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                     HasAny(r.constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                     HasAny(r.constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
}

void PhysicsImpl::RefreshBody(BodyProxy& b) {
    if (b.removing) return;
    // Out of the world and back in: the way to change a body's kind, and to redo its pairs
    // after its colliders or layers changed.
    if (b.inWorld) dynamics.removeRigidBody(&b.body);
    const Rigidbody& r = *b.rb;
    b.filter.body = &b;
    b.filter.collider = nullptr;
    b.filter.layers = 0;
    b.filter.collidesWith = 0;
    for (const ColliderProxy* c : b.solids) {
        b.filter.layers |= LayerBit(c->layer);
        b.filter.collidesWith |= CollisionMask(c->layer);
    }
    b.filter.trigger = false;
    b.filter.dynamic = !r.kinematic;
    for (ColliderProxy* t : b.triggers) t->filter.dynamic = !r.kinematic;

    b.usesCompound = b.solids.size() != 1;
    if (b.usesCompound) {
        b.offset.setIdentity();
        b.body.setCollisionShape(&b.compound);
    } else {
        const WorldShape& local = b.solids[0]->local;
        b.offset = ToBt(local.center, local.rotation);
        b.body.setCollisionShape(b.solids[0]->shape.Get());
    }
    PlaceBody(b, false);

    int flags = b.body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (r.kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body.setCollisionFlags(flags);
    UpdateMassProperties(b);
    // setMassProps marks a massless body static; a kinematic body is not.
    b.body.setCollisionFlags(b.body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    if (r.kinematic) {
        b.body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body.forceActivationState(ACTIVE_TAG);
        b.body.setDeactivationTime(0);
    }
    dynamics.addRigidBody(&b.body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
}

void PhysicsImpl::PlaceBody(BodyProxy& b, bool keepPreviousForKinematic) {
    btTransform x = ToBt(b.position, b.rotation) * b.offset;
    b.body.setWorldTransform(x);
    // A kinematic body keeps its previous pose as the interpolation one, from which Bullet
    // derives the velocity with which it pushes.
    if (!(keepPreviousForKinematic && b.rb->kinematic)) b.body.setInterpolationWorldTransform(x);
}

void PhysicsImpl::ResortBodies() {
    // Insertion sort: stable, and no allocation.
    for (size_t i = 1; i < bodies.size(); ++i)
        for (size_t j = i; j > 0 && bodies[j - 1]->depth > bodies[j]->depth; --j) std::swap(bodies[j - 1], bodies[j]);
}

void PhysicsImpl::AddBody(Rigidbody& rb) {
    assert(!rb.proxy && "a body is added once");
    auto* b = new BodyProxy(rb, *this);
    rb.proxy = b;
    const Transform& t = rb.GetTransform();
    b->position = t.Position();
    b->rotation = t.Rotation();
    b->body.setUserPointer(&b->filter);
    b->body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    b->body.setDamping(0, 0);  // drag is ours (Rigidbody.h)
    // No gyroscopic torque: a free body keeps the angular velocity it was given, and a body
    // with a locked axis (an infinite moment of inertia there) stays well defined.
    b->body.setFlags(b->body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    b->depth = TransformDepth(t);
    bodies.push_back(b);
    ResortBodies();
    RefreshBody(*b);
    if (!rb.kinematic) {
        b->body.setLinearVelocity(ToBt(rb.velocity));
        b->body.setAngularVelocity(ToBt(rb.angularVelocity));
    }
    ReattachAll();  // colliders and wheels below it now move with it
}

void PhysicsImpl::RemoveBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy;
    assert(b && b->owner == this);
    if (!rb.kinematic) {
        rb.velocity = FromBt(b->body.getLinearVelocity());
        rb.angularVelocity = FromBt(b->body.getAngularVelocity());
    }
    std::erase(bodies, b);
    if (b->inWorld) dynamics.removeRigidBody(&b->body);
    b->inWorld = false;
    b->removing = true;
    // Its colliders go to the next body up, or become static.
    std::vector<ColliderProxy*> moving = b->solids;
    moving.insert(moving.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderProxy* p : moving) {
        Unplace(*p);
        Place(*p, ResolveBody(p->collider->GetTransform()));
    }
    for (WheelEntry& w : wheels)
        if (w.body == b) {
            w.body = ResolveBody(w.wheel->GetTransform());
            w.wheel->body = w.body ? w.body->rb : nullptr;
        }
    delete b;
    rb.proxy = nullptr;
}

}  // namespace detail
}  // namespace engine
