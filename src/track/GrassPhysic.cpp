/*
 * Answers the entry of a tagged collider with a tween on the tuft: shrinking for the mower,
 * bending for the rest.
 */
#include "track/GrassPhysic.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "track/RacerContact.h"

void GrassPhysic::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.GetGameObject();
    // The racers' root colliders are on another layer, so they do not move the grass themselves.
    if (object.Layer() != kTaggedLayer) return;
    engine::Transform& node = GetTransform();
    if (object.CompareTag(kMowerTag))
        engine::Tweens::ScaleLocal(node, engine::Vec3::Zero(), kSeconds);
    else
        engine::Tweens::RotateLocalBy(node, {kBendDegrees, 0.0f, 0.0f}, kSeconds);
}
