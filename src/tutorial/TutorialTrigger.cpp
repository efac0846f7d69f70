/*
 * Hides its button at creation and, on entry, passes the player's mismatch with the platform on to
 * the parent Tutorial.
 */
#include "tutorial/TutorialTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "track/Platform.h"
#include "track/RacerContact.h"
#include "tutorial/Tutorial.h"
#include "vehicles/VehicleSystem.h"

void TutorialTrigger::OnCreate() {
    if (button) button->SetActive(false);
}

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!RacerContact::IsPlayer(object) || !platform) return;
    VehicleSystem* racer = RacerContact::RacerOf(other);
    Tutorial* tutorial = GetGameObject().GetComponentInParent<Tutorial>();
    if (!racer || !tutorial) return;
    // Two kinds are in play: the platform's decides whether to prompt, while vehicleType is the
    // one handed back to the opponent.
    if (racer->currentVehicleType != platform->optimalType)
        tutorial->OpenTutorial(platform.Get(), button.Get(), vehicleType, slowMotion);
}
