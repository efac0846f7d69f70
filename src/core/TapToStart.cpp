/*
 * Holds the race behind the start screen until a tap. The SetVariable handler fills the level text
 * and the list of button images, while OnStart launches one sequence that pulses the prompt and
 * polls startGame, the flag STARTBUTTON sets. Once it sees the flag, the sequence hides its
 * object, raises the race start, switches the images back on and raises Ads_GameStart.
 */
#include "core/TapToStart.h"

#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/InputController.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "ui/UIManager.h"

void TapToStart::SetVariable(GameManager* gm) {
    if (levelText && gm && gm->gameData) levelText->SetText("LEVEL " + std::to_string(gm->gameData->levelLoop));
    buttons.clear();
    if (!gm || !gm->uIManager || !gm->uIManager->controlPanel) return;
    // A missing button still adds an empty reference, so positions here match those in
    // selectButtons; the loops over the images skip the empty ones.
    for (const engine::Ref<SelectButton>& button : gm->uIManager->controlPanel->selectButtons)
        buttons.emplace_back(button ? button->buttonImage : engine::Ref<engine::Image>());
}

void TapToStart::STARTBUTTON() {
    // A shop hides the start screen while it is open: no tap reaches the race through it.
    if (panel && !panel->ActiveInHierarchy()) return;
    InputController* gate = InputController::Instance;
    if (gate && !gate->IsInputAvailable()) return;
    if (gate) gate->EnableInputAfterDelay(kInputDelay);
    startGame = true;
}

void TapToStart::OpenClosePanel(bool active) {
    if (panel) panel->SetActive(active);
}

void TapToStart::OnStart() { StartSequence(f_StartScreen()); }

void TapToStart::OnEnable() { EventManager::SetVariable.Add(this, &TapToStart::SetVariable); }

void TapToStart::OnDisable() { EventManager::SetVariable.Remove(this, &TapToStart::SetVariable); }

engine::Sequence TapToStart::f_StartScreen() {
    co_await engine::NextFrame();
    for (const engine::Ref<engine::Image>& image : buttons)
        if (image) image->SetEnabled(false);

    for (;;) {
        // Set before the delay, so the loop still does one scale step and waits one frame before
        // it ends.
        bool leave = false;
        if (startGame) {
            leave = true;
            co_await engine::WaitRealSeconds(kStartDelay);
        }
        if (textTransform) {
            // Breathes between scale 1.0 and 1.1 once per real second, whatever the time scale.
            float r = std::fmod(0.2f * engine::Time::RealTimeSinceStartup(), 0.2f);
            // Folds the ramp r into a triangle: at 0.25 s r = 0.05 gives p = 0.05, at 0.5 s p
            // peaks at 0.1, at 0.75 s it is back to 0.05.
            float p = 0.1f - std::fabs(r - 0.1f);
            textTransform->SetLocalScale({1.0f + p, 1.0f + p, 1.0f + p});
        }
        co_await engine::NextFrame();
        if (leave) break;
    }

    // No co_await follows, so the rest runs in one go although the object is already inactive.
    GetGameObject().SetActive(false);
    EventManager::VehicleStartRace.Raise();
    for (const engine::Ref<engine::Image>& image : buttons)
        if (image) image->SetEnabled(true);
    EventManager::Ads_GameStart.Raise();
}
