/*
 * Forwards the static physics calls of game code to the PhysicsWorld of the current world, and
 * resolves what a ray hit or a collision refers to. The world is looked up anew on each call, so a
 * change of current world takes effect with the next one. No state is held here.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace engine {

Collider* RaycastHit::GetCollider() const { return collider.Get(); }

namespace {
PhysicsWorld& Current() { return PhysicsWorld::Of(World::Current()); }
}  // namespace

// Null has two meanings here: the reference yields no collider, or the collider has no attached
// body. Callers that must tell them apart check GetCollider first.
Rigidbody* RaycastHit::GetRigidbody() const {
    Collider* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

GameObject* RaycastHit::GetGameObject() const {
    Collider* c = collider.Get();
    return c ? &c->GetGameObject() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
    Collider* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

// Dereferences without a check, so collider must be set, unlike in the RaycastHit getters.
GameObject& Collision::GetGameObject() const { return collider->GetGameObject(); }

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's cast needs somewhere to write the closest hit; this overload drops it and keeps
    // the yes or no.
    RaycastHit unused;
    return Current().Raycast(origin, direction, unused, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Current().GetIgnoreLayerCollision(layerA, layerB);
}
Vec3 Physics::Gravity() { return Current().Gravity(); }
void Physics::SetGravity(Vec3 value) { Current().SetGravity(value); }
bool Physics::QueriesHitTriggers() { return Current().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool value) { Current().SetQueriesHitTriggers(value); }
void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace engine
