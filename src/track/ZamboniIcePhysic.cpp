/*
 * Lowers the zone's own node a little on each stay call from the machine's collider and ignores
 * all others.
 */
#include "track/ZamboniIcePhysic.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "track/RacerContact.h"

void ZamboniIcePhysic::OnTriggerStay(engine::Collider& other) {
    const engine::GameObject& object = other.GetGameObject();
    if (object.Layer() != kTaggedLayer || !object.CompareTag(kMachineTag)) return;
    // Scaled by the frame time: a 0.02 s step sinks the node by 0.01 units.
    GetTransform().Translate({0.0f, -kSinkSpeed * engine::Time::FrameTime(), 0.0f}, engine::Space::Self);
}
