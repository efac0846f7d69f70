/*
 * Sorts what falls in by its controller: the player's racer ends the level, the opponent's is
 * lifted back out.
 */
#include "track/FailArea.h"

#include "core/EventManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "sound/GameSound.h"
#include "track/RacerContact.h"

void FailArea::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (RacerContact::IsPlayer(object)) {
        PlayGameSound("fall");
        EventManager::LevelManagerLose.Raise();
    } else if (RacerContact::IsOpponent(object)) {
        engine::Transform& racer = object.GetTransform();
        const engine::Vec3 at = racer.Position();
        // The height counts from the area, not from the racer: an area at y = -5 puts it at y = 5,
        // however deep it fell.
        racer.SetPosition({at.x, GetTransform().Position().y + kRescueHeight, at.z});
    }
}
