/*
 * Switches every driver object off and then one back on, so it does not matter which was showing
 * before. The choice is read from the record on start and on each UpdateCharacter call.
 */
#include "shop/CharacterManager.h"

#include <string>

#include "core/CharacterData.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

void CharacterManager::OnStart() { UpdateCharacter(); }

void CharacterManager::UpdateCharacter() {
    if (characters.empty()) return;
    for (const engine::Ref<engine::GameObject>& character : characters)
        if (character) character->SetActive(false);
    size_t index = 0;
    if (characterData) {
        const int selected = characterData->data.characterSelectedIndex;
        // With three drivers, a stored 3 or -1 falls through to the error and index 0.
        if (selected >= 0 && static_cast<size_t>(selected) < characters.size())
            index = static_cast<size_t>(selected);
        else
            engine::Log::Error("character record '" + characterData->Name() + "': characterSelectedIndex " +
                               std::to_string(selected) + " is outside its " + std::to_string(characters.size()) +
                               " drivers; showing the first");
    }
    if (engine::GameObject* character = characters[index].Get()) character->SetActive(true);
}
