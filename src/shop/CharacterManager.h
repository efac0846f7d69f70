#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
}

class CharacterData;

/// On each vehicle model of the player's racer: shows the driver the player chose.
class CharacterManager : public engine::Behaviour {
public:
    /// The run's character record; not owned.
    CharacterData* characterData = nullptr;
    /// By character id.
    std::vector<engine::Ref<engine::GameObject>> characters;

    /// Shows exactly the driver in use; a stored index outside the drivers shows the first.
    void UpdateCharacter();

protected:
    void OnStart() override;
};
