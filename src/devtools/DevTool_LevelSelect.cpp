/*
 * Maps dropdown entries, counted from 0, to levels, counted from 1: entry 4 is level 5. Open reads
 * the record into the dropdown; Save writes the choice back, stores it and starts the sequence
 * that changes the scene.
 */
#include "devtools/DevTool_LevelSelect.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/SceneNames.h"
#include "platform/runtime/World.h"
#include "platform/ui/Dropdown.h"

void DevTool_LevelSelect::Open() {
    engine::Dropdown* list = dropdown.Get();
    if (!list || !gameManager || !gameManager->gameData) return;
    list->SetValueWithoutNotify(gameManager->gameData->level - 1);
    list->RefreshShownValue();
}

void DevTool_LevelSelect::Save() {
    engine::Dropdown* list = dropdown.Get();
    if (!list || !gameManager || !gameManager->gameData) return;
    GameData& data = *gameManager->gameData;
    const int chosen = list->Value() + 1;
    data.randomLevelIndex = 0;
    data.level = chosen;
    data.levelLoop = chosen;
    SaveManager::Save(data);
    StartSequence(LoadLevelSoon(chosen));
}

engine::Sequence DevTool_LevelSelect::LoadLevelSoon(int level) {
    // Waiting lets the menu's save loop finish with the remaining pages and store the record
    // before the scene is replaced.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    engine::World::Current().LoadScene(LevelSceneName(level));
}
