/*
 * Fans each menu operation out to the pages in list order, skipping references that are empty.
 * SetVariable must have delivered a manager before the save button can store anything, because it
 * supplies both the pages' manager and the record kept here. The panel and the hidden button are
 * switched in opposite directions, so one of them is shown at a time.
 */
#include "devtools/DevTool.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "devtools/DevToolMain.h"
#include "platform/scene/GameObject.h"

void DevTool::OnEnable() { EventManager::SetVariable.Add(this, &DevTool::SetVariable); }

void DevTool::OnDisable() { EventManager::SetVariable.Remove(this, &DevTool::SetVariable); }

void DevTool::SetVariable(GameManager* gm) {
    // A null manager also clears the record, so a later save runs the pages but stores nothing.
    gameData = gm ? gm->gameData : nullptr;
    for (const engine::Ref<DevToolMain>& tool : tools)
        if (DevToolMain* page = tool.Get()) page->SetVariable(gm);
}

void DevTool::OpenDevTool() {
    for (const engine::Ref<DevToolMain>& tool : tools)
        if (DevToolMain* page = tool.Get()) page->Open();
    if (engine::GameObject* hidden = devToolHiddenButtonObj.Get()) hidden->SetActive(false);
    if (engine::GameObject* panel = devToolPanel.Get()) panel->SetActive(true);
}

void DevTool::CloseDevTool() {
    for (const engine::Ref<DevToolMain>& tool : tools)
        if (DevToolMain* page = tool.Get()) page->Close();
    if (engine::GameObject* hidden = devToolHiddenButtonObj.Get()) hidden->SetActive(true);
    if (engine::GameObject* panel = devToolPanel.Get()) panel->SetActive(false);
}

// The panel's own active flag is the only open state; a missing panel counts as closed.
bool DevTool::IsOpen() const {
    engine::GameObject* panel = devToolPanel.Get();
    return panel && panel->ActiveSelf();
}

void DevTool::SAVEBUTTON() {
    for (const engine::Ref<DevToolMain>& tool : tools)
        if (DevToolMain* page = tool.Get()) page->Save();
    // Comes after the pages because some, such as the coin page, only write into the record and
    // rely on this store.
    if (gameData) SaveManager::Save(*gameData);
}

void DevTool::RESTARTBUTTON() {
    for (const engine::Ref<DevToolMain>& tool : tools)
        if (DevToolMain* page = tool.Get()) page->Restart();
}
