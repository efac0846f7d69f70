/*
 * Turns the player's fast rubbing contact into a haptic tick, a spark and a sound, and on the
 * player's lane stocks the spark pool at the start.
 */
#include "track/FrictionPhysic.h"

#include <cmath>

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "sound/GameSound.h"
#include "track/EffectPool.h"
#include "track/RacerContact.h"
#include "util/PoolObject.h"

void FrictionPhysic::OnStart() {
    EffectPool* p = pool.Get();
    if (!playersLane || !p) return;
    // The spark of a step shows before the one of a life earlier has gone back: one more.
    const auto grind = static_cast<size_t>(std::ceil(PoolObject::kLifeSeconds / engine::Time::FixedStep())) + 1;
    // A step of 0.0625 s, say, asks for 32 + 1 = 33 copies. Reserve fills up to that total per
    // template, so kerbs sharing one pool do not add up.
    p->Reserve(frictionFX, grind, GetGameObject().GetTransform().Position());
}

void FrictionPhysic::OnCollisionStay(const engine::Collision& collision) {
    if (!RacerContact::IsPlayer(collision.GetGameObject())) return;
    const engine::Rigidbody* body = collision.rigidbody;
    // A collision without contact points is dropped here because the spark needs the first one.
    if (!body || body->Velocity().Length() <= kSparkSpeed || collision.ContactCount() == 0) return;
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Selection);
    EffectPool::ShowEffect(pool.Get(), frictionFX, collision.GetContact(0).point);
    PlayGameSound("sparks", 1.0f, kSparkSoundGap);
}
