#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <cassert>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace detail {

namespace {

// Ahead of every other initialiser of the program, so that no Bullet block is taken before.
[[gnu::constructor(101)]] void TakeBulletMemoryFromTheRecycler() { InstallBulletMemory(); }

const ColliderProxy* ProxyOf(const btCollisionShape* shape) {
    return static_cast<const ColliderProxy*>(shape->getUserPointer());
}

// Friction and bounciness are per collider, and a body's solid colliders share one Bullet
// object, so the pair's values are set on each new contact from the two child shapes.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const ColliderProxy* a = ProxyOf(w0->getCollisionShape());
    const ColliderProxy* b = ProxyOf(w1->getCollisionShape());
    if (a && b) {
        cp.m_combinedFriction = std::min(a->collider->Friction(), b->collider->Friction());
        cp.m_combinedRestitution = std::max(a->collider->Bounciness(), b->collider->Bounciness());
    }
    return true;
}

// A body's solid colliders may sit on child objects of other layers: the layer matrix is
// applied per pair of child shapes as well.
bool ChildLayersCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    const ColliderProxy* a = ProxyOf(s0);
    const ColliderProxy* b = ProxyOf(s1);
    if (!a || !b) return true;
    return a->owner->LayersCollide(a->layer, b->layer);
}

}  // namespace

bool PhysicsImpl::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* a = static_cast<const FilterInfo*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    const auto* b = static_cast<const FilterInfo*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    if (!a || !b) return false;
    return PairQualifies(*a, *b);
}

PhysicsImpl::PhysicsImpl() {
    std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
    // Gravity is added to each body's velocity before the step, ahead of the drag.
    dynamics.setGravity(btVector3(0, 0, 0));
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxBoxContacts);
    // Static objects are moved only by us, and we refresh their bounds when we do.
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    gContactAddedCallback = &CombineMaterials;
    gCompoundChildShapePairCallback = &ChildLayersCollide;
    gCompoundCompoundChildShapePairCallback = &ChildLayersCollide;
    touching.reserve(64);
    scratch.reserve(64);
    triggerEvents.reserve(64);
    collisionEvents.reserve(32);
    contacts.reserve(128);
    stayListeners.reserve(64);
    stayBehaviours.reserve(256);
}

PhysicsImpl::~PhysicsImpl() {
    // Components leave in OnDisable, before the World drops its systems; whatever is left here
    // belongs to components that are gone, so only the Bullet side is taken down.
    for (ColliderProxy* p : colliderSlots) {
        if (!p) continue;
        if (p->inWorld) dynamics.removeCollisionObject(&p->object);
        delete p;
    }
    for (BodyProxy* b : bodies) {
        dynamics.removeRigidBody(&b->body);
        delete b;
    }
}

void PhysicsImpl::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("a layer is 0..31, not " + std::to_string(a < 0 || a >= kLayerCount ? a : b));
        return;
    }
    uint32_t before = matrix[a];
    if (collide) {
        matrix[a] |= LayerBit(b);
        matrix[b] |= LayerBit(a);
    } else {
        matrix[a] &= ~LayerBit(b);
        matrix[b] &= ~LayerBit(a);
    }
    if (matrix[a] != before) RefreshAllFilters();
}

void PhysicsImpl::Step(float dt) {
    assert(dt > 0.0f && "a physics step needs a positive dt");
    SyncFromTransforms();
    ApplyForcesAndDrag(dt);
    dynamics.stepSimulation(dt, 0);  // exactly one step of dt
    WriteBack();
    FollowMovedBodies();
    UpdateWheels(dt);
    FindTriggerPairs();
    DiffTriggerPairs();
    FindCollisions();
    Dispatch();
}

void PhysicsImpl::SyncTransforms() {
    SyncFromTransforms();
    FollowMovedBodies();
}

}  // namespace detail

namespace {
World* gCachedWorld = nullptr;
PhysicsWorld* gCachedPhysics = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<detail::PhysicsImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
    if (gCachedPhysics == this) {
        gCachedWorld = nullptr;
        gCachedPhysics = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (&world == gCachedWorld) return *gCachedPhysics;
    PhysicsWorld& physics = world.GetOrAddSystem<PhysicsWorld>();
    gCachedWorld = &world;
    gCachedPhysics = &physics;
    return physics;
}

void PhysicsWorld::PhysicsStep(float dt) {
    if (dt > 0.0f) impl->Step(dt);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    float length = direction.Length();
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return false;
    detail::RayQuery q;
    q.origin = origin;
    q.direction = direction / length;
    q.maxDistance = maxDistance;
    q.layerMask = layerMask;
    q.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? impl->queriesHitTriggers
                                                                    : triggers == QueryTriggerInteraction::Collide;
    if (!impl->CastRay(q)) return false;
    hit.point = q.origin + q.direction * q.distance;
    hit.normal = q.normal;
    hit.distance = q.distance;
    hit.collider = q.hit->collider;
    return true;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const { return impl->CollisionMask(layer); }
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { impl->SetLayerCollision(a, b, !ignore); }
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl->LayersCollide(a, b); }
Vec3 PhysicsWorld::Gravity() const { return impl->gravity; }
void PhysicsWorld::SetGravity(Vec3 value) { impl->gravity = value; }
bool PhysicsWorld::QueriesHitTriggers() const { return impl->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool value) { impl->queriesHitTriggers = value; }
void PhysicsWorld::SyncTransforms() { impl->SyncTransforms(); }
size_t PhysicsWorld::BodyCount() const { return impl->BodyCount(); }
size_t PhysicsWorld::ColliderCount() const { return impl->ColliderCount(); }
size_t PhysicsWorld::TouchingTriggerPairs() const { return impl->TouchingTriggerPairs(); }

}  // namespace engine
