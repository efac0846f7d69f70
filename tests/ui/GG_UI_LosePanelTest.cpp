/*
 * Drives the lose panel from a lost race through its offer of a rescue for a watched ad, with
 * simulated ads whose fill, reward, length and display errors the tests set. LosePanelTest raises
 * the loss by event beside a parked player and looks at the panel's buttons, countdown, input gate
 * and saved rescue mark. ContinueRace plays a whole race with physics, loses it, continues and
 * wins. In both, the outcome is read from the recorded events: ContinuousGame for a granted
 * rescue, LoseGame for giving up. The mark lives in the preferences, so it outlasts the closing of
 * the panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bonus/LevelEndScene.h"
#include "platform/sdk/LocalAdMediationSdk.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSystem.h"

using namespace engine;
using namespace test::levelend;

namespace {

// Preference holding the rescue mark: a granted rescue sets it to 1, which turns the next loss
// into restart only, and LoseGame puts it back to 0.
constexpr const char* kRescueKey = "isCalledRescueScreen";

/// The lose panel beside the perfect meter and the win panel, the selection row, the ad manager
/// started and what the level manager does with the panels; a parked player on a water platform.
struct LosePanelTest : LevelEndScene {
    Racer player;
    Platform* water = nullptr;
    EventRecord events;
    const std::vector<VehicleType> kinds = {VehicleType::Motorcycle, VehicleType::SpeedBoat, VehicleType::ATV};

    void SetUp() override {
        LevelEndScene::SetUp();
        // Ground for the parked player only, around z = -500 and far from the water platform at 0
        // to 40.
        Ground(-520.0f, -480.0f);
        water = AddPlatform("water", PlatfromType::Road, VehicleType::SpeedBoat,
                            Rows({{VehicleType::Motorcycle, 5.0f}, {VehicleType::SpeedBoat, 20.0f}}), 0.0f, 40.0f);
        player = AddPlayer({0.0f, 0.5f, -500.0f}, kinds);
        BuildPerfectPanel({});
        BuildWinPanel();
        BuildLosePanel();
        BuildControlPanel(kinds);
        BuildDirector();
        StartAds();
        Step();
        level->optimalTypes = kinds;
        EventManager::SetVariable.Raise(gm);
        Step();
        // The player starts on a Motorcycle on a platform whose best kind is SpeedBoat, so the
        // switch made by a rescue can be seen.
        EventManager::VehicleStart.Raise(VehicleType::Motorcycle, water, level->optimalTypes);
        Step();
    }
    /// The race is lost: the level manager opens the panel.
    void Lose() {
        EventManager::LevelManagerLose.Raise();
        Step();
    }
    // False as well when the button itself is on but a parent, such as the closed panel, is off.
    bool Shown(const Ref<Button>& b) const { return b->GetGameObject().ActiveInHierarchy(); }
    float Fill() const { return lose->timeBar->FillAmount(); }
    // Counts requests to show an ad, whether or not they led to a reward.
    size_t AdsShown() const { return services->recorder->CallsOf("ads", "ShowRewardedAd").size(); }
    // An ad is already loaded after SetUp, so turning the fill off is not enough to be without
    // one. This shows it directly, past the panel; the fill has to be off beforehand or another ad
    // would be loaded in its place.
    void UseUpTheReadyAd() {
        services->ads->ShowRewardedAd(ads->rewardedAdUnitId, "", "");
        WatchAd();
    }
};

TEST_F(LosePanelTest, AnOfferCountsDownFiveSecondsAndThenLeavesTheContinueButtonInert) {
    Lose();
    ASSERT_TRUE(lose->losePanel->ActiveSelf());
    EXPECT_FALSE(Shown(lose->restartButton));
    EXPECT_FALSE(Shown(lose->noThanksButton));
    EXPECT_TRUE(lose->IsOfferOpen());
    EXPECT_TRUE(lose->continueAnim->IsEnabled());
    EXPECT_GT(Fill(), 0.99f);

    Seconds(1.0f);
    EXPECT_TRUE(Shown(lose->noThanksButton)) << "the give-up button a second after the offer";
    Seconds(1.5f);
    // 1.0 + 1.5 = 2.5 s of the five are gone, so half of the bar is left.
    EXPECT_NEAR(Fill(), 0.5f, 0.01f) << "linear";
    // Brings the total to 5.1 s, just past the end of the countdown.
    Seconds(2.6f);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(lose->continueButton->IsInteractable());
    EXPECT_FALSE(lose->continueAnim->IsEnabled());
    EXPECT_FALSE(lose->IsOfferOpen());
    // It neither closes nor gives up by itself, and the inert button takes no press.
    Seconds(3.0f);
    EXPECT_TRUE(lose->losePanel->ActiveSelf());
    EXPECT_FALSE(UiInput::PressButton(*lose->continueButton));
    // Called directly, past the button that refused the press: the method itself must turn down a
    // continue once the offer has ended.
    lose->RWContinue();
    WatchAd();
    EXPECT_EQ(AdsShown(), 0u);
    EXPECT_EQ(events.Count("LoseGame"), 0u);
    EXPECT_EQ(events.Count("ContinuousGame"), 0u);
}

TEST_F(LosePanelTest, TheCountdownSaysTheSecondsLeftAndAnEndedOfferLeavesOnlyTheWayOn) {
    auto seconds = [&] { return lose->countdownText->GetText(); };
    auto giveUp = [&] { return lose->noThanksText->GetText(); };
    auto barShown = [&] { return lose->timeBar->GetGameObject().ActiveInHierarchy(); };
    Lose();
    EXPECT_EQ(seconds(), "5");
    EXPECT_TRUE(barShown());
    // Waits add up, and the seconds left are rounded up: at 0.5 s there are 4.5 left, shown as 5;
    // at 1.1 s 3.9, shown as 4; at 2.1 s 2.9, shown as 3; at 4.6 s 0.4, shown as 1.
    const std::pair<float, const char*> moments[] = {{0.5f, "5"}, {0.6f, "4"}, {1.0f, "3"}, {2.5f, "1"}};
    for (auto [wait, said] : moments) {
        Seconds(wait);
        // The bar runs from 1 to 0 in five seconds, so the message works out the elapsed time from
        // its fill.
        EXPECT_EQ(seconds(), said) << "at " << 5 * (1 - Fill()) << " s";
    }
    Seconds(0.6f);  // the countdown ran out
    EXPECT_FALSE(lose->continueButton->GetGameObject().ActiveSelf()) << "CONTINUE goes with its offer";
    EXPECT_FALSE(barShown());
    EXPECT_TRUE(Shown(lose->noThanksButton));
    EXPECT_EQ(giveUp(), "RESTART") << "the one button left says what it does";
    EXPECT_FALSE(lose->IsOfferOpen());

    // The next loss of a new race offers it whole again.
    lose->ClosePanel();
    Lose();
    EXPECT_TRUE(Shown(lose->continueButton));
    EXPECT_TRUE(lose->IsOfferOpen());
    EXPECT_TRUE(barShown());
    EXPECT_EQ(seconds(), "5");
    EXPECT_EQ(giveUp(), "NO THANKS");
}

TEST_F(LosePanelTest, AFailedAdEndsTheOfferOutOfSightAndAUsedRescueShowsNoFrozenBar) {
    AdSettings().fill = false;
    UseUpTheReadyAd();
    Lose();
    // No ad is ready, so this press ends the offer early, and the countdown text is emptied rather
    // than left at its last number.
    lose->RWContinue();
    WatchAd();
    EXPECT_FALSE(lose->continueButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(lose->timeBar->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(lose->countdownText->GetText(), "");

    lose->ClosePanel();
    Preferences::Current().SetInt(kRescueKey, 1);  // as after a doubled win
    Lose();
    EXPECT_TRUE(Shown(lose->restartButton));
    EXPECT_FALSE(lose->timeBar->GetGameObject().ActiveInHierarchy()) << "no offer, no countdown";
}

TEST_F(LosePanelTest, AUsedRescueShowsOnlyTheRestartButtonWithoutACountdown) {
    Preferences::Current().SetInt(kRescueKey, 1);
    Lose();
    EXPECT_TRUE(Shown(lose->restartButton));
    EXPECT_FALSE(Shown(lose->continueButton));
    EXPECT_FALSE(Shown(lose->noThanksButton));
    EXPECT_FALSE(Tweens::IsTweening(*lose->timeBar));
    // Longer than the one second after which an open offer would bring up the give-up button.
    Seconds(1.5f);
    EXPECT_FALSE(Shown(lose->noThanksButton));
    lose->RWContinue();
    WatchAd();
    EXPECT_EQ(AdsShown(), 0u);

    ASSERT_TRUE(UiInput::PressButton(*lose->restartButton));  // the scene binds it to LoseGame
    // The press above only proves that the button can be used; the binding to LoseGame is not part
    // of this scene, so the call is made by hand.
    lose->LoseGame();
    EXPECT_EQ(events.Count("LoseGame"), 1u);
    // The fallback of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences::Current().GetInt(kRescueKey, 7), 0) << "the next level may rescue again";
}

TEST_F(LosePanelTest, AfterEitherActionTheOtherIsIgnoredForTwoSeconds) {
    // Without a reward no rescue can be granted, so the gate alone decides what happens to
    // LoseGame.
    AdSettings().watchToReward = false;  // the player closes the ad early
    Lose();
    lose->RWContinue();
    ASSERT_EQ(AdsShown(), 1u);
    Seconds(1.0f);
    lose->LoseGame();
    EXPECT_EQ(events.Count("LoseGame"), 0u) << "within 2 s of the continue";
    // 1.0 + 1.02 = 2.02 s after the continue, just past the gate of two seconds. The accepted
    // LoseGame closes the gate anew, which swallows the second tap.
    Seconds(1.02f);
    lose->LoseGame();
    EXPECT_EQ(events.Count("LoseGame"), 1u);
    lose->LoseGame();
    EXPECT_EQ(events.Count("LoseGame"), 1u) << "a double tap";
}

TEST_F(LosePanelTest, WithoutAnAdOrWhenItFailsToShowTheOfferEndsAtOnceAndThePanelWaits) {
    // Both rounds share one fixture, so the second also shows that a new loss reopens an offer
    // that ended early.
    for (bool noAd : {true, false}) {
        SCOPED_TRACE(noAd ? "no ad" : "failed to display");
        if (noAd) {
            AdSettings().fill = false;
            UseUpTheReadyAd();
        } else {
            AdSettings().fill = true;
            AdSettings().displayErrorCode = -23;
            // The first round left no ad loaded. Without this wait the second would only repeat
            // the case of no ad instead of reaching the display error.
            ASSERT_TRUE(RunUntil([&] { return services->ads->IsRewardedAdReady(ads->rewardedAdUnitId); }, 70.0f));
        }
        Lose();
        Seconds(0.5f);
        lose->RWContinue();
        // Without an ad the offer ends inside RWContinue, so there is nothing to wait for; a
        // display error arrives only later.
        if (!noAd) WatchAd();
        EXPECT_EQ(Fill(), 0.0f) << "the bar empties";
        EXPECT_FALSE(lose->continueButton->IsInteractable());
        EXPECT_FALSE(lose->continueAnim->IsEnabled());
        EXPECT_TRUE(lose->losePanel->ActiveSelf());
        EXPECT_EQ(events.Count("ContinuousGame"), 0u);
        // A failed attempt does not use up the rescue.
        EXPECT_FALSE(GG_UI_LosePanel::IsRescueUsed());
        Seconds(2.0f);  // past the input gate for the next round
    }
}

TEST_F(LosePanelTest, AnAdClosedBeforeItsRewardLeavesTheOfferRunning) {
    AdSettings().watchToReward = false;
    Lose();
    lose->RWContinue();
    WatchAd();
    EXPECT_TRUE(lose->IsOfferOpen());
    // The bounds stand for 0.25 to 1.5 s elapsed: the countdown was neither emptied nor started
    // again by the closed ad.
    EXPECT_GT(Fill(), 0.7f);
    EXPECT_LT(Fill(), 0.95f);
    Seconds(1.5f);  // past the gate: the player may try again
    AdSettings().watchToReward = true;
    lose->RWContinue();
    WatchAd();
    EXPECT_EQ(events.Count("ContinuousGame"), 1u);
}

TEST_F(LosePanelTest, AGrantedRescueResumesTheRaceOnceAndASecondLossOffersOnlyTheRestart) {
    Lose();
    ASSERT_FALSE(perfect->perfectPanel->ActiveSelf());
    lose->RWContinue();
    WatchAd();
    const std::vector<std::string> names = events.Names();
    // Gives the index of a name's first record, so a smaller number means an earlier event.
    const auto at = [&](const std::string& what) { return std::find(names.begin(), names.end(), what) - names.begin(); };
    ASSERT_EQ(events.Count("ContinuousGame"), 1u);
    EXPECT_LT(at("ContinuousGame"), at("AllButtonUnselected")) << "the race resumes, then the row is cleared";
    EXPECT_EQ(Preferences::Current().GetInt(kRescueKey, 0), 1);
    EXPECT_FALSE(lose->losePanel->ActiveSelf()) << "closed by the level manager";
    EXPECT_TRUE(perfect->perfectPanel->ActiveSelf());
    // The platform's own kind is marked on the row (the player now drives it).
    Step();
    for (const Ref<SelectButton>& button : ui->controlPanel->selectButtons)
        EXPECT_EQ(button->IsSelected(), button->vehicleType == VehicleType::SpeedBoat) << ToString(button->vehicleType);
    // The player was put on a Motorcycle in SetUp; the rescue switched it to the best kind of the
    // platform it lost on.
    EXPECT_EQ(player.system->currentVehicleType, VehicleType::SpeedBoat);

    // Lost again in the continued race: no second rescue.
    Lose();
    EXPECT_TRUE(Shown(lose->restartButton));
    EXPECT_FALSE(Shown(lose->continueButton));
    // Lets the two-second gate pass, so the refusal below comes from the used rescue and not from
    // the gate.
    Seconds(2.0f);
    lose->RWContinue();
    WatchAd();
    EXPECT_EQ(events.Count("ContinuousGame"), 1u);
}

TEST_F(LosePanelTest, ARewardArrivingAfterTheRescueWasGrantedGrantsNothing) {
    Lose();
    lose->RWContinue();
    WatchAd();
    ASSERT_EQ(events.Count("ContinuousGame"), 1u);
    // Another ad watched to its reward on the same registration (a second show by someone else).
    ASSERT_TRUE(RunUntil([&] { return services->ads->IsRewardedAdReady(ads->rewardedAdUnitId); }));
    // Goes through the ad manager and not through the panel, so the panel has an earned reward
    // without having asked for it.
    ads->ShowRewarded();
    WatchAd();
    EXPECT_EQ(events.Count("ContinuousGame"), 1u);
}

TEST_F(LosePanelTest, ARewardArrivingAfterThePlayerGaveUpGrantsNothing) {
    // The ad runs for 3 s: the player gives up at 2.1 s, past the gate, and the reward falls due
    // before the check at 3.1 s.
    AdSettings().watchSeconds = 3.0;
    Lose();
    lose->RWContinue();
    Seconds(2.1f);
    lose->LoseGame();
    ASSERT_EQ(events.Count("LoseGame"), 1u);
    Seconds(1.0f);
    EXPECT_EQ(events.Count("ContinuousGame"), 0u);
}

/// A lost race played with physics and continued: a shared start on land, a long water platform in
/// each lane, a shared end. The player never switches on its own, so the opponent finishes first.
struct ContinueRace : LevelEndScene {
    Racer player, opponent;
    Platform* end = nullptr;
    EventRecord events;

    void SetUp() override {
        LevelEndScene::SetUp();
        gameData.levelLoop = 0;
        Ground(-50.0f, 1000.0f);
        // Land and sea swap the fast kind. A player staying on the Motorcycle needs 200 / 5 = 40 s
        // for the water at these speeds, an opponent on the SpeedBoat 200 / 22, about 9 s.
        const auto land = Rows({{VehicleType::Motorcycle, 20.0f}, {VehicleType::SpeedBoat, 5.0f}});
        const auto sea = Rows({{VehicleType::Motorcycle, 5.0f}, {VehicleType::SpeedBoat, 22.0f}});
        Platform* start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle, land, -10.0f, 30.0f);
        // Only the player's water platform is listed with the creator; the continue places both
        // racers by it.
        creator->playerPlatforms.emplace_back(AddPlatform("water-player", PlatfromType::Road, VehicleType::SpeedBoat,
                                                          sea, 30.0f, 230.0f, kPlayerLane, 3.0f, true));
        AddPlatform("water-opponent", PlatfromType::Road, VehicleType::SpeedBoat, sea, 30.0f, 230.0f, kOpponentLane, 3.0f);
        end = AddPlatform("end", PlatfromType::End, VehicleType::Motorcycle, land, 230.0f, 260.0f);
        const std::vector<VehicleType> kinds = {VehicleType::Motorcycle, VehicleType::SpeedBoat};
        // The player's controller hears the continue before the opponent's, which lines up beside it.
        player = AddPlayer({kPlayerLane, 0.5f, 0.0f}, kinds);
        opponent = AddOpponent({kOpponentLane, 0.5f, 0.0f}, kinds);
        BuildPerfectPanel({});
        BuildWinPanel();
        BuildLosePanel();
        BuildControlPanel(kinds);
        BuildDirector();
        StartAds();
        // Starts last, once racers, panels and ads are all in place to hear its events.
        StartRace(kinds, VehicleType::Motorcycle, start);
    }
};

TEST_F(ContinueRace, AContinuePutsBothRacersBackLevelRearmsTheEndAndTheRaceCanStillBeWon) {
    // The opponent crosses the end first, which raises Lose and disarms the end.
    ASSERT_TRUE(RunUntil([&] { return events.Count("Lose") == 1; }, 60.0f));
    ASSERT_FALSE(end->IsArmedEnd());
    Step();
    ASSERT_TRUE(lose->IsOfferOpen());
    lose->RWContinue();
    ASSERT_TRUE(RunUntil([&] { return events.Count("ContinuousGame") == 1; }, 2.0f));

    // Level with each other, each in its own lane, over the player's platform; the end armed again.
    const Vec3 p = player.Position(), o = opponent.Position();
    EXPECT_NEAR(p.z, o.z, 1e-3f);
    EXPECT_NEAR(p.y, o.y, 1e-3f);
    EXPECT_NEAR(p.x, kPlayerLane, 1e-3f);
    EXPECT_NEAR(o.x, kOpponentLane, 1e-3f);
    // The middle of the water platform, (30 + 230) / 2.
    EXPECT_NEAR(p.z, 130.0f, 1e-3f);
    EXPECT_TRUE(end->IsArmedEnd());
    EXPECT_EQ(player.system->currentVehicleType, VehicleType::SpeedBoat);
    // The race goes on from a standstill, with no speed or multiplier carried over from before the
    // loss.
    EXPECT_EQ(player.system->currentSpeed, 0.0f);
    EXPECT_EQ(player.system->speedMultiple, 1.0f);
    EXPECT_FALSE(lose->losePanel->ActiveSelf());

    // The rest of the water in the right kind beats the opponent's reaction time.
    ASSERT_TRUE(RunUntil([&] { return events.Count("Win") + events.Count("Lose") == 2; }, 60.0f));
    // The first loss is still in the record, so a total of two results means one new finish, and
    // one of each kind means that the player won it.
    EXPECT_EQ(events.Count("Win"), 1u);
    EXPECT_EQ(events.Count("Lose"), 1u);
    EXPECT_FALSE(end->IsArmedEnd());
    // The small extra puts the check just past the delay after which the win panel makes its
    // offer.
    Seconds(GG_UI_WinPanel::kClaimDelay + 0.05f);
    EXPECT_TRUE(win->IsRewardOffered()) << "won without a streak: the win panel at once";
}

}  // namespace
