/*
 * Answers questions about the running level and presses its buttons, working from references that
 * Refresh gathers. Refresh has to run first and again after a scene change; until it finds a game
 * manager, the getters give null and the questions and presses give false. The selection row and
 * the end panels are reached through the game manager at the moment of the call, while the start
 * screen and the racers come from the stored references. Presses go through UiInput, and their
 * result says whether the button took them.
 */
#include "scenes/RaceView.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/TapToStart.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "race/AIVehicleController.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "track/Platform.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

bool RaceView::Refresh(engine::World& world) {
    // A game manager that still resolves means the same scene is running, so nothing is looked up
    // again. A racer missing at that lookup therefore stays null until the next scene.
    if (game) return false;
    GameManager* gm = world.FindFirst<GameManager>();
    if (!gm) return false;
    game = gm;
    level = gm->levelManager;
    startScreen = gm->uIManager ? gm->uIManager->tapToStart : engine::Ref<TapToStart>();
    player = world.FindFirst<VehicleController>();
    enemy = world.FindFirst<AIVehicleController>();
    return true;
}

GameManager* RaceView::Game() const { return game.Get(); }
LevelManager* RaceView::Level() const { return level.Get(); }
TapToStart* RaceView::StartScreen() const { return startScreen.Get(); }
AIVehicleController* RaceView::Opponent() const { return enemy.Get(); }

VehicleSystem* RaceView::Player() const { return player ? player->vehicle.Get() : nullptr; }
VehicleSystem* RaceView::Enemy() const { return enemy ? enemy->vehicle.Get() : nullptr; }

Platform* RaceView::PlayerPlatform() const {
    VehicleSystem* racer = Player();
    return racer ? racer->currentPlatform.Get() : nullptr;
}

bool RaceView::WaitingForTap() const {
    TapToStart* screen = startScreen.Get();
    return screen && screen->IsActiveAndEnabled() && !screen->startGame;
}

bool RaceView::TapStart() const {
    TapToStart* screen = startScreen.Get();
    if (!screen || !screen->startButton) return false;
    // The order matters: startGame is read after the press, so a press that was taken but did not
    // start the level gives false.
    return engine::UiInput::PressButton(*screen->startButton) && screen->startGame;
}

SelectButton* RaceView::ButtonOf(VehicleType kind) const {
    GameManager* gm = game.Get();
    if (!gm || !gm->uIManager || !gm->uIManager->controlPanel) return nullptr;
    for (const engine::Ref<SelectButton>& b : gm->uIManager->controlPanel->selectButtons)
        if (b && b->vehicleType == kind) return b.Get();
    return nullptr;
}

std::vector<VehicleType> RaceView::RowKinds() const {
    std::vector<VehicleType> kinds;
    GameManager* gm = game.Get();
    if (!gm || !gm->uIManager || !gm->uIManager->controlPanel) return kinds;
    // Empty references are skipped, so a position in the result can differ from the one in
    // selectButtons. A kind that has two buttons is listed twice.
    for (const engine::Ref<SelectButton>& b : gm->uIManager->controlPanel->selectButtons)
        if (b) kinds.push_back(b->vehicleType);
    return kinds;
}

bool RaceView::Press(VehicleType kind) const {
    SelectButton* button = ButtonOf(kind);
    if (!button) return false;
    auto* control = button->GetGameObject().GetComponent<engine::Button>();
    return control && engine::UiInput::PressButton(*control);
}

namespace {
engine::Button* GetButton(const GG_UI_WinPanel& win) {
    return win.nextButton ? win.nextButton->GetComponent<engine::Button>() : nullptr;
}
// No-thanks comes first; restart is the fallback when no-thanks is missing or cannot take a press
// now. Null means neither can.
engine::Button* GiveUpButton(const GG_UI_LosePanel& lose) {
    for (const engine::Ref<engine::Button>& b : {lose.noThanksButton, lose.restartButton})
        if (b && b->CanTakePress()) return b.Get();
    return nullptr;
}
}  // namespace

bool RaceView::RewardOffered() const {
    GameManager* gm = game.Get();
    GG_UI_WinPanel* win = gm && gm->uIManager ? gm->uIManager->winPanel.Get() : nullptr;
    engine::Button* get = win ? GetButton(*win) : nullptr;
    return win && win->IsRewardOffered() && get && get->CanTakePress();
}

bool RaceView::TakeReward() const {
    if (!RewardOffered()) return false;
    // The unchecked dereferences rest on RewardOffered, which has just proved the manager, the
    // panel and the button present.
    return engine::UiInput::PressButton(*GetButton(*game->uIManager->winPanel));
}

bool RaceView::CanGiveUp() const {
    GameManager* gm = game.Get();
    GG_UI_LosePanel* lose = gm && gm->uIManager ? gm->uIManager->losePanel.Get() : nullptr;
    return lose && lose->losePanel && lose->losePanel->ActiveInHierarchy() && GiveUpButton(*lose);
}

bool RaceView::GiveUp() const {
    if (!CanGiveUp()) return false;
    // The button is chosen again here, by the same test CanGiveUp has just passed, so it is not
    // null.
    return engine::UiInput::PressButton(*GiveUpButton(*game->uIManager->losePanel));
}
