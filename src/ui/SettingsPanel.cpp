/*
 * Runs the settings panel, its vibration switch and its privacy options button. Opening and
 * closing share the InputController gate: each tests it, then shuts it for kInputGate seconds, so
 * a quick second press is dropped. The start of a race hides both panel and gear and sets inRace,
 * which nothing here clears, so a later CameraGamePosition event cannot bring the gear back.
 */
#include "ui/SettingsPanel.h"

#include "core/EventManager.h"
#include "core/InputController.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "ui/ConnectProblemPanel.h"

namespace {
// Without an InputController input counts as open and CloseInputFor does nothing, so the buttons
// work ungated.
bool InputOpen() { return !InputController::Instance || InputController::Instance->IsInputAvailable(); }
void CloseInputFor(float seconds) {
    if (InputController::Instance) InputController::Instance->EnableInputAfterDelay(seconds);
}
}  // namespace

void SettingsPanel::OnStart() {
    // Absent (a fresh install) or any other value keeps the scene's own look.
    const int stored = engine::Preferences::Current().GetInt(kVibrationKey, 0);
    if (!ui_off) return;
    if (stored == 1) ui_off->SetActive(false);
    if (stored == -1) ui_off->SetActive(true);
}

void SettingsPanel::ONOFFBUTTON() {
    if (!ui_off) return;
    ui_off->SetActive(!ui_off->ActiveSelf());
    // The state is read back after the toggle, so the stored value matches what is shown: if
    // ui_off was hidden, a press shows it and stores -1, which OnStart turns into shown again.
    engine::Preferences::Current().SetInt(kVibrationKey, ui_off->ActiveSelf() ? -1 : 1);
}

void SettingsPanel::SETTINGSOPEN() {
    if (!InputOpen()) return;
    // Asked on each opening rather than once at start, so the button follows the current answer.
    if (cmpButton) cmpButton->GetGameObject().SetActive(engine::Services::Consent().IsPrivacyOptionsRequired());
    CloseInputFor(kInputGate);
    if (panel) panel->SetActive(true);
    if (openButton) openButton->SetActive(false);
}

void SettingsPanel::SETTINGSCLOSE() {
    if (!InputOpen()) return;
    CloseInputFor(kInputGate);
    if (panel) panel->SetActive(false);
    if (openButton) openButton->SetActive(true);
}

void SettingsPanel::InActive() {
    inRace = true;
    if (panel) panel->SetActive(false);
    if (openButton) openButton->SetActive(false);
}

void SettingsPanel::CloseSettingsButton() {
    if (openButton) openButton->SetActive(false);
}

void SettingsPanel::OpenSettingsButton() {
    // The shop closes before the race only; once it runs the gear stays away.
    if (openButton && !inRace) openButton->SetActive(true);
}

void SettingsPanel::OnCMPButtonClick() {
    // The overlay goes up before the request, so a callback that returns at once still finds it
    // open to close.
    if (connectProblemPanel) connectProblemPanel->GetGameObject().SetActive(true);
    // The callback captures this copy and not the settings panel, so it does not need the panel to
    // exist when the form reports back. Close gets true when the form was not shown and false when
    // it was.
    engine::Ref<ConnectProblemPanel> overlay = connectProblemPanel;
    engine::Services::Consent().ShowPrivacyOptionsForm([overlay](bool shown) {
        if (ConnectProblemPanel* p = overlay.Get()) p->Close(!shown);
    });
}

void SettingsPanel::OnEnable() {
    EventManager::VehicleStartRace.Add(this, &SettingsPanel::InActive);
    EventManager::CameraShopPosition.Add(this, &SettingsPanel::CloseSettingsButton);
    EventManager::CameraGamePosition.Add(this, &SettingsPanel::OpenSettingsButton);
    if (cmpButton) cmpButton->onClick.AddListener(this, &SettingsPanel::OnCMPButtonClick);
}

// Mirrors OnEnable entry by entry; a listener left behind would be registered twice after the next
// enable.
void SettingsPanel::OnDisable() {
    EventManager::VehicleStartRace.Remove(this, &SettingsPanel::InActive);
    EventManager::CameraShopPosition.Remove(this, &SettingsPanel::CloseSettingsButton);
    EventManager::CameraGamePosition.Remove(this, &SettingsPanel::OpenSettingsButton);
    if (cmpButton) cmpButton->onClick.RemoveListener(this, &SettingsPanel::OnCMPButtonClick);
}
