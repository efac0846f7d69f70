#pragma once

#include <cstdint>
#include <limits>

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// 32 layers; a layer mask holds layer i as bit 1 << i (racer layer 6 → 0x40).
inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
/// Left out of ray casts that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

/// Whether a query hits trigger volumes: as the world's setting says (true unless changed),
/// never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// The closest hit of a ray cast.
struct RaycastHit {
    Vec3 point;
    /// Outward surface normal at the point.
    Vec3 normal;
    /// From the ray's origin to the point.
    float distance = 0.0f;
    Ref<Collider> collider;

    Collider* GetCollider() const;
    /// The hit collider's body, null for a static collider.
    Rigidbody* GetRigidbody() const;
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
};

/// Physics of the current world (World::Current()), as game code uses it. Each call acts on that
/// world's PhysicsWorld, created on first use.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Casts a ray from `origin` along `direction` (any length but zero) for at most
    /// `maxDistance` (infinity: 100 km, farther than any scene) against the colliders whose layer
    /// is in `layerMask`. A collider that contains the origin is not hit. On a hit returns true
    /// and fills `hit` with the closest one (of shapes met at the same distance, always the same
    /// one, however they were moved); otherwise returns false and leaves `hit` unchanged.
    /// Queries see colliders where the last physics step (or SyncTransforms) left them.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Every pair of layers collides and reports unless switched off here (symmetric).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// (0, −9.81, 0) by default.
    static Vec3 Gravity();
    static void SetGravity(Vec3 value);
    /// The default for ray casts: true, they hit trigger volumes.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    /// Brings every collider and body to its transform now, for a query made between physics
    /// steps after moving things.
    static void SyncTransforms();
};

}  // namespace engine
