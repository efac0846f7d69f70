#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/physics/Physics.h"
#include "platform/runtime/World.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

namespace detail {
class PhysicsImpl;
}

/// The physics of one World, over Bullet: owned by the World (GetOrAddSystem) and created when
/// the first body, collider or query needs it. Physics (Physics.h) reaches it for game code.
///
/// One physics step (the frame loop calls PhysicsStep after the behaviours' OnPhysicsStep, with
/// the fixed step; a time scale of 0 runs none):
///  1. transforms moved since the last step move their bodies and colliders;
///  2. gravity, drag and constraints on each awake dynamic body (Rigidbody.h), then one Bullet
///     step of exactly dt;
///  3. bodies write their pose back to their transforms; wheels cast their rays;
///  4. trigger and collision callbacks, in this order: trigger exits, enters, stays, then
///     collision stays.
///
/// Triggers. A pair qualifies when at least one collider is a trigger, at least one side has a
/// body (dynamic or kinematic) and their layers collide. Overlap is tested exactly on the
/// poses after the step (touching counts):
///  - enter in the step in which the overlap appears; stay in every later step while it lasts
///    (not in the enter step); exit in the first step without it;
///  - a collider that is disabled, deactivated or destroyed while overlapping sends no exit.
/// Collision stay: every step in which two solid colliders touch (within 1 cm), at least one on a
/// dynamic body; kinematic against static or kinematic reports nothing.
///
/// Who is told, for each side of a pair: if that side's collider is a trigger, its own object and
/// its body's object; if it is solid, its body's object (its own object when static). The
/// argument is the other side's collider. Every behaviour on a told object gets the callback,
/// disabled ones included, unless the object is inactive in the hierarchy at that moment.
/// Callbacks may change anything; events whose collider went away meanwhile are dropped.
class PhysicsWorld final : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The physics of `world`, created on first use.
    static PhysicsWorld& Of(World& world);

    void PhysicsStep(float dt) override;

    /// See Physics::Raycast.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Physics::kInfinity,
                 uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Layers that collide with `layer`, as a mask.
    uint32_t CollisionMask(int layer) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    Vec3 Gravity() const;
    void SetGravity(Vec3 value);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool value);
    void SyncTransforms();

    /// Counts, for tests and benchmarks.
    size_t BodyCount() const;
    size_t ColliderCount() const;
    size_t TouchingTriggerPairs() const;

    /// The Bullet side, for the module's own components.
    detail::PhysicsImpl& Impl() { return *impl; }

private:
    std::unique_ptr<detail::PhysicsImpl> impl;
};

}  // namespace engine
