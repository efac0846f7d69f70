/*
 * Gives the player one-off feedback on entry and applies lift on every stay call; the two handlers
 * share no state.
 */
#include "track/WaterPhysic.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "sound/GameSound.h"
#include "track/EffectPool.h"
#include "track/RacerContact.h"
#include "vehicles/VehicleSystem.h"

void WaterPhysic::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.GetGameObject();
    if (!RacerContact::IsPlayer(object)) return;
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Selection);
    PlayGameSound("splash");
    engine::GameObject* splash =
        EffectPool::ShowEffect(pool.Get(), waterShaprFX, object.GetTransform().Position());
    if (!splash) return;
    engine::Transform& t = splash->GetTransform();
    const engine::Vec3 at = t.Position();
    // Only the height is replaced: a racer entering at (3, 2, 40) gets its splash at (3, 0.5, 40).
    t.SetPosition({at.x, kSplashHeight, at.z});
}

void WaterPhysic::OnTriggerStay(engine::Collider& other) {
    VehicleSystem* racer = RacerContact::RacerOf(other);
    // The kind is read on each call, so a racer that changes kind while inside gains or loses the
    // lift from the next call on.
    if (racer && racer->currentVehicleType == vehicleType) racer->PushUp(liftingForce);
}
