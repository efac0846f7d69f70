// Trigger overlaps and solid contacts after the step, and their callbacks (rules in
// PhysicsWorld.h).

#include <algorithm>
#include <iterator>
#include <span>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine::detail {

namespace {

/// Solid colliders closer than this touch (a resting body sits within it).
constexpr float kTouchDistance = 0.01f;

PairKey KeyOf(const ColliderProxy& a, const ColliderProxy& b) {
    if (a.id < b.id) return {a.id, a.generation, b.id, b.generation};
    return {b.id, b.generation, a.id, a.generation};
}

bool BoundsOverlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() <= b.m_aabbMax.x() && b.m_aabbMin.x() <= a.m_aabbMax.x() &&
           a.m_aabbMin.y() <= b.m_aabbMax.y() && b.m_aabbMin.y() <= a.m_aabbMax.y() &&
           a.m_aabbMin.z() <= b.m_aabbMax.z() && b.m_aabbMin.z() <= a.m_aabbMax.z();
}

const FilterInfo* InfoOf(const btCollisionObject* o) { return static_cast<const FilterInfo*>(o->getUserPointer()); }

/// The solid collider of one side of a contact: the object's own, or a body's child by index.
ColliderProxy* SideOf(const FilterInfo& f, int childIndex) {
    if (f.collider) return f.collider;
    if (f.body && !f.body->usesCompound) return f.body->solids[0];
    if (!f.body || childIndex < 0 || childIndex >= static_cast<int>(f.body->solids.size())) return nullptr;
    return f.body->solids[static_cast<size_t>(childIndex)];
}

Vec3 VelocityOf(const FilterInfo& f) { return f.body ? FromBt(f.body->body.getLinearVelocity()) : Vec3{}; }

/// Calls `fn` on every behaviour of `object`, disabled ones included, while the object is active.
template <class Fn>
void Tell(GameObject* object, Fn&& fn) {
    if (!object) return;
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size() && object->ActiveInHierarchy(); ++i)
        if (Behaviour* b = components[i]->AsBehaviour()) fn(*b);
}

}  // namespace

ColliderProxy* PhysicsImpl::Live(uint32_t id, uint32_t generation) const {
    if (id >= colliderSlots.size()) return nullptr;
    ColliderProxy* p = colliderSlots[id];
    return p && p->generation == generation ? p : nullptr;
}

// Triggers ------------------------------------------------------------------------------------

void PhysicsImpl::TestTriggerPair(ColliderProxy& a, ColliderProxy& b) {
    if (!LayersCollide(a.layer, b.layer)) return;
    // A box meets several others in a step, and a still one meets them in every step: its axes
    // are worked out once per placement.
    auto axesOf = [](ColliderProxy& p) -> const BoxAxes& {
        if (!p.worldAxesKnown) {
            p.worldAxes = AxesOf(p.world);
            p.worldAxesKnown = true;
        }
        return p.worldAxes;
    };
    const bool boxes = a.world.kind == ColliderShape::Box && b.world.kind == ColliderShape::Box;
    const bool overlap = boxes ? BoxesOverlap(a.world, axesOf(a), b.world, axesOf(b)) : Overlaps(a.world, b.world);
    if (overlap) scratch.push_back(KeyOf(a, b));
}

void PhysicsImpl::FindTriggerPairs() {
    // Candidates come from the broadphase, whose bounds were refreshed after the step; the
    // shapes are then tested exactly where the step left them.
    scratch.clear();
    const btBroadphasePairArray& pairs = dynamics.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        const FilterInfo* a = InfoOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        const FilterInfo* b = InfoOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        if (!a || !b || (!a->trigger && !b->trigger)) continue;
        if (!PairQualifies(*a, *b) || !BoundsOverlap(*pair.m_pProxy0, *pair.m_pProxy1)) continue;
        if (a->collider && b->collider) {
            TestTriggerPair(*a->collider, *b->collider);
            continue;
        }
        // A trigger against a body: each of the body's solid colliders.
        ColliderProxy& trigger = a->collider ? *a->collider : *b->collider;
        BodyProxy& body = a->collider ? *b->body : *a->body;
        for (ColliderProxy* solid : body.solids) TestTriggerPair(trigger, *solid);
    }
    std::sort(scratch.begin(), scratch.end());
}

void PhysicsImpl::DiffTriggerPairs() {
    // Both lists are sorted: one merge finds what began, went on and ended.
    triggerEvents.clear();
    const std::vector<PairKey>& before = touching;
    const std::vector<PairKey>& now = scratch;
    size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i] < now[j])) {
            triggerEvents.push_back({TriggerEvent::Exit, before[i++]});
        } else if (i == before.size() || now[j] < before[i]) {
            triggerEvents.push_back({TriggerEvent::Enter, now[j++]});
        } else {
            triggerEvents.push_back({TriggerEvent::Stay, now[j++]});
            ++i;
        }
    }
    std::swap(touching, scratch);
}

// Solid contacts ------------------------------------------------------------------------------

void PhysicsImpl::FindCollisions() {
    collisionEvents.clear();
    contacts.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const FilterInfo* f0 = InfoOf(o0);
        const FilterInfo* f1 = InfoOf(o1);
        if (!f0 || !f1 || f0->trigger || f1->trigger || (!f0->dynamic && !f1->dynamic)) continue;
        const btTransform& x0 = o0->getWorldTransform();
        const btTransform& x1 = o1->getWorldTransform();
        // The manifold was made at the start of the step; its points are carried to where the
        // bodies are now, and the point is placed on the side that moves.
        const bool firstMoves = f0->body && f0->body->awake;
        size_t current = SIZE_MAX;
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& pt = manifold->getContactPoint(k);
            ColliderProxy* c0 = SideOf(*f0, pt.m_index0);
            ColliderProxy* c1 = SideOf(*f1, pt.m_index1);
            if (!c0 || !c1) continue;
            Vec3 normal = FromBt(pt.m_normalWorldOnB);  // from side 1 towards side 0
            Vec3 p0 = FromBt(x0 * pt.m_localPointA);
            Vec3 p1 = FromBt(x1 * pt.m_localPointB);
            float separation = Dot(p0 - p1, normal);
            if (separation > kTouchDistance) continue;
            Vec3 point = firstMoves ? p0 - normal * (0.5f * separation) : p1 + normal * (0.5f * separation);
            // Stored with the older collider as side a, the normal pointing towards it.
            const bool swap = c0->id > c1->id;
            ColliderProxy* a = swap ? c1 : c0;
            ColliderProxy* b = swap ? c0 : c1;
            if (current == SIZE_MAX || collisionEvents[current].a != a->id || collisionEvents[current].b != b->id) {
                current = collisionEvents.size();
                Vec3 va = VelocityOf(swap ? *f1 : *f0), vb = VelocityOf(swap ? *f0 : *f1);
                collisionEvents.push_back({a->id, a->generation, b->id, b->generation,
                                           static_cast<uint32_t>(contacts.size()), 0, va, vb});
            }
            contacts.push_back({point, swap ? -normal : normal, separation});
            ++collisionEvents[current].count;
        }
    }
}

// Callbacks -----------------------------------------------------------------------------------

const PhysicsImpl::StayListeners& PhysicsImpl::ListenersOf(const GameObject& object, StayKind kind) {
    // Lists of an older generation are stale: their entries are reused from the first on.
    const uint64_t generation = Component::Generation();
    if (generation != listenersGeneration) {
        listenersGeneration = generation;
        listenersUsed = 0;
        stayBehaviours.clear();
    }
    auto matches = [&](size_t i) { return stayListeners[i].object == &object && stayListeners[i].kind == kind; };
    // A slot per hash of the object remembers where its list was last; a stale or taken slot
    // only costs the scan.
    uint32_t& hint = listenerHints[(reinterpret_cast<uintptr_t>(&object) / alignof(GameObject) * 2 +
                                    static_cast<uintptr_t>(kind)) % std::size(listenerHints)];
    if (hint < listenersUsed && matches(hint)) return stayListeners[hint];
    for (size_t i = 0; i < listenersUsed; ++i)
        if (matches(i)) {
            hint = static_cast<uint32_t>(i);
            return stayListeners[i];
        }
    if (listenersUsed == stayListeners.size()) stayListeners.emplace_back();
    hint = static_cast<uint32_t>(listenersUsed);
    StayListeners& l = stayListeners[listenersUsed++];
    l.object = &object;
    l.kind = kind;
    const auto& components = object.Components();
    l.componentCount = components.size();
    l.first = static_cast<uint32_t>(stayBehaviours.size());
    for (const auto& c : components)
        if (Behaviour* b = c->AsBehaviour())
            if (kind == StayKind::Trigger ? b->MayHandleTriggerStay() : b->MayHandleCollisionStay())
                stayBehaviours.push_back(b);
    l.count = static_cast<uint32_t>(stayBehaviours.size()) - l.first;
    return l;
}

bool PhysicsImpl::AnyStayListener(const GameObject* object, StayKind kind) {
    if (!object) return false;
    const StayListeners& listeners = ListenersOf(*object, kind);
    for (const Behaviour* b : std::span(stayBehaviours).subspan(listeners.first, listeners.count))
        if (kind == StayKind::Trigger ? b->MayHandleTriggerStay() : b->MayHandleCollisionStay()) return true;
    return false;
}

void PhysicsImpl::CheckStaySilence(ColliderProxy& p, StayKind kind, const GameObject* own, const GameObject* body) {
    p.stayChecks[static_cast<size_t>(kind)] = {Component::Generation(), own, body,
                                               !AnyStayListener(own, kind) && !AnyStayListener(body, kind)};
}

template <class Call>
void PhysicsImpl::TellStay(GameObject* object, StayKind kind, Call&& call) {
    if (!object) return;
    // No callback looks listeners up, so the list stays as it is while they run.
    const StayListeners& listeners = ListenersOf(*object, kind);
    for (Behaviour* b : std::span(stayBehaviours).subspan(listeners.first, listeners.count)) {
        if (!object->ActiveInHierarchy()) return;
        if (kind == StayKind::Trigger ? b->MayHandleTriggerStay() : b->MayHandleCollisionStay()) call(*b);
    }
    if (listenersGeneration == Component::Generation()) return;
    // A callback made components. Destruction waits for the end of the frame, so the object's
    // new ones are at its end, where a walk over its components would meet them last.
    const auto& components = object->Components();
    for (size_t i = listeners.componentCount; i < components.size() && object->ActiveInHierarchy(); ++i)
        if (Behaviour* b = components[i]->AsBehaviour()) call(*b);
}

void PhysicsImpl::Dispatch() {
    for (auto kind : {TriggerEvent::Exit, TriggerEvent::Enter, TriggerEvent::Stay})
        for (size_t i = 0; i < triggerEvents.size(); ++i)
            if (triggerEvents[i].kind == kind) DispatchTrigger(kind, triggerEvents[i].key);
    for (size_t i = 0; i < collisionEvents.size(); ++i) DispatchCollision(collisionEvents[i]);
}

void PhysicsImpl::DispatchTrigger(TriggerEvent::Kind kind, const PairKey& key) {
    ColliderProxy* a = Live(key.a, key.ga);
    ColliderProxy* b = Live(key.b, key.gb);
    if (!a || !b) return;
    struct Side {
        uint32_t id, generation;
        GameObject* own;
        GameObject* body;
    };
    // The told objects, taken before any callback runs: objects live to the end of the frame.
    auto sideOf = [](const ColliderProxy& p) {
        GameObject* own = p.gameObject;
        GameObject* body = p.body ? &p.body->rb->GetGameObject() : nullptr;
        if (!p.trigger) return Side{p.id, p.generation, body ? body : own, nullptr};
        return Side{p.id, p.generation, own, body == own ? nullptr : body};
    };
    const Side sides[2] = {sideOf(*a), sideOf(*b)};
    if (kind == TriggerEvent::Stay && StaySilent(*a, StayKind::Trigger, sides[0].own, sides[0].body) &&
        StaySilent(*b, StayKind::Trigger, sides[1].own, sides[1].body))
        return;
    for (int s = 0; s < 2; ++s) {
        const Side& self = sides[s];
        const Side& other = sides[1 - s];
        if (kind == TriggerEvent::Stay) {
            ColliderProxy* selfProxy = Live(self.id, self.generation);
            if (!selfProxy) return;
            if (StaySilent(*selfProxy, StayKind::Trigger, self.own, self.body)) continue;  // would tell no one
        }
        for (GameObject* told : {self.own, self.body}) {
            // A callback may have removed either collider meanwhile.
            if (!Live(self.id, self.generation)) return;
            ColliderProxy* otherProxy = Live(other.id, other.generation);
            if (!otherProxy) return;
            Collider& argument = *otherProxy->collider;
            if (kind == TriggerEvent::Stay) {
                TellStay(told, StayKind::Trigger, [&](Behaviour& behaviour) { behaviour.OnTriggerStay(argument); });
                continue;
            }
            Tell(told, [&](Behaviour& behaviour) {
                switch (kind) {
                    case TriggerEvent::Enter: behaviour.OnTriggerEnter(argument); break;
                    case TriggerEvent::Stay: behaviour.OnTriggerStay(argument); break;
                    case TriggerEvent::Exit: behaviour.OnTriggerExit(argument); break;
                }
            });
        }
    }
}

void PhysicsImpl::DispatchCollision(CollisionEvent& e) {
    ColliderProxy* a = Live(e.a, e.ga);
    ColliderProxy* b = Live(e.b, e.gb);
    if (!a || !b) return;
    Collider* colliderA = a->collider;
    Collider* colliderB = b->collider;
    Rigidbody* bodyA = a->body ? a->body->rb : nullptr;
    Rigidbody* bodyB = b->body ? b->body->rb : nullptr;
    GameObject* toldA = bodyA ? &bodyA->GetGameObject() : &colliderA->GetGameObject();
    GameObject* toldB = bodyB ? &bodyB->GetGameObject() : &colliderB->GetGameObject();
    std::span<ContactPoint> points(contacts.data() + e.first, e.count);

    if (!StaySilent(*a, StayKind::Collision, toldA, nullptr)) {
        Collision forA{colliderB, bodyB, e.velocityA - e.velocityB, points};
        TellStay(toldA, StayKind::Collision, [&](Behaviour& behaviour) { behaviour.OnCollisionStay(forA); });
        if (!Live(e.a, e.ga) || !Live(e.b, e.gb)) return;
    }
    for (ContactPoint& p : points) p.normal = -p.normal;
    if (StaySilent(*b, StayKind::Collision, toldB, nullptr)) return;
    Collision forB{colliderA, bodyA, e.velocityB - e.velocityA, points};
    TellStay(toldB, StayKind::Collision, [&](Behaviour& behaviour) { behaviour.OnCollisionStay(forB); });
}

}  // namespace engine::detail
