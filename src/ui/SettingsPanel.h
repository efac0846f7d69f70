#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class ConnectProblemPanel;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

/// The start screen's settings: a gear button opens a window with the vibration switch and,
/// where the consent rules ask for it, the privacy-options button. The window holds a column of
/// switches (`switches`), where further settings take their place under the vibration switch.
/// Gone from the race's start to the end of the level, and while a shop is open.
class SettingsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<ConnectProblemPanel> connectProblemPanel;
    engine::Ref<engine::GameObject> openButton;
    engine::Ref<engine::Button> cmpButton;
    /// The vibration-off look of the switch: shown means vibration is off.
    engine::Ref<engine::GameObject> ui_off;
    /// The column the switches stand in, top to bottom (scene data).
    engine::Ref<engine::GameObject> switches;

    static constexpr const char* kVibrationKey = "_VIBRATION";
    /// Seconds the input gate stays closed after the window opens or closes.
    static constexpr float kInputGate = 0.7f;

    void ONOFFBUTTON();
    void SETTINGSOPEN();
    void SETTINGSCLOSE();
    /// The race started: gear and window are gone until the next level.
    void InActive();
    void CloseSettingsButton();
    void OpenSettingsButton();
    void OnCMPButtonClick();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool inRace = false;
};
