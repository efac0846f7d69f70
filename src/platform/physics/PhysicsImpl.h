#pragma once

// Internal to the physics module: the Bullet side. Only the module's .cpp files include this;
// public headers stay free of Bullet.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/BoxBoxContacts.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"

namespace engine {
class Behaviour;
class World;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace engine

namespace engine::detail {

class PhysicsImpl;
struct BodyProxy;
struct ColliderProxy;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

/// What every Bullet object of ours carries as its user pointer: read by the broadphase filter,
/// the trigger search and the queries.
struct FilterInfo {
    BodyProxy* body = nullptr;          // the body it moves with (the body itself for a body)
    ColliderProxy* collider = nullptr;  // null for a body, whose solid colliders are its compound
    uint32_t layers = 0;                // layers present
    uint32_t collidesWith = 0;          // layers those collide with
    bool trigger = false;
    bool dynamic = false;  // on a non-kinematic body
};

/// Which pairs of objects ever need each other (see PhysicsWorld.h).
inline bool PairQualifies(const FilterInfo& a, const FilterInfo& b) {
    if ((a.layers & b.collidesWith) == 0) return false;
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    return true;
}

/// One Bullet convex shape, rebuilt in place when its dimensions change, so that the compound or
/// object holding its address keeps it and nothing is allocated.
class ShapeStorage {
public:
    ShapeStorage() = default;
    ShapeStorage(const ShapeStorage&) = delete;
    ShapeStorage& operator=(const ShapeStorage&) = delete;
    ~ShapeStorage() { Destroy(); }

    /// `s` in the collider's frame; `user` becomes the shape's user pointer.
    void Build(const WorldShape& s, bool trigger, void* user);
    btConvexInternalShape* Get() const { return shape; }

private:
    void Destroy();
    static constexpr size_t kSize = std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape),
                                              sizeof(btCapsuleShapeX), sizeof(btCapsuleShapeZ)});
    alignas(16) unsigned char bytes[kSize];
    btConvexInternalShape* shape = nullptr;
};

struct ColliderProxy {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's, read every step without going through it
    PhysicsImpl* owner = nullptr;
    uint32_t id = 0;
    uint32_t generation = 0;
    BodyProxy* body = nullptr;
    int childIndex = -1;  // solid on a body: index in its compound and in its solids
    bool onBodyObject = false;
    bool trigger = false;
    bool inWorld = false;  // its own object is in the Bullet world (static or trigger)
    int layer = 0;
    /// Placement relative to its body (attached) or to the world (static), dimensions scaled.
    WorldShape local;
    /// Placement in the world after the last step or sync.
    WorldShape world;
    Aabb indexedBounds;  // without a body: its bounds as the ray queries' index holds them
    ShapeStorage shape;
    btCollisionObject object;  // static or trigger colliders; unused for a solid on a body
    FilterInfo filter;
    /// The lossy scales of its object and of its body's that `local` was worked out from: when
    /// only the body or a node above it moved, the local placement can change only through them.
    Vec3 scaleSeen, bodyScaleSeen;
    bool movedBelowBody = false;  // collected in this sync from a node between it and its body (or static)
    /// A box's axes in the world, for the trigger tests: worked out when first asked for after
    /// `world` changed.
    BoxAxes worldAxes;
    bool worldAxesKnown = false;
    /// Whether a stay told for this collider would reach no behaviour (by kind: trigger, then
    /// collision), as found for the objects told and the component generation: the stays come
    /// every step, and most objects never take them.
    struct StayCheck {
        uint64_t generation = 0;  // none yet: generations start at the first component
        const GameObject* own = nullptr;
        const GameObject* body = nullptr;
        bool silent = false;
    } stayChecks[2];
};

struct BodyProxy {
    BodyProxy(Rigidbody& rb, PhysicsImpl& w);

    Rigidbody* rb;
    PhysicsImpl* owner;
    btCompoundShape compound{false, 0};
    btRigidBody body;
    std::vector<ColliderProxy*> solids;  // in the compound's child order
    /// With one solid collider the body is that collider's shape (Bullet's pair algorithms for
    /// a compound allocate per pair); its Bullet frame is then the collider's, offset from the
    /// object's by `offset`. Otherwise the compound, and no offset.
    bool usesCompound = true;
    btTransform offset = btTransform::getIdentity();
    std::vector<ColliderProxy*> triggers;
    FilterInfo filter;
    Vec3 position;  // pose as last written to or read from its transform
    Quat rotation;
    int depth = 0;          // of its transform; parents are written back before children
    bool moved = false;     // since its colliders were last placed
    bool awake = false;     // was awake when the step began
    bool inWorld = false;   // in the Bullet world
    bool removing = false;  // its component is leaving: its colliders are moving elsewhere
};

/// Number of ancestors of `t`.
int TransformDepth(const Transform& t);

/// A trigger pair touching in a step, by collider ids and generations (a < b).
struct PairKey {
    uint32_t a, ga, b, gb;
    auto operator<=>(const PairKey&) const = default;
};

/// A collider without a body in one cell of the ray queries' index.
struct StaticEntry {
    Aabb bounds;
    ColliderProxy* collider;
};

/// The colliders without a body in one cell of the ray queries' index: triggers apart, as most
/// rays (every wheel's) pass through them.
struct StaticCellLists {
    std::vector<StaticEntry> solids, triggers;
    std::vector<StaticEntry>& Of(const ColliderProxy& p);
};

/// A ray query against our colliders.
struct RayQuery {
    Vec3 origin;
    Vec3 direction;  // unit
    float maxDistance;
    uint32_t layerMask;
    bool hitTriggers;
    const BodyProxy* exclude = nullptr;
    // result
    ColliderProxy* hit = nullptr;
    float distance = 0.0f;
    Vec3 normal;
};

class PhysicsImpl {
public:
    /// Contact manifolds and collision algorithms each pool holds (see `configuration`).
    static constexpr int kContactPoolSize = 256;

    PhysicsImpl();
    ~PhysicsImpl();
    PhysicsImpl(const PhysicsImpl&) = delete;
    PhysicsImpl& operator=(const PhysicsImpl&) = delete;

    // Registration (Collider.cpp, Rigidbody.cpp, WheelCollider.cpp).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    /// The trigger flag changed: the collider is placed anew.
    void ReplaceCollider(ColliderProxy& p);
    /// Dimensions, centre or scale may have changed: refits in place.
    void RefitCollider(ColliderProxy& p);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    /// The kinematic flag, the colliders or their layers changed: the body goes out of the
    /// Bullet world and back in.
    void RefreshBody(BodyProxy& b);
    /// Mass, inertia and the constraints' factors, in place.
    void UpdateMassProperties(BodyProxy& b);
    /// Puts the body's Bullet frame where its object's pose (position, rotation) says.
    void PlaceBody(BodyProxy& b, bool keepPreviousForKinematic);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);

    // The step (PhysicsWorld.cpp, PhysicsSync.cpp, PhysicsContacts.cpp).
    void Step(float dt);
    void SyncTransforms();
    bool CastRay(RayQuery& q);

    uint32_t CollisionMask(int layer) const { return layer >= 0 && layer < kLayerCount ? matrix[layer] : 0u; }
    bool LayersCollide(int a, int b) const { return (CollisionMask(a) & LayerBit(b)) != 0; }
    void SetLayerCollision(int a, int b, bool collide);

    size_t BodyCount() const { return bodies.size(); }
    size_t ColliderCount() const { return colliderSlots.size() - freeSlots.size(); }
    size_t TouchingTriggerPairs() const { return touching.size(); }  // after the last step

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

private:
    friend struct BodyProxy;

    struct WheelEntry {
        WheelCollider* wheel;
        BodyProxy* body;
    };
    struct TriggerEvent {
        enum Kind : uint8_t { Exit, Enter, Stay } kind;
        PairKey key;
    };
    struct CollisionEvent {
        uint32_t a, ga, b, gb;
        uint32_t first, count;
        Vec3 velocityA, velocityB;
    };
    /// The behaviours of one object that may handle a stay callback, in component order: the
    /// stays come every step, and most of an object's components never take them. Valid while no
    /// component is made or destroyed anywhere; entries are reused, so a steady step allocates
    /// nothing.
    enum class StayKind : uint8_t { Trigger, Collision };
    struct StayListeners {
        const GameObject* object = nullptr;
        StayKind kind = StayKind::Trigger;
        size_t componentCount = 0;  // the object's when the list was made
        uint32_t first = 0, count = 0;  // its behaviours in stayBehaviours
    };

    // Placement of colliders (Collider.cpp).
    BodyProxy* ResolveBody(const Transform& t) const;
    void Place(ColliderProxy& p, BodyProxy* body);
    void Unplace(ColliderProxy& p);
    /// Recomputes p.local from the transforms; true when it changed.
    bool ComputeLocal(ColliderProxy& p) const;
    void UpdateWorldShape(ColliderProxy& p) const;
    void PlaceTriggerObject(ColliderProxy& p);
    void RefreshFilter(ColliderProxy& p);
    void ReattachAll();
    void RefreshAllFilters();

    // Bodies (Rigidbody.cpp).
    void ResortBodies();

    // Step phases (PhysicsSync.cpp).
    void SyncFromTransforms();
    /// Takes this world's entries off the moved-node list: with `collect`, the colliders at or
    /// below them go to `movedColliders`.
    void TakeMovedNodes(bool collect);
    /// The colliders at or below `t`, reached from `movedNode`, the node that moved; each is
    /// marked when the move was between it and its body.
    void CollectColliders(const Transform& t, const Transform& movedNode);
    /// Refits a collider whose body, or a node above that, moved: only a changed scale can
    /// change its local placement then.
    void RefitAfterBodyMoved(ColliderProxy& p);
    void ApplyForcesAndDrag(float dt);
    void WriteBack();
    void FollowMovedBodies();

    // Contacts (PhysicsContacts.cpp).
    void FindTriggerPairs();
    void TestTriggerPair(ColliderProxy& a, ColliderProxy& b);
    void DiffTriggerPairs();
    void FindCollisions();
    void Dispatch();
    void DispatchTrigger(TriggerEvent::Kind kind, const PairKey& key);
    void DispatchCollision(CollisionEvent& e);
    const StayListeners& ListenersOf(const GameObject& object, StayKind kind);
    /// True when a stay told to `own` and `body` for `p` would call nothing: remembered in `p`
    /// until the objects told or the components anywhere change.
    bool StaySilent(ColliderProxy& p, StayKind kind, const GameObject* own, const GameObject* body) {
        // A behaviour only ever stops taking stays, so a silence holds until a component is made.
        const ColliderProxy::StayCheck& check = p.stayChecks[static_cast<size_t>(kind)];
        if (check.generation != Component::Generation() || check.own != own || check.body != body)
            CheckStaySilence(p, kind, own, body);
        return check.silent;
    }
    void CheckStaySilence(ColliderProxy& p, StayKind kind, const GameObject* own, const GameObject* body);
    bool AnyStayListener(const GameObject* object, StayKind kind);
    /// Tells the object's behaviours a stay, as they would be told one by one.
    template <class Call>
    void TellStay(GameObject* object, StayKind kind, Call&& call);
    ColliderProxy* Live(uint32_t id, uint32_t generation) const;

    // Ray queries (PhysicsQueries.cpp).
    void RebuildStaticIndex();
    /// A collider without a body changed its bounds: its entry moves to its new place.
    void RefitStaticEntry(ColliderProxy& p);
    /// A collider without a body placed or taken away: its own entries only, so that a coin
    /// taken or a kind switched mid-race neither lays the grid out again nor allocates.
    void IndexStatic(ColliderProxy& p);
    /// `p`'s entry in one cell of the index; null, with the index marked to be laid out again,
    /// if it is missing.
    StaticEntry* EntryIn(std::vector<StaticEntry>& cell, const ColliderProxy& p);
    void UnindexStatic(ColliderProxy& p);
    void TestRay(RayQuery& q, ColliderProxy& c) const;

    // Wheels (WheelCollider.cpp).
    void UpdateWheels(float dt);
    void UpdateWheel(WheelCollider& w, BodyProxy* body, float dt);
    /// Whether the wheel's mount is cached below `top` and nothing in between changed since.
    static bool MountCached(const WheelCollider& w, const Transform* top);
    /// The wheel's mount point and rotation in the world, as TransformPoint and Rotation give them.
    static void WheelMount(WheelCollider& w, const BodyProxy* body, Vec3& point, Quat& rotation);

    struct Dispatcher final : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        // Trigger volumes never go through Bullet's narrow phase: their overlaps are tested
        // exactly after the step instead.
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
            return btCollisionDispatcher::needsCollision(a, b);
        }
    };
    struct Filter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    /// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms,
    /// several MB cleared up front; a level keeps about 30 of each alive at most. One that runs
    /// out takes from Bullet's heap instead, so the size changes only memory, never a result.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
        return info;
    }
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    BoxBoxContactsCreateFunc boxBoxContacts;  // outlives the dispatcher that points to it
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter;

    uint32_t matrix[kLayerCount];
    std::vector<ColliderProxy*> colliderSlots;  // by id; null when free
    std::vector<uint32_t> freeSlots;
    std::vector<BodyProxy*> bodies;  // by depth
    std::vector<WheelEntry> wheels;
    uint32_t nextGeneration = 1;
    uint64_t stampMark = 0;  // every transform stamp up to this one has been seen
    const World* world = nullptr;  // of the colliders, whose transforms are watched
    std::vector<ColliderProxy*> movedColliders;  // of the sync being made, by slot

    /// The colliders without a body, for ray queries, in cells along z (the track's long axis):
    /// each is listed in every cell its bounds reach, and a ray tests those of the cells it
    /// crosses whose bounds its own cross. Cell i starts at staticCellsStart + i · staticCellSize;
    /// the first and the last reach on without end. Rebuilt on the first query after one of them
    /// is placed or removed; a refitted one only moves its own entries.
    std::vector<StaticCellLists> staticCells;
    float staticCellsStart = 0.0f;
    float staticCellsEnd = 0.0f;  // the farthest centre the grid was laid out for
    float staticCellSize = 1.0f;
    bool staticIndexDirty = true;
    /// The cell holding z, clamped to the grid.
    size_t StaticCell(float z) const;

    std::vector<PairKey> touching;  // trigger pairs overlapping after the last step
    std::vector<PairKey> scratch;   // the pairs of the step being made
    std::vector<TriggerEvent> triggerEvents;
    std::vector<CollisionEvent> collisionEvents;
    std::vector<StayListeners> stayListeners;  // the first listenersUsed are of listenersGeneration
    std::vector<Behaviour*> stayBehaviours;    // the lists' behaviours, one after another
    size_t listenersUsed = 0;
    uint32_t listenerHints[64] = {};  // by a hash of the object: where its list may be
    uint64_t listenersGeneration = 0;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine::detail
