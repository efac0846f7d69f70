/*
 * Works out a level's coin reward, swings a needle that picks a multiplier, and pays through one
 * of three routes that share the rewardTaken flag. SetVariable has to bring the game record first;
 * OpenPanel then schedules ClaimSolve, which fills earnedCoin and opens the routes. The ad routes
 * test IsRewardOffered on the press and again when the reward arrives, because another route may
 * have paid in between. The order of payment and event differs: GETBUTTON pays and saves before
 * raising WinGame, ClaimSuccess pays while a count runs and the event follows it, and WinGame
 * raises first and leaves the save to OnDisable.
 */
#include "ui/GG_UI_WinPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "bonus/PerfectManager.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ads/AppLovinAdManager.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "services/sdk/SDKManager.h"
#include "ui/UIManager.h"

using Velmoran::AppLovinAdManager;

int GG_UI_WinPanel::BaseReward(int levelLoop) {
    if (levelLoop <= 30) return 100;
    if (levelLoop <= 60) return 125;
    return 150;
}

// The sign is dropped, so the zones are symmetric, and they are tested from the narrowest
// outwards, so the order of the tests matters. An angle of -6.2 becomes 6.2, fails 2.5, passes
// 7.85 and gives 4.
int GG_UI_WinPanel::ClaimMultiplier(float angle) {
    const float a = std::fabs(angle);
    if (a == 0.0f) return 1;
    if (a <= 2.5f) return 5;
    if (a <= 7.85f) return 4;
    if (a <= 13.3f) return 3;
    return 2;  // the swing never passes 17 degrees
}

std::string_view GG_UI_WinPanel::ClaimCaption(int multiplier) {
    switch (multiplier) {
        case 5: return "CLAIM 5X";
        case 4: return "CLAIM 4X";
        case 3: return "CLAIM 3X";
        case 2: return "CLAIM 2X";
        default: return {};
    }
}

void GG_UI_WinPanel::OnEnable() { EventManager::SetVariable.Add(this, &GG_UI_WinPanel::SetVariable); }

void GG_UI_WinPanel::OnDisable() {
    EventManager::SetVariable.Remove(this, &GG_UI_WinPanel::SetVariable);
    // The scene change after WinGame disables the panel: the doubling offer's coins, added
    // after the event, are stored here.
    if (gameData) SaveManager::Save(*gameData);
}

void GG_UI_WinPanel::SetVariable(GameManager* gm) {
    loop = true;
    // A null manager clears the record; AddCoins then does nothing and no save is made.
    gameData = gm ? gm->gameData : nullptr;
    perfectManager = gm && gm->uIManager ? gm->uIManager->perfectManager : engine::Ref<PerfectManager>();
}

void GG_UI_WinPanel::OnPhysicsStep() {
    if (!loop) return;
    // The angle comes from the clock rather than from adding up steps, so it cannot drift. At 0.2
    // s it is 17 × sin(0.5) ≈ 8.15 degrees, just past 7.85 and so in the 3x zone.
    rotZ = kNeedleDegrees * std::sin(kNeedleSpeed * engine::Time::GameTime());
    if (indicator) indicator->SetLocalEulerAngles({0.0f, 0.0f, rotZ});
    WriteClaimTexts();
}

void GG_UI_WinPanel::WriteClaimTexts() {
    const int multiplier = ClaimMultiplier(rotZ);
    // At exactly 0 the previous texts stay; writing them would blank the caption and show the
    // unmultiplied amount.
    if (multiplier == 1) return;
    if (claimText) claimText->SetText(std::string(ClaimCaption(multiplier)));
    if (claimCoinTextMultiRev)
        claimCoinTextMultiRev->SetText(std::to_string(static_cast<int64_t>(earnedCoin) * multiplier));
}

void GG_UI_WinPanel::OpenClosePanel(bool active) {
    if (active)
        OpenPanel();
    else
        ClosePanel();
}

void GG_UI_WinPanel::OpenPanel() {
    Invoke(&GG_UI_WinPanel::ClaimSolve, kClaimDelay);
    engine::Preferences::Current().SetInt(Velmoran::SDKManager::kRescueShownKey, 0);
}

void GG_UI_WinPanel::ClosePanel() {
    if (winPanel) winPanel->SetActive(false);
}

// For level 45 with 3 perfects the base is 125 and the reward 125 × (3 + 1) = 500; with no
// perfects it stays 125. Without a game record the level counts as 0, which gives a base of 100.
void GG_UI_WinPanel::ClaimSolve() {
    if (winPanel) winPanel->SetActive(true);
    const int base = BaseReward(gameData ? gameData->levelLoop : 0);
    earnedCoin = base;
    const int perfects = perfectManager ? perfectManager->gameEndTotalPerfectCount : 0;
    // A streak is bounded by the track's platforms; a larger one saturates rather than wraps.
    if (perfects > 0)
        earnedCoin = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(base) * (int64_t{perfects} + 1),
                                                            std::numeric_limits<int32_t>::max()));
    const std::string shown = std::to_string(earnedCoin);
    if (getCoinText) getCoinText->SetText(shown);
    if (youEarnedCoinText) youEarnedCoinText->SetText(shown);
    // Set last, once the amount is final: until then IsRewardOffered is false and a press pays
    // nothing. Nothing in this class clears this flag or rewardTaken, so one instance pays one
    // level.
    rewardShown = true;
}

void GG_UI_WinPanel::OpenNextButton() {
    if (nextButton) nextButton->SetActive(true);
}

// The sum is made in 64 bits so that it can be compared with the limit before narrowing: a balance
// of 2,147,483,600 plus 100 stops at 2,147,483,647. Zero and negative amounts are ignored.
void GG_UI_WinPanel::AddCoins(int64_t amount) {
    if (!gameData || amount <= 0) return;
    const int64_t total = static_cast<int64_t>(gameData->coin) + amount;
    gameData->coin = total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                 : static_cast<int32_t>(total);
}

void GG_UI_WinPanel::GETBUTTON() {
    if (!IsRewardOffered()) return;
    // Set before the event is raised, so a handler that leads back here stops at the check above.
    rewardTaken = true;
    AddCoins(earnedCoin);
    if (gameData) SaveManager::Save(*gameData);
    EventManager::WinGame.Raise();
}

void GG_UI_WinPanel::APPLYCLAIM() {
    if (!IsRewardOffered()) return;
    // This freezes rotZ, which ClaimSuccess reads after the ad, so the multiplier paid belongs to
    // the angle at the press and not to the moment the reward arrives.
    loop = false;
    AppLovinAdManager* ads = AppLovinAdManager::Instance;
    if (!ads || !ads->IsRewardedAvailable()) return;
    // The callbacks may run after the panel has gone, so they hold a Ref and look the panel up
    // again instead of using this directly.
    engine::Ref<GG_UI_WinPanel> self(this);
    ads->ShowRewarded()
        .OnRewardedAdReceivedReward([self](const std::string&, const AppLovinAdManager::Reward&) {
            if (GG_UI_WinPanel* panel = self.Get()) panel->ClaimSuccess();
        })
        .OnRewardedAdDismissed([](const std::string&) {})
        .OnRewardedAdFailedToDisplay([](const std::string&, int) {});
}

void GG_UI_WinPanel::ClaimSuccess() {
    if (!IsRewardOffered()) return;
    rewardTaken = true;
    const int multiplier = ClaimMultiplier(rotZ);
    if (multiRevenuePanel) multiRevenuePanel->SetActive(false);
    // Paid: the plain reward and the doubling offer are no longer on the table, and the title
    // alone counts up to what the player got.
    if (nextButton) nextButton->SetActive(false);
    if (claimPanel) claimPanel->SetActive(false);
    // The payment below does not wait for the sequence, so the coins are added and saved before
    // WinGame is raised at its end.
    StartSequence(EndGame(multiplier));
    AddCoins(static_cast<int64_t>(earnedCoin) * multiplier);
    if (gameData) SaveManager::Save(*gameData);
}

// A reward of 200 with a multiple of 3 counts from 200 to 600 in one second. The end value
// saturates like the balance does, because the product can exceed an int.
engine::Sequence GG_UI_WinPanel::EndGame(int multiple) {
    countedCoin = earnedCoin;
    const int64_t wanted = static_cast<int64_t>(earnedCoin) * multiple;
    const int end = wanted > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                 : static_cast<int>(wanted);
    engine::Tweens::To(
        this, [this] { return countedCoin; }, [this](int v) { countedCoin = v; }, end, kCountSeconds)
        .OnUpdate([this] {
            if (youEarnedCoinText) youEarnedCoinText->SetText(std::to_string(countedCoin));
            Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Selection);
        });
    // The wait is 0.1 s longer than the count, so the final number is reached before WinGame is
    // raised.
    co_await engine::WaitSeconds(kWinGameDelay);
    EventManager::WinGame.Raise();
}

void GG_UI_WinPanel::RWContinue() {
    if (!IsRewardOffered()) return;
    AppLovinAdManager* ads = AppLovinAdManager::Instance;
    if (!ads || !ads->IsRewardedAvailable()) {
        // Unlike APPLYCLAIM, which leaves its offer open for another press, a missing ad closes
        // this one; the other two ways out stay available.
        DisableClaimButton();
        return;
    }
    engine::Ref<GG_UI_WinPanel> self(this);
    ads->ShowRewarded()
        .OnRewardedAdReceivedReward([self](const std::string&, const AppLovinAdManager::Reward&) {
            if (GG_UI_WinPanel* panel = self.Get()) panel->DoubleReward();
        })
        .OnRewardedAdDismissed([](const std::string&) {})
        .OnRewardedAdFailedToDisplay([self](const std::string&, int) {
            if (GG_UI_WinPanel* panel = self.Get()) panel->DisableClaimButton();
        });
}

// rewardTaken is left unset here on purpose: WinGame tests the same condition and sets the flag
// itself, so setting it earlier would make WinGame return without paying.
void GG_UI_WinPanel::DoubleReward() {
    if (!IsRewardOffered()) return;
    // OpenPanel cleared this key, so a doubled win leaves the rescue marked as used.
    engine::Preferences::Current().SetInt(Velmoran::SDKManager::kRescueShownKey, 1);
    // The doubled amount replaces earnedCoin because WinGame pays that field: 500 becomes 1000.
    earnedCoin = static_cast<int32_t>(std::min<int64_t>(2 * static_cast<int64_t>(earnedCoin),
                                                        std::numeric_limits<int32_t>::max()));
    WinGame();
}

void GG_UI_WinPanel::WinGame() {
    if (!IsRewardOffered()) return;
    rewardTaken = true;
    EventManager::WinGame.Raise();
    AddCoins(earnedCoin);
}

void GG_UI_WinPanel::DisableClaimButton() {
    if (claimButton) claimButton->SetInteractable(false);
}
