/*
 * Keeps each enabled collider represented in Bullet by a proxy, made on enable and deleted on
 * disable. Placing a proxy finds its body, computes its scaled shape and builds the Bullet shape
 * in the proxy's own storage. A solid with a body becomes a child of that body's compound; statics
 * and triggers get a collision object of their own. Setters store their value first, then act on
 * the proxy if there is one: a changed dimension or centre refits the shape in place, while a
 * changed trigger flag takes the proxy out and places it again.
 */
#include "platform/physics/Collider.h"

#include <cassert>
#include <cmath>
#include <new>

#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Collider ------------------------------------------------------------------------------------

Collider::~Collider() { assert(!proxy && "a collider leaves its physics world when disabled"); }

// Values set before this point were only stored; placing the collider reads them now.
void Collider::OnEnable() {
    physics = &PhysicsWorld::Of(GetWorld());
    physics->Impl().AddCollider(*this);
}

void Collider::OnDisable() {
    // The proxy test lets a disable pass when nothing was registered.
    if (physics && proxy) physics->Impl().RemoveCollider(*this);
    physics = nullptr;
}

void Collider::SetTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    // The trigger flag decides between compound child and separate object, so a refit would not be
    // enough.
    if (proxy) proxy->owner->ReplaceCollider(*proxy);
}

void Collider::SetCenter(Vec3 value) {
    center = value;
    if (proxy) proxy->owner->RefitCollider(*proxy);
}

void Collider::ShapeChanged() {
    if (proxy) proxy->owner->RefitCollider(*proxy);
}

void Collider::SetFriction(float value) {
    // Written as a negated test so that NaN is rejected too and becomes 0.
    if (!(value >= 0.0f)) {
        Log::Error("collider '" + Name() + "': friction must be 0 or more, not " + std::to_string(value));
        value = 0.0f;
    }
    friction = value;
}

void Collider::SetBounciness(float value) {
    if (!(value >= 0.0f && value <= 1.0f)) {
        Log::Error("collider '" + Name() + "': bounciness must be within 0..1, not " + std::to_string(value));
        // Only NaN differs from itself, and it becomes 0; other values go to the nearest limit, so
        // 1.5 becomes 1.
        value = Clamp01(value == value ? value : 0.0f);
    }
    bounciness = value;
}

Rigidbody* Collider::AttachedRigidbody() const { return proxy && proxy->body ? proxy->body->rb : nullptr; }

void CapsuleCollider::SetDirection(int axis) {
    // ComputeLocal uses the direction to index the scale, so a bad axis must not be stored; the
    // previous one stays.
    if (axis < 0 || axis > 2) {
        Log::Error("capsule collider '" + Name() + "': direction must be 0, 1 or 2, not " + std::to_string(axis));
        return;
    }
    direction = axis;
    ShapeChanged();
}

namespace detail {

namespace {

// Bullet's own shapes never shrink below this: a zero-sized solid would break the solver.
constexpr float kMinSolidExtent = 1e-3f;
// Bullet's usual margin, kept smaller on thin solid boxes; triggers need none (their overlaps
// and ray hits are ours, and a box keeps its full extents whatever its margin).
constexpr float kBoxMargin = 0.04f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Compares exactly, so even a tiny change leads to a rebuild. The trigger flag is not part of it,
// as that change goes through ReplaceCollider.
bool SameShape(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.center == b.center && a.rotation == b.rotation && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.halfHeight == b.halfHeight && a.axis == b.axis;
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

}  // namespace

void ShapeStorage::Destroy() {
    // The shape was constructed with placement new inside this object, so only its destructor runs
    // and no memory is freed.
    if (shape) shape->~btConvexInternalShape();
    shape = nullptr;
}

void ShapeStorage::Build(const WorldShape& s, bool trigger, void* user) {
    Destroy();
    switch (s.kind) {
        case ColliderShape::Box: {
            Vec3 h{std::max(s.halfExtents.x, kMinSolidExtent), std::max(s.halfExtents.y, kMinSolidExtent),
                   std::max(s.halfExtents.z, kMinSolidExtent)};
            auto* box = new (bytes) btBoxShape(ToBt(h));
            // The margin stays within half the thinnest half extent: 0.05 gives 0.025, and from
            // 0.08 up it is the full 0.04.
            box->setMargin(trigger ? 0.0f : std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
            shape = box;
            break;
        }
        case ColliderShape::Sphere:
            shape = new (bytes) btSphereShape(std::max(s.radius, kMinSolidExtent));
            break;
        case ColliderShape::Capsule: {
            float r = std::max(s.radius, kMinSolidExtent);
            // Bullet measures a capsule's height between the centres of its caps, which is why the
            // radius is not included.
            float h = 2.0f * s.halfHeight;
            if (s.axis == 0)
                shape = new (bytes) btCapsuleShapeX(r, h);
            else if (s.axis == 2)
                shape = new (bytes) btCapsuleShapeZ(r, h);
            else
                shape = new (bytes) btCapsuleShape(r, h);
            break;
        }
    }
    shape->setUserPointer(user);
}

// Placement -----------------------------------------------------------------------------------

BodyProxy* PhysicsImpl::ResolveBody(const Transform& t) const {
    for (const Transform* node = &t; node; node = node->Parent())
        for (BodyProxy* b : bodies)
            if (&b->rb->GetTransform() == node) return b;
    return nullptr;
}

// Fills p.local, relative to p.body or in world space when there is none, so p.body must be set
// first. Returns whether the shape differs from the previous one.
bool PhysicsImpl::ComputeLocal(ColliderProxy& p) const {
    const Collider& c = *p.collider;
    const Transform& t = c.GetTransform();
    p.scaleSeen = t.LossyScale();
    Vec3 s = Abs(p.scaleSeen);
    WorldShape shape;
    shape.kind = c.shape;
    switch (c.shape) {
        case ColliderShape::Box:
            shape.halfExtents = Abs(Scale(c.size, s)) * 0.5f;
            break;
        case ColliderShape::Sphere:
            // A sphere cannot stretch, so the largest axis scale counts: radius 0.5 under scale
            // (1, 2, 1) becomes 1.
            shape.radius = std::fabs(c.radius) * std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Capsule: {
            int a = c.direction;
            // The two axes across the capsule: for a = 1 these are 2 and 0.
            float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            shape.radius = std::fabs(c.radius) * across;
            float full = std::max(std::fabs(c.height) * s[a], 2.0f * shape.radius);
            // Half the distance between the cap centres. At scale 1, radius 0.5 and height 2 give
            // 0.5; height 0.5 is raised to the diameter 1 and gives 0, a sphere.
            shape.halfHeight = 0.5f * full - shape.radius;
            shape.axis = a;
            break;
        }
    }
    if (p.body) {
        // Relative to the body through the local values of the nodes in between, so that the
        // result does not wobble with the body's own world pose.
        const Transform& bodyT = p.body->rb->GetTransform();
        Vec3 pos = c.center;
        Quat rot;
        // Stops before the body's own node, so a collider on the body's object skips the loop.
        for (const Transform* n = &t; n && n != &bodyT; n = n->Parent()) {
            pos = n->LocalPosition() + n->LocalRotation() * Scale(n->LocalScale(), pos);
            rot = n->LocalRotation() * rot;
        }
        p.bodyScaleSeen = bodyT.LossyScale();
        // The body's pose carries no scale, so its scale is applied here: under scale 2, an offset
        // of (0, 1, 0) becomes (0, 2, 0).
        shape.center = Scale(p.bodyScaleSeen, pos);
        shape.rotation = rot;
    } else {
        shape.center = t.TransformPoint(c.center);
        shape.rotation = t.Rotation();
    }
    bool changed = !SameShape(shape, p.local);
    p.local = shape;
    return changed;
}

void PhysicsImpl::UpdateWorldShape(ColliderProxy& p) const {
    // For a static collider the local shape is already in world space, so the copy is the whole
    // result.
    p.world = p.local;
    p.worldAxesKnown = false;
    if (!p.body) return;
    p.world.center = p.body->position + p.body->rotation * p.local.center;
    p.world.rotation = p.body->rotation * p.local.rotation;
}

void PhysicsImpl::RefreshFilter(ColliderProxy& p) {
    assert(!(p.body && !p.trigger) && "a solid on a body is filtered as part of its body");
    p.filter.body = p.body;
    p.filter.collider = &p;
    p.filter.layers = LayerBit(p.layer);
    p.filter.collidesWith = CollisionMask(p.layer);
    p.filter.trigger = p.trigger;
    p.filter.dynamic = p.body && !p.body->rb->IsKinematic();
    // Pairs are filtered when they are made: the object goes out and back in to redo them.
    if (p.inWorld) dynamics.removeCollisionObject(&p.object);
    // Bullet's own group and mask are left fully open; the layer and trigger data travel in
    // p.filter.
    dynamics.addCollisionObject(&p.object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Never simulated: keeps its bounds out of Bullet's per-step update (we refresh them).
    p.object.setActivationState(ISLAND_SLEEPING);
    p.inWorld = true;
}

void PhysicsImpl::PlaceTriggerObject(ColliderProxy& p) {
    btTransform x = ToBt(p.world.center, p.world.rotation);
    p.object.setWorldTransform(x);
    p.object.setInterpolationWorldTransform(x);
}

// Expects a proxy that is not placed yet; a null body makes it static. The body and layer are set
// first because the steps below read them.
void PhysicsImpl::Place(ColliderProxy& p, BodyProxy* body) {
    p.body = body;
    p.childIndex = -1;
    p.onBodyObject = body && &body->rb->GetGameObject() == &p.collider->GetGameObject();
    p.layer = p.collider->GetGameObject().Layer();
    ComputeLocal(p);
    p.shape.Build(p.local, p.trigger, &p);
    UpdateWorldShape(p);
    if (!body) IndexStatic(p);
    if (body && !p.trigger) {
        // The index must name the same slot in solids and in the compound, so both lists grow
        // together.
        p.childIndex = static_cast<int>(body->solids.size());
        body->solids.push_back(&p);
        body->compound.addChildShape(ToBt(p.local.center, p.local.rotation), p.shape.Get());
        RefreshBody(*body);
        return;
    }
    p.object.setCollisionShape(p.shape.Get());
    PlaceTriggerObject(p);
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object.setCollisionFlags(flags);
    p.object.setUserPointer(&p.filter);
    if (body) body->triggers.push_back(&p);
    // Comes last because it adds the object to the world, which needs its shape, pose and flags.
    RefreshFilter(p);
}

void PhysicsImpl::Unplace(ColliderProxy& p) {
    BodyProxy* body = p.body;
    if (!body) UnindexStatic(p);
    p.body = nullptr;
    if (body && p.childIndex >= 0) {
        int i = p.childIndex;
        int last = static_cast<int>(body->solids.size()) - 1;
        body->compound.removeChildShapeByIndex(i);  // moves the last child into slot i
        body->solids[i] = body->solids[last];
        body->solids[i]->childIndex = i;
        body->solids.pop_back();
        // Removing a child by index does not shrink the compound's bounds.
        body->compound.recalculateLocalAabb();
        // Cleared only after the swap: when p was the last child, the swap has just written i back
        // into it.
        p.childIndex = -1;
        RefreshBody(*body);
        return;
    }
    if (p.inWorld) dynamics.removeCollisionObject(&p.object);
    p.inWorld = false;
    if (body) std::erase(body->triggers, &p);
}

// Moves the colliders whose nearest body has changed and leaves the rest untouched. Unplace still
// works on the old body, so that proxy must be alive when this runs.
void PhysicsImpl::ReattachAll() {
    for (ColliderProxy* p : colliderSlots) {
        if (!p) continue;
        BodyProxy* b = ResolveBody(p->collider->GetTransform());
        if (b == p->body) continue;
        Unplace(*p);
        Place(*p, b);
    }
    for (WheelEntry& w : wheels) {
        w.body = ResolveBody(w.wheel->GetTransform());
        w.wheel->body = w.body ? w.body->rb : nullptr;
    }
}

// Solids on a body are covered by refreshing the body; the others have their own object, so
// nothing is redone twice.
void PhysicsImpl::RefreshAllFilters() {
    for (BodyProxy* b : bodies) RefreshBody(*b);
    for (ColliderProxy* p : colliderSlots)
        if (p && !(p->body && !p->trigger)) RefreshFilter(*p);
}

// Registration --------------------------------------------------------------------------------

void PhysicsImpl::AddCollider(Collider& c) {
    assert(!c.proxy && "a collider is added once");
    auto* p = new ColliderProxy;
    p->collider = &c;
    p->gameObject = &c.GetGameObject();
    p->owner = this;
    p->trigger = c.trigger;
    if (!freeSlots.empty()) {
        p->id = freeSlots.back();
        freeSlots.pop_back();
        colliderSlots[p->id] = p;
    } else {
        p->id = static_cast<uint32_t>(colliderSlots.size());
        colliderSlots.push_back(p);
        // Room for every slot to come free, so that removing a collider never allocates.
        if (freeSlots.capacity() < colliderSlots.capacity()) freeSlots.reserve(colliderSlots.capacity());
    }
    // Slots are reused but generations are not, so an id together with its generation tells a new
    // collider from an earlier one in the same slot.
    p->generation = nextGeneration++;
    c.proxy = p;
    world = &c.GetWorld();
    c.GetTransform().Watch();
    Place(*p, ResolveBody(c.GetTransform()));
}

void PhysicsImpl::RemoveCollider(Collider& c) {
    ColliderProxy* p = c.proxy;
    assert(p && p->owner == this);
    // Must come before the delete: the compound or the world still points at the shape and object
    // inside the proxy.
    Unplace(*p);
    c.GetTransform().Unwatch();
    // The slot is emptied rather than erased, so the ids of other colliders stay valid.
    colliderSlots[p->id] = nullptr;
    freeSlots.push_back(p->id);
    delete p;
    c.proxy = nullptr;
}

void PhysicsImpl::ReplaceCollider(ColliderProxy& p) {
    Unplace(p);
    // Updated between the two steps, since Place reads it to choose where the collider goes. The
    // proxy keeps its id and generation.
    p.trigger = p.collider->trigger;
    Place(p, ResolveBody(p.collider->GetTransform()));
}

void PhysicsImpl::RefitCollider(ColliderProxy& p) {
    // An unchanged shape costs only this computation. The body is taken as it is; a change of body
    // goes through ReattachAll.
    if (!ComputeLocal(p)) return;
    // Rebuilt at the same address: the compound or object that holds it keeps its pointer.
    p.shape.Build(p.local, p.trigger, &p);
    UpdateWorldShape(p);
    if (p.body && !p.trigger) {
        BodyProxy& b = *p.body;
        b.compound.updateChildTransform(p.childIndex, ToBt(p.local.center, p.local.rotation), true);
        // Without the compound in use, the child transform has no effect on the body, so the
        // shape's pose goes into the body's offset.
        if (!b.usesCompound) {
            b.offset = ToBt(p.local.center, p.local.rotation);
            PlaceBody(b, false);
        }
        UpdateMassProperties(b);
        if (b.inWorld) dynamics.updateSingleAabb(&b.body);
        return;
    }
    if (!p.body) RefitStaticEntry(p);
    p.object.setCollisionShape(p.shape.Get());
    PlaceTriggerObject(p);
    // The object is kept asleep, so Bullet would not refresh its bounds by itself.
    if (p.inWorld) dynamics.updateSingleAabb(&p.object);
}

// Counts the ancestors: a root gives 0, its child 1.
int TransformDepth(const Transform& t) { return Depth(t); }

}  // namespace detail
}  // namespace engine
