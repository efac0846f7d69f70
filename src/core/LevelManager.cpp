/*
 * Reacts to bus events raised elsewhere in the level. The references arrive first with SetVariable
 * and are kept in members; StartGame then measures the course, sets up the interface and starts an
 * endless sequence that moves the sliders. Win and Lose store the outcome, close the racing
 * interface and open a panel, while PerfectlyDone reads that stored outcome to open a panel put
 * off until then. Missing interface parts are skipped, so a scene may lack some of them.
 */
#include "core/LevelManager.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "bonus/PerfectManager.h"
#include "core/GameManager.h"
#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"  // Slider.h reads it
#include "platform/ui/Slider.h"
#include "race/AIVehicleController.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "track/Platform.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/GG_UI_ProgressBar_Slider.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleController.h"

// Has to run before StartGame, which reads these members. GameManager_Start raises this event
// first and StartGame two frames later.
void LevelManager::SetVariable(GameManager* gm) {
    if (!gm) return;
    uIManager = gm->uIManager;
    gameData = gm->gameData;
    player = gm->player;
    enemy = gm->enemy;
    // Cached apart from uIManager because Win, Lose and ContinuousGame use it directly; it stays
    // empty when the scene has no interface.
    perfectManager = uIManager ? uIManager->perfectManager : engine::Ref<PerfectManager>();
}

void LevelManager::StartGame() {
    EventManager::VehicleStart.Raise(startVehicleType, startPlatform.Get(), optimalTypes);

    ControlPanel* controlPanel = uIManager ? uIManager->controlPanel.Get() : nullptr;
    if (controlPanel) controlPanel->OpenClosePanel(true);

    // Stays 0 when either platform is missing, so a value from an earlier start is not carried
    // over.
    finishDis = 0.0f;
    if (startPlatform && finishPlatform)
        finishDis = engine::Distance(startPlatform->GetTransform().Position(), finishPlatform->GetTransform().Position());

    int levelLoop = gameData ? gameData->levelLoop : 0;
    if (uIManager && uIManager->progressBar) uIManager->progressBar->CreateProgressBar(0.0f, 0.0f, finishDis, levelLoop);
    if (uIManager && uIManager->coinPanel) {
        uIManager->coinPanel->WriteCoin(gameData ? gameData->coin : 0);
        uIManager->coinPanel->OpenClosePanel(true);
    }

    if (controlPanel) {
        // Marks the button of the kind both racers start with; the first match ends the search, so
        // a second button of the same kind is left alone.
        for (const engine::Ref<SelectButton>& button : controlPanel->selectButtons) {
            if (button && button->vehicleType == startVehicleType) {
                button->SetSelectButtonImage();
                break;
            }
        }
    }

    // Started last because the sequence subtracts from finishDis, which must be measured by then.
    StartSequence(f_Progress());
}

void LevelManager::StartRace() {
    if (!uIManager) return;
    if (uIManager->progressBar) uIManager->progressBar->OpenClosePanel(true);
    if (uIManager->perfectManager) uIManager->perfectManager->OpenClosePanel(true);
    if (uIManager->coinPanel) uIManager->coinPanel->OpenClosePanel(false);
}

void LevelManager::Win() {
    // Kept for PerfectlyDone, which runs later and has no other way to know which panel to open.
    _win = true;
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Success);
    CloseRacingInterface();
    // With a streak, the win panel waits for the bonus road to spend it.
    PerfectManager* perfect = perfectManager.Get();
    // With perfectCount at 3, neither panel is touched here and PerfectlyDone opens the win panel
    // later; at 0, or without a PerfectManager, the win panel opens right away.
    if (!perfect || perfect->perfectCount == 0) {
        if (perfect) perfect->OpenClosePanel(false);
        if (uIManager && uIManager->winPanel) uIManager->winPanel->OpenClosePanel(true);
    }
    EventManager::Ads_GamePause.Raise();
}

void LevelManager::Lose() {
    // Clears a win stored earlier, so that a later PerfectlyDone opens the losing panel.
    _win = false;
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Failure);
    if (PerfectManager* perfect = perfectManager.Get()) perfect->OpenClosePanel(false);
    if (uIManager && uIManager->losePanel) uIManager->losePanel->OpenClosePanel(true);
    CloseRacingInterface();
    EventManager::Ads_GamePause.Raise();
}

void LevelManager::PerfectlyDone() {
    if (!uIManager) return;
    if (_win) {
        if (uIManager->winPanel) uIManager->winPanel->OpenClosePanel(true);
    } else if (uIManager->losePanel) {
        uIManager->losePanel->OpenClosePanel(true);
    }
}

// Undoes the panel changes of Lose. The sliders need no restart, since f_Progress does not end
// with a loss.
void LevelManager::ContinuousGame() {
    if (!uIManager) return;
    if (PerfectManager* perfect = perfectManager.Get()) perfect->OpenClosePanel(true);
    if (uIManager->losePanel) uIManager->losePanel->OpenClosePanel(false);
    if (uIManager->progressBar) uIManager->progressBar->OpenClosePanel(true);
    if (uIManager->controlPanel) uIManager->controlPanel->OpenClosePanel(true);
}

void LevelManager::CloseRacingInterface() {
    if (!uIManager) return;
    if (uIManager->progressBar) uIManager->progressBar->OpenClosePanel(false);
    if (uIManager->controlPanel) uIManager->controlPanel->OpenClosePanel(false);
}

// Looks up the bar and the finish again on every pass, so a frame without them is skipped and the
// loop carries on.
engine::Sequence LevelManager::f_Progress() {
    for (;;) {
        GG_UI_ProgressBar_Slider* bar = uIManager ? uIManager->progressBar.Get() : nullptr;
        if (bar && finishPlatform) {
            engine::Vec3 finish = finishPlatform->GetTransform().Position();
            // Progress is the start-to-finish distance minus what is left, in a straight line:
            // with finishDis 200 and 150 still to go, the slider gets 50. Behind the start the
            // value is negative, and beyond the finish it falls again.
            if (player && bar->playerProgressSlider)
                bar->playerProgressSlider->SetValue(finishDis - engine::Distance(player->GetTransform().Position(), finish));
            if (enemy && bar->enemyProgressSlider)
                bar->enemyProgressSlider->SetValue(finishDis - engine::Distance(enemy->GetTransform().Position(), finish));
        }
        // Hands control back once per pass; without it the loop would never let the frame end.
        co_await engine::NextFrame();
    }
}

void LevelManager::OnEnable() {
    EventManager::SetVariable.Add(this, &LevelManager::SetVariable);
    EventManager::StartGame.Add(this, &LevelManager::StartGame);
    EventManager::ContinuousGame.Add(this, &LevelManager::ContinuousGame);
    EventManager::VehicleStartRace.Add(this, &LevelManager::StartRace);
    EventManager::LevelManagerWin.Add(this, &LevelManager::Win);
    EventManager::LevelManagerLose.Add(this, &LevelManager::Lose);
    EventManager::PerfectManagerPerfectlyDone.Add(this, &LevelManager::PerfectlyDone);
}

// Mirrors OnEnable pair by pair; a handler added there needs its removal here, or it stays
// registered after disabling.
void LevelManager::OnDisable() {
    EventManager::SetVariable.Remove(this, &LevelManager::SetVariable);
    EventManager::StartGame.Remove(this, &LevelManager::StartGame);
    EventManager::ContinuousGame.Remove(this, &LevelManager::ContinuousGame);
    EventManager::VehicleStartRace.Remove(this, &LevelManager::StartRace);
    EventManager::LevelManagerWin.Remove(this, &LevelManager::Win);
    EventManager::LevelManagerLose.Remove(this, &LevelManager::Lose);
    EventManager::PerfectManagerPerfectlyDone.Remove(this, &LevelManager::PerfectlyDone);
}
