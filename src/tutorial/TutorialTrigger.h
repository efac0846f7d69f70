#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class Platform;
namespace engine {
class GameObject;
}

/// A volume before a taught platform, a direct child of the level's Tutorial. The player's
/// racer entering it on a kind that does not suit the platform opens the prompt; on the right
/// kind nothing happens. Every entry is judged anew.
class TutorialTrigger : public engine::Behaviour {
public:
    /// The platform taught: its optimal kind is the one to pick.
    engine::Ref<Platform> platform;
    /// Shown when the prompt starts (hidden when the trigger is created); may be empty.
    engine::Ref<engine::GameObject> button;
    /// Withheld from the opponent until this trigger prompts.
    VehicleType vehicleType = VehicleType::Null;
    bool slowMotion = true;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnCreate() override;
};
