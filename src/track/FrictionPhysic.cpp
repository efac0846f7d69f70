#include "track/FrictionPhysic.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "sound/GameSound.h"
#include "track/EffectPool.h"
#include "track/RacerContact.h"

void FrictionPhysic::OnCollisionStay(const engine::Collision& collision) {
    if (!RacerContact::IsPlayer(collision.GetGameObject())) return;
    const engine::Rigidbody* body = collision.rigidbody;
    if (!body || body->Velocity().Length() <= kSparkSpeed || collision.ContactCount() == 0) return;
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Selection);
    EffectPool::ShowEffect(pool.Get(), frictionFX, collision.GetContact(0).point);
    PlayGameSound("sparks", 1.0f, kSparkSoundGap);
}
