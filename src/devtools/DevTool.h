#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
}

class DevToolMain;
class GameData;
class GameManager;

/// The developer menu: its pages open, close, save and restart together, behind a hidden
/// button (and F1 on the desktop). Buttons call the upper-case operations.
class DevTool : public engine::Behaviour {
public:
    std::vector<engine::Ref<DevToolMain>> tools;
    engine::Ref<engine::GameObject> devToolPanel;
    engine::Ref<engine::GameObject> devToolHiddenButtonObj;
    GameData* gameData = nullptr;

    /// From the bus while enabled: keeps the record and hands the manager to every page.
    void SetVariable(GameManager* gm);
    void OpenDevTool();
    void CloseDevTool();
    bool IsOpen() const;
    /// Every page's save in order, then the record is stored.
    void SAVEBUTTON();
    void RESTARTBUTTON();
    void RewardedButton() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};
