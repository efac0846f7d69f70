// The physics step's own phases around Bullet's: transforms in, gravity and drag, poses out.

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/GameObject.h"

namespace engine::detail {

void PhysicsImpl::SyncFromTransforms() {
    // Every stamp up to stampMark has been seen: a transform with a higher world stamp was moved
    // (by the game, or by a parent) since. Our own write-backs are folded into the mark.
    const uint64_t seen = stampMark;
    uint64_t newest = seen;
    bool resort = false;
    for (BodyProxy* b : bodies) {
        const Transform& t = b->rb->GetTransform();
        uint64_t s = t.WorldStamp();
        if (s <= seen) continue;
        newest = std::max(newest, s);
        b->position = t.Position();
        b->rotation = t.Rotation();
        PlaceBody(*b, true);
        if (!b->rb->IsKinematic()) b->body.activate(true);
        b->moved = true;
        int depth = TransformDepth(t);
        if (depth != b->depth) {
            b->depth = depth;
            resort = true;
        }
    }
    if (resort) ResortBodies();

    // Only colliders at or below a node changed since the last sync can have moved (or changed
    // layer); they are met in slot order, as a pass over every slot would meet them.
    TakeMovedNodes(true);
    std::sort(movedColliders.begin(), movedColliders.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    movedColliders.erase(std::unique(movedColliders.begin(), movedColliders.end()), movedColliders.end());
    for (ColliderProxy* p : movedColliders) {
        const bool movedBelow = std::exchange(p->movedBelowBody, false);
        const GameObject& object = *p->gameObject;
        if (object.Layer() != p->layer) {
            p->layer = object.Layer();
            if (p->body && !p->trigger)
                RefreshBody(*p->body);
            else
                RefreshFilter(*p);
        }
        const Transform& t = object.GetTransform();
        uint64_t s = t.WorldStamp();
        if (s <= seen) continue;
        newest = std::max(newest, s);
        BodyProxy* body = p->body;
        if (!p->onBodyObject && (!body || !t.IsChildOf(body->rb->GetTransform()))) body = ResolveBody(t);
        if (body != p->body) {
            Unplace(*p);
            Place(*p, body);
        } else if (movedBelow) {
            RefitCollider(*p);
        } else {
            RefitAfterBodyMoved(*p);
        }
    }
    stampMark = newest;
}

void PhysicsImpl::RefitAfterBodyMoved(ColliderProxy& p) {
    // The nodes between the collider and its body kept their local values (a change to one would
    // have put it on the moved list), so the same scales give the same local placement.
    auto same = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; };
    if (same(p.collider->GetTransform().LossyScale(), p.scaleSeen) &&
        same(p.body->rb->GetTransform().LossyScale(), p.bodyScaleSeen))
        return;
    RefitCollider(p);
}

void PhysicsImpl::TakeMovedNodes(bool collect) {
    movedColliders.clear();
    if (!world) return;
    Transform::TakeMoved([&](Transform& t) {
        if (&t.GetGameObject().GetWorld() != world) return false;  // another world's physics takes it
        if (collect) CollectColliders(t, t);
        return true;
    });
}

void PhysicsImpl::CollectColliders(const Transform& t, const Transform& movedNode) {
    if (t.Watched())
        for (const auto& component : t.GetGameObject().Components())
            if (Collider* c = ComponentCast<Collider>(component.get()); c && c->proxy && c->proxy->owner == this) {
                ColliderProxy* p = c->proxy;
                if (!p->body) {
                    p->movedBelowBody = true;
                } else if (const Transform& bodyT = p->body->rb->GetTransform();
                           &movedNode != &bodyT && movedNode.IsChildOf(bodyT)) {
                    p->movedBelowBody = true;
                }
                movedColliders.push_back(p);
            }
    for (size_t i = 0; i < t.ChildCount(); ++i)
        if (const Transform* child = t.GetChild(i); child->HoldsWatched()) CollectColliders(*child, movedNode);
}

void PhysicsImpl::ApplyForcesAndDrag(float dt) {
    for (BodyProxy* b : bodies) {
        const Rigidbody& r = *b->rb;
        b->awake = !r.IsKinematic() && b->body.isActive();
        if (!b->awake) continue;
        Vec3 v = FromBt(b->body.getLinearVelocity());
        Vec3 w = FromBt(b->body.getAngularVelocity());
        if (r.UseGravity()) v += gravity * dt;
        v *= std::max(0.0f, 1.0f - r.Drag() * dt);
        w *= std::max(0.0f, 1.0f - r.AngularDrag() * dt);
        RigidbodyConstraints k = r.Constraints();
        if (HasAny(k, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
        if (HasAny(k, RigidbodyConstraints::FreezePositionY)) v.y = 0.0f;
        if (HasAny(k, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
        if (HasAny(k, RigidbodyConstraints::FreezeRotation)) {
            Vec3 local = b->rotation.Inverse() * w;
            if (HasAny(k, RigidbodyConstraints::FreezeRotationX)) local.x = 0.0f;
            if (HasAny(k, RigidbodyConstraints::FreezeRotationY)) local.y = 0.0f;
            if (HasAny(k, RigidbodyConstraints::FreezeRotationZ)) local.z = 0.0f;
            w = b->rotation * local;
        }
        float spin = w.Length();
        if (spin > r.MaxAngularVelocity()) w *= r.MaxAngularVelocity() / spin;
        b->body.setLinearVelocity(ToBt(v));
        b->body.setAngularVelocity(ToBt(w));
    }
}

void PhysicsImpl::WriteBack() {
    // Bodies are in depth order, so a parent is written before a body below it.
    uint64_t newest = stampMark;
    for (BodyProxy* b : bodies) {
        // Awake when the step began, or woken during it by something that hit it.
        if (b->rb->IsKinematic() || !(b->awake || b->body.isActive())) continue;
        const btTransform x = b->body.getWorldTransform() * b->offset.inverse();
        b->position = FromBt(x.getOrigin());
        b->rotation = FromBt(x.getRotation());
        Transform& t = b->rb->GetTransform();
        t.SetPosition(b->position);
        t.SetRotation(b->rotation);
        newest = std::max(newest, t.WorldStamp());
        b->moved = true;
    }
    stampMark = newest;
    // Every change so far is now seen: the moved nodes hold nothing new for the next sync.
    if (stampMark == Transform::LatestStamp()) TakeMovedNodes(false);
}

void PhysicsImpl::FollowMovedBodies() {
    for (BodyProxy* b : bodies) {
        if (!b->moved) continue;
        b->moved = false;
        if (b->inWorld) dynamics.updateSingleAabb(&b->body);
        for (ColliderProxy* c : b->solids) UpdateWorldShape(*c);
        for (ColliderProxy* c : b->triggers) {
            UpdateWorldShape(*c);
            PlaceTriggerObject(*c);
            if (c->inWorld) dynamics.updateSingleAabb(&c->object);
        }
    }
}

}  // namespace engine::detail
