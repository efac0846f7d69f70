/*
 * Gives the bots their eyes and hands on a running level. Refresh finds the level's GameManager
 * and keeps references to the objects around it, and the queries then read live state through
 * them, answering null, false, Null or an empty list when something is absent. Presses go through
 * engine::UiInput::PressButton, as a finger's would, and several of them also check the state the
 * press should have changed. A caller can thus tell a press that took from one that landed but was
 * dropped.
 */
#include "sim/RaceView.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/TapToStart.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "race/AIVehicleController.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "track/Platform.h"
#include "tutorial/GG_UI_Tutorial.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/RequestStoreReview.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

// True only on the call that finds the GameManager. While game is set nothing is searched again,
// and without a manager the next call tries afresh.
bool RaceView::Refresh(engine::World& world) {
    if (game) return false;
    GameManager* gm = world.FindFirst<GameManager>();
    if (!gm) return false;
    game = gm;
    level = gm->levelManager;
    startScreen = gm->uIManager ? gm->uIManager->tapToStart : engine::Ref<TapToStart>();
    // A level's manager has found both racers when it started; other scenes are searched.
    player = gm->player ? gm->player.Get() : world.FindFirst<VehicleController>();
    enemy = gm->enemy ? gm->enemy.Get() : world.FindFirst<AIVehicleController>();
    review = gm->uIManager ? gm->uIManager->requestStoreReview : engine::Ref<RequestStoreReview>();
    return true;
}

GameManager* RaceView::Game() const { return game.Get(); }
LevelManager* RaceView::Level() const { return level.Get(); }
TapToStart* RaceView::StartScreen() const { return startScreen.Get(); }
AIVehicleController* RaceView::Opponent() const { return enemy.Get(); }

// The vehicle is looked up through the controller at each call, not kept by Refresh, so a changed
// vehicle is seen at once.
VehicleSystem* RaceView::Player() const { return player ? player->vehicle.Get() : nullptr; }
VehicleSystem* RaceView::Enemy() const { return enemy ? enemy->vehicle.Get() : nullptr; }

Platform* RaceView::PlayerPlatform() const {
    VehicleSystem* racer = Player();
    return racer ? racer->currentPlatform.Get() : nullptr;
}

// Once startGame is set the level no longer waits, even if the screen is still active.
bool RaceView::WaitingForTap() const {
    TapToStart* screen = startScreen.Get();
    return screen && screen->IsActiveAndEnabled() && !screen->startGame;
}

// Both the component's own object and its panel must be active in the hierarchy; a panel left
// active under a hidden parent does not count.
engine::GameObject* RaceView::ShownReviewPrompt() const {
    RequestStoreReview* found = review.Get();
    if (!found || !found->GetGameObject().ActiveInHierarchy()) return nullptr;
    engine::GameObject* prompt = found->android_panel.Get();
    return prompt && prompt->ActiveInHierarchy() ? prompt : nullptr;
}

bool RaceView::ReviewPromptShown() const { return ShownReviewPrompt() != nullptr; }

// With the prompt up, one call presses its close button and then the start button. If the prompt
// still takes the press, the result is false and the caller tries again on a later frame.
bool RaceView::TapStart() const {
    TapToStart* screen = startScreen.Get();
    if (!screen || !screen->startButton) return false;
    // The prompt's backdrop takes every press over the start screen until it is answered.
    if (engine::GameObject* prompt = ShownReviewPrompt())
        if (engine::Transform* close = prompt->GetTransform().Find("Window/Close"))
            if (auto* button = close->GetGameObject().GetComponent<engine::Button>()) engine::UiInput::PressButton(*button);
    // The order matters: startGame is read after the press, because a press can land on the button
    // and still be dropped by the screen.
    return engine::UiInput::PressButton(*screen->startButton) && screen->startGame;
}

// The first button of the kind in the row wins, and empty slots are skipped. A hidden button is
// found as well; whether it can be pressed is left to the press.
SelectButton* RaceView::ButtonOf(VehicleType kind) const {
    GameManager* gm = game.Get();
    if (!gm || !gm->uIManager || !gm->uIManager->controlPanel) return nullptr;
    for (const engine::Ref<SelectButton>& b : gm->uIManager->controlPanel->selectButtons)
        if (b && b->vehicleType == kind) return b.Get();
    return nullptr;
}

VehicleType RaceView::HandPointsAt() const {
    GameManager* gm = game.Get();
    if (!gm || !gm->uIManager || !gm->uIManager->controlPanel) return VehicleType::Null;
    const GG_UI_Tutorial* panel = gm->uIManager->tutorialPanel.Get();
    if (!panel || !panel->IsHandTapTutorial() || !panel->hand || !panel->hand->GetGameObject().ActiveInHierarchy())
        return VehicleType::Null;
    // The hand is put on its button's point; a pixel of slack for the layout's rounding.
    const engine::Vec3 at = panel->hand->Position();
    // Offsets of 0.4 and 0.3 give a distance of 0.5, which matches; a distance of exactly 1 does
    // not. If two buttons were that close, the first in the row would be taken.
    for (const engine::Ref<SelectButton>& b : gm->uIManager->controlPanel->selectButtons)
        if (b && engine::Distance(b->GetTransform().Position(), at) < 1.0f) return b->vehicleType;
    return VehicleType::Null;
}

// Row order is kept and hidden buttons are included, so a kind listed here may still refuse its
// press.
std::vector<VehicleType> RaceView::RowKinds() const {
    std::vector<VehicleType> kinds;
    GameManager* gm = game.Get();
    if (!gm || !gm->uIManager || !gm->uIManager->controlPanel) return kinds;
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
engine::Button* ButtonOn(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}
// No thanks comes before restart. A button that exists but cannot take a press is passed over, so
// restart serves when no thanks is not available.
engine::Button* GiveUpButton(const GG_UI_LosePanel& lose) {
    for (const engine::Ref<engine::Button>& b : {lose.noThanksButton, lose.restartButton})
        if (b && b->CanTakePress()) return b.Get();
    return nullptr;
}
bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->ActiveInHierarchy(); }
}  // namespace

GG_UI_WinPanel* RaceView::WinPanel() const {
    GameManager* gm = game.Get();
    return gm && gm->uIManager ? gm->uIManager->winPanel.Get() : nullptr;
}

GG_UI_LosePanel* RaceView::LosePanel() const {
    GameManager* gm = game.Get();
    return gm && gm->uIManager ? gm->uIManager->losePanel.Get() : nullptr;
}

bool RaceView::WinShown() const {
    GG_UI_WinPanel* win = WinPanel();
    return win && Shown(win->winPanel);
}

bool RaceView::LoseShown() const {
    GG_UI_LosePanel* lose = LosePanel();
    return lose && Shown(lose->losePanel);
}

// A reward on offer is not enough: the button must also be able to take a press at this moment.
bool RaceView::RewardOffered() const {
    GG_UI_WinPanel* win = WinPanel();
    engine::Button* get = win ? ButtonOn(win->nextButton) : nullptr;
    return win && win->IsRewardOffered() && get && get->CanTakePress();
}

bool RaceView::RewardTaken() const {
    GG_UI_WinPanel* win = WinPanel();
    return win && win->IsRewardTaken();
}

bool RaceView::TakeReward() const {
    if (!RewardOffered()) return false;
    // RewardOffered has just checked the panel and its button, so neither is tested for null
    // again.
    return engine::UiInput::PressButton(*ButtonOn(WinPanel()->nextButton));
}

// Without a win panel this is 0, and NeedleMultiplier then gives the multiplier of angle 0, so ask
// CanClaim before relying on either.
float RaceView::Needle() const {
    GG_UI_WinPanel* win = WinPanel();
    return win ? win->rotZ : 0.0f;
}

int RaceView::NeedleMultiplier() const { return GG_UI_WinPanel::ClaimMultiplier(Needle()); }

// The needle offer sits on multiRevenuePanel, an object whose Button has to be looked up. The
// panel's claimButton belongs to the doubling offer, see CanDouble.
bool RaceView::CanClaim() const {
    GG_UI_WinPanel* win = WinPanel();
    engine::Button* offer = win ? ButtonOn(win->multiRevenuePanel) : nullptr;
    return win && win->IsRewardOffered() && offer && offer->CanTakePress();
}

bool RaceView::PressClaim() const {
    if (!CanClaim()) return false;
    return engine::UiInput::PressButton(*ButtonOn(WinPanel()->multiRevenuePanel));
}

bool RaceView::CanDouble() const {
    GG_UI_WinPanel* win = WinPanel();
    return win && win->IsRewardOffered() && win->claimButton && win->claimButton->CanTakePress();
}

bool RaceView::PressDouble() const {
    if (!CanDouble()) return false;
    return engine::UiInput::PressButton(*WinPanel()->claimButton);
}

bool RaceView::RescueOffered() const {
    GG_UI_LosePanel* lose = LosePanel();
    return lose && Shown(lose->losePanel) && lose->IsOfferOpen() && lose->continueButton->CanTakePress();
}

bool RaceView::PressContinue() const {
    if (!RescueOffered()) return false;
    GG_UI_LosePanel* lose = LosePanel();
    // The gate is read before the press because a press that takes closes it. Only open before and
    // closed after counts: if it was closed already, the press may land but the result is false.
    const bool gateOpen = lose->_isInputAvailable;
    return engine::UiInput::PressButton(*lose->continueButton) && gateOpen && !lose->_isInputAvailable;
}

// This can be true while the rescue is still offered; choosing between the two is left to the
// caller.
bool RaceView::CanGiveUp() const {
    GG_UI_LosePanel* lose = LosePanel();
    return lose && Shown(lose->losePanel) && GiveUpButton(*lose);
}

bool RaceView::GiveUp() const {
    if (!CanGiveUp()) return false;
    GG_UI_LosePanel* lose = LosePanel();
    // The same test as in PressContinue: the press took only if it closed a gate that was open.
    const bool gateOpen = lose->_isInputAvailable;
    return engine::UiInput::PressButton(*GiveUpButton(*lose)) && gateOpen && !lose->_isInputAvailable;
}
