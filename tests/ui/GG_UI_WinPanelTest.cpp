/*
 * Plays the win panel in a simulated scene, from opening it to the WinGame event, and checks what
 * the player is paid. A test opens the panel, waits out the delay before the reward, then takes it
 * plainly, claims it times the needle's zone for an ad, or doubles it for an ad. These three ways
 * share one paid state, so the first to pay shuts the others. Time moves when a test steps frames,
 * and ads end when it lets them. The balance in memory, the stored balance and the recorded events
 * are checked separately, because their order differs between the ways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bonus/LevelEndScene.h"
#include "platform/sdk/LocalAdMediationSdk.h"

using namespace engine;
using namespace test::levelend;

namespace {

constexpr const char* kRescueKey = "isCalledRescueScreen";

/// The win panel with the perfect meter beside it, the ad manager started, the references handed
/// out; the level paid 200 coins (level 10 with one perfect) to a player holding 1000.
struct WinPanelTest : LevelEndScene {
    EventRecord events;

    void SetUp() override {
        LevelEndScene::SetUp();
        gameData.levelLoop = 10;
        gameData.coin = 1000;
        // Puts 1000 in the store as well, so that a later StoredCoin() of 1000 means that a
        // payment has not been saved yet.
        SaveManager::Save(gameData);
        events.record = &gameData;
        BuildPerfectPanel({});
        BuildWinPanel();
        StartAds();
        // Raised after both panels are built, since this event hands them their references; a
        // panel built later needs it raised again.
        EventManager::SetVariable.Raise(gm);
        // Level 10 has a base of 100, so the reward is 100 * (1 + 1) = 200. The balances expected
        // below build on it: 1200 plain, 1400 doubled, 1600 at 3X, 1800 at 4X.
        perfect->gameEndTotalPerfectCount = 1;
    }
    /// Opens the panel and waits until it shows the reward.
    void Open() {
        win->OpenPanel();
        // The extra 0.02 s is one step, which carries the clock past the delay instead of just up
        // to it. A failed assertion here leaves this helper but not the calling test.
        Seconds(GG_UI_WinPanel::kClaimDelay + 0.02f);
        ASSERT_TRUE(win->IsRewardOffered());
    }
    /// Frames until the needle stands in the zone of `multiplier`.
    bool NeedleInZone(int multiplier) {
        // A full swing takes 2 * pi / 2.5, about 2.5 s, so 5 s passes each zone several times. At
        // its fastest the needle moves about 0.85 degrees in a 0.02 s step, too little to jump
        // over a zone.
        return RunUntil([&] { return GG_UI_WinPanel::ClaimMultiplier(win->rotZ) == multiplier; }, 5.0f);
    }
    /// Frames until the retried loads have an ad ready.
    bool AdReady() {
        return RunUntil([&] { return services->ads->IsRewardedAdReady(ads->rewardedAdUnitId); }, 70.0f);
    }
    size_t AdsShown() const { return services->recorder->CallsOf("ads", "ShowRewardedAd").size(); }
};

TEST(WinPanelRules, TheBaseRewardFollowsTheLevelNumber) {
    // The values stand on both sides of each rise: 100 up to level 30, 125 from 31 to 60, 150 from
    // 61, and still 150 at level 500.
    for (auto [levelLoop, coins] : {std::pair{1, 100}, {30, 100}, {31, 125}, {60, 125}, {61, 150}, {500, 150}})
        EXPECT_EQ(GG_UI_WinPanel::BaseReward(levelLoop), coins) << levelLoop;
}

TEST(WinPanelRules, TheNeedlesZonesIncludeTheirUpperBounds) {
    struct Case {
        float angle;
        int multiplier;
    };
    // The sign of the angle does not matter. Going outwards the zones end at 2.5, 7.85 and 13.3
    // degrees: 7.85 still gives 4 while -7.86 gives 3. Exactly 0 is a case of its own and gives 1.
    for (Case c : {Case{0.0f, 1}, {0.01f, 5}, {2.5f, 5}, {-2.5f, 5}, {2.51f, 4}, {7.85f, 4}, {-7.86f, 3}, {13.3f, 3},
                   {13.31f, 2}, {17.0f, 2}, {-17.0f, 2}}) {
        EXPECT_EQ(GG_UI_WinPanel::ClaimMultiplier(c.angle), c.multiplier) << c.angle;
    }
    for (auto [multiplier, caption] : {std::pair{5, "CLAIM 5X"}, {4, "CLAIM 4X"}, {3, "CLAIM 3X"}, {2, "CLAIM 2X"}})
        EXPECT_EQ(GG_UI_WinPanel::ClaimCaption(multiplier), caption);
    EXPECT_TRUE(GG_UI_WinPanel::ClaimCaption(1).empty());
}

TEST_F(WinPanelTest, TheRewardIsTheBaseTimesThePerfectsPlusOne) {
    struct Case {
        int levelLoop, perfects, coins;
    };
    // For level 45 with three perfects the sum is 125 * (3 + 1) = 500. The same panel solves all
    // the cases in turn, so each call has to replace the earlier amount, not add to it.
    for (Case c : {Case{30, 0, 100}, {30, 1, 200}, {45, 3, 500}, {61, 0, 150}}) {
        gameData.levelLoop = c.levelLoop;
        perfect->gameEndTotalPerfectCount = c.perfects;
        win->ClaimSolve();
        EXPECT_EQ(win->earnedCoin, c.coins) << c.levelLoop << " " << c.perfects;
        EXPECT_EQ(win->getCoinText->GetText(), std::to_string(c.coins));
        EXPECT_EQ(win->youEarnedCoinText->GetText(), std::to_string(c.coins));
    }
}

TEST_F(WinPanelTest, TheNeedleSwingsSeventeenDegreesEitherWayWhileHiddenAndCaptionsItsZone) {
    ASSERT_FALSE(win->winPanel->ActiveSelf());
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 200; ++i) {  // 4 s: more than one swing
        Step();
        // Read in the physics step, on the physics clock: this frame's step ended at Now().
        EXPECT_NEAR(win->rotZ, 17.0f * std::sin(2.5f * Now()), 1e-3f);
        // The transform reports angles from 0 to 360, so a needle at -10 degrees reads as 350.
        EXPECT_NEAR(win->indicator->LocalEulerAngles().z, win->rotZ < 0 ? win->rotZ + 360.0f : win->rotZ, 1e-2f);
        const int multiplier = GG_UI_WinPanel::ClaimMultiplier(win->rotZ);
        EXPECT_EQ(win->claimText->GetText(), GG_UI_WinPanel::ClaimCaption(multiplier));
        lowest = std::min(lowest, win->rotZ);
        highest = std::max(highest, win->rotZ);
    }
    // The steps need not hit the exact peak. At worst one falls 0.01 s beside it, which still
    // reads about 16.99 degrees, so 16.9 leaves room.
    EXPECT_LT(lowest, -16.9f);
    EXPECT_GT(highest, 16.9f);
}

TEST_F(WinPanelTest, TheRewardShowsOnePointThreeSecondsAfterOpeningEvenIfThePanelWasSwitchedOffMeanwhile) {
    Preferences::Current().SetInt(kRescueKey, 1);
    win->OpenPanel();
    // The fallback of 7 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Preferences::Current().GetInt(kRescueKey, 7), 0) << "the lose panel may offer its rescue again";
    Seconds(0.5f);
    // The delay has to go on without the panel's object being active: 0.5 + 0.78 = 1.28 s is still
    // too early, and 0.04 s more passes the 1.3 s mark.
    win->GetGameObject().SetActive(false);
    Seconds(0.78f);
    EXPECT_FALSE(win->IsRewardOffered());
    Seconds(0.04f);
    EXPECT_TRUE(win->IsRewardOffered());
    EXPECT_TRUE(win->winPanel->ActiveSelf());
    EXPECT_EQ(win->earnedCoin, 200);
}

TEST_F(WinPanelTest, ThePlainRewardIsPaidOnceAndSavedBeforeWinGame) {
    win->GETBUTTON();  // before the reward is shown: nothing to take
    EXPECT_EQ(events.Count("WinGame"), 0u);
    Open();
    win->GETBUTTON();
    EXPECT_EQ(gameData.coin, 1200);
    // This is the balance the store held at the moment of the event. A save made after raising it
    // would leave 1000 here.
    EXPECT_EQ(events.storedCoinAtWinGame, std::vector<int>{1200});

    // Every other way out is closed now.
    win->GETBUTTON();
    win->APPLYCLAIM();
    win->RWContinue();
    win->WinGame();
    WatchAd();
    EXPECT_EQ(events.Count("WinGame"), 1u);
    EXPECT_EQ(gameData.coin, 1200);
    // The refused claims do not even ask for an ad, so the player does not watch one for nothing.
    EXPECT_EQ(AdsShown(), 0u);
}

TEST_F(WinPanelTest, AClaimGrantedAt3XCountsTheCoinsFrom200To600InASecondAndWinsOnePointOneSecondsAfter) {
    Open();
    ASSERT_TRUE(NeedleInZone(3));
    win->APPLYCLAIM();
    // Read after the press, because the claim is what stops the needle; its angle fixes the
    // multiplier until the ad ends.
    const float stopped = win->rotZ;
    ASSERT_EQ(AdsShown(), 1u);

    // The reward comes when the ad has been watched; then the count runs.
    ASSERT_TRUE(RunUntil([&] { return !win->multiRevenuePanel->ActiveSelf(); }, 2.0f));
    // The multiplier offer disappearing marks the grant, and the times below are measured from
    // here.
    const float grantedAt = Now();
    EXPECT_EQ(win->rotZ, stopped) << "the needle stays where it stopped";
    // The whole 3 * 200 = 600 is paid at the grant. The count that follows only changes the text,
    // so leaving during it loses no coins.
    EXPECT_EQ(gameData.coin, 1600);
    EXPECT_EQ(StoredCoin(), 1600) << "saved at once";
    win->GETBUTTON();  // pressed during the count: already paid
    EXPECT_EQ(gameData.coin, 1600);

    std::vector<std::pair<float, int>> shown;  // (seconds since the grant, text)
    const size_t selectionsBefore = HapticCount("selection");
    // The limit of 3 s ends the loop if WinGame does not come, and the next assertion then reports
    // it.
    while (events.Count("WinGame") == 0 && Now() - grantedAt < 3.0f) {
        Step();
        shown.emplace_back(Now() - grantedAt, std::stoi(win->youEarnedCoinText->GetText()));
    }
    ASSERT_EQ(events.Count("WinGame"), 1u);
    EXPECT_NEAR(events.TimeOf("WinGame") - grantedAt, GG_UI_WinPanel::kWinGameDelay, 0.021f);
    EXPECT_EQ(events.storedCoinAtWinGame, std::vector<int>{1600}) << "saved before the event";

    // Out-quad from 200 to 600 over one second: 500 half-way, 600 at the end, never down.
    int previous = 200;
    for (auto [t, coins] : shown) {
        EXPECT_GE(coins, previous) << t;
        previous = coins;
        if (std::fabs(t - 0.5f) < 0.011f) {
            // Half-way, out-quad has covered 1 - 0.5 * 0.5 = 0.75 of the way: 200 + 0.75 * 400 =
            // 500. The text moves about 8 coins a step there, so 12 allows for roughly one step of
            // lag.
            EXPECT_NEAR(coins, 500, 12) << t;
        }
        // The step that finishes the count falls between 0.97 s and 1.03 s, so that gap is left
        // unchecked.
        if (t > 1.03f) {
            EXPECT_EQ(coins, 600) << t;
        } else if (t < 0.97f) {
            EXPECT_LT(coins, 600) << t;
        }
    }
    EXPECT_EQ(shown.back().second, 600);
    // A selection tick for every step of the count (about 50 frames in a second).
    EXPECT_GE(HapticCount("selection") - selectionsBefore, 45u);
    EXPECT_LE(HapticCount("selection") - selectionsBefore, 52u);
    Seconds(1.0f);
    EXPECT_EQ(events.Count("WinGame"), 1u);
}

TEST_F(WinPanelTest, AGrantedClaimTakesThePlainRewardAndTheDoublingOfferOffThePanel) {
    Open();
    win->OpenNextButton();
    // Both offers must be visible first, or the checks after the grant would pass on a panel that
    // had not shown them.
    ASSERT_TRUE(win->nextButton->ActiveInHierarchy());
    ASSERT_TRUE(win->claimPanel->ActiveInHierarchy());
    win->APPLYCLAIM();
    ASSERT_TRUE(RunUntil([&] { return !win->multiRevenuePanel->ActiveSelf(); }, 2.0f));
    EXPECT_FALSE(win->nextButton->ActiveSelf()) << "GET and its amount no longer stand for what was paid";
    EXPECT_FALSE(win->claimPanel->ActiveSelf()) << "nor DOUBLE";
    EXPECT_TRUE(win->winPanel->ActiveSelf()) << "the title counts up on the panel";
}

TEST_F(WinPanelTest, WithoutAnAdTheNeedleStaysStoppedAndALaterPressClaimsAtThatAngle) {
    // Turned off before the ready ad is used up, so that the load replacing it finds nothing.
    AdSettings().fill = false;
    services->ads->ShowRewardedAd(ads->rewardedAdUnitId, "", "");  // the ready ad goes elsewhere
    WatchAd();
    Open();
    ASSERT_TRUE(NeedleInZone(4));
    win->APPLYCLAIM();
    const float stopped = win->rotZ;
    Seconds(1.0f);
    EXPECT_EQ(win->rotZ, stopped);
    EXPECT_EQ(gameData.coin, 1000) << "nothing is paid";
    EXPECT_TRUE(win->IsRewardOffered());

    AdSettings().fill = true;
    ASSERT_TRUE(AdReady());  // a retried load finds one
    win->APPLYCLAIM();
    WatchAd();
    // The second press does not set the needle swinging again; it claims 4X at the angle of the
    // first.
    EXPECT_EQ(win->rotZ, stopped);
    EXPECT_EQ(gameData.coin, 1000 + 4 * 200);
}

TEST_F(WinPanelTest, AClaimAdClosedEarlyOrFailingToShowPaysNothingAndThePlainRewardStays) {
    for (bool closedEarly : {true, false}) {
        SCOPED_TRACE(closedEarly ? "closed before the reward" : "failed to display");
        // In the second round the ad would be watched to its reward, so the display error alone is
        // what prevents the payment.
        AdSettings().watchToReward = !closedEarly;
        AdSettings().displayErrorCode = closedEarly ? 0 : -23;
        // The panel stays open after a failed ad, so the second round goes on with the same offer
        // and the same stopped needle.
        if (!win->IsRewardOffered()) Open();
        ASSERT_TRUE(NeedleInZone(5));  // the second time the needle already stands there
        win->APPLYCLAIM();
        WatchAd();
        Seconds(1.0f);
        EXPECT_EQ(gameData.coin, 1000);
        EXPECT_EQ(events.Count("WinGame"), 0u);
        EXPECT_TRUE(win->multiRevenuePanel->ActiveSelf());
    }
    win->GETBUTTON();
    EXPECT_EQ(gameData.coin, 1200);
}

TEST_F(WinPanelTest, TheRewardTakenWhileAnOffersAdPlaysLeavesThatAdsRewardUnpaid) {
    for (bool doubling : {false, true}) {
        SCOPED_TRACE(doubling ? "the doubling offer" : "the multiplier offer");
        gameData.coin = 1000;
        if (doubling) {  // a fresh panel: the first one has paid
            BuildWinPanel();
            EventManager::SetVariable.Raise(gm);
        }
        ASSERT_TRUE(AdReady());
        Open();
        // The event record is kept across both rounds, so the wins are compared with the count
        // before this one.
        const size_t wins = events.Count("WinGame");
        if (doubling)
            win->RWContinue();
        else
            win->APPLYCLAIM();
        Step(2);
        win->GETBUTTON();  // the plain reward while the ad is on
        WatchAd();
        // Waits beyond the delay a granted claim needs for its WinGame, so that a second event
        // would be counted.
        Seconds(GG_UI_WinPanel::kWinGameDelay + 0.1f);
        EXPECT_EQ(gameData.coin, 1200) << "paid once, plainly";
        EXPECT_EQ(StoredCoin(), 1200);
        EXPECT_EQ(events.Count("WinGame"), wins + 1);
        EXPECT_EQ(Preferences::Current().GetInt(kRescueKey, 0), 0) << "an unpaid doubling uses up no rescue";
    }
}

TEST_F(WinPanelTest, AHugeStreakSaturatesTheRewardInsteadOfWrappingIt) {
    // The product is about 100 * 2^30, some fifty times what a 32-bit amount holds.
    perfect->gameEndTotalPerfectCount = std::numeric_limits<int>::max() / 2;
    Open();
    EXPECT_EQ(win->earnedCoin, std::numeric_limits<int32_t>::max());
    win->GETBUTTON();
    EXPECT_EQ(gameData.coin, std::numeric_limits<int32_t>::max()) << "the balance saturates too";
}

TEST_F(WinPanelTest, TheDoublingOffersCoinsComeAfterWinGameAndAreSavedWhenThePanelGoes) {
    Open();
    // Cleared so that the 1 found afterwards must come from the granted doubling.
    Preferences::Current().SetInt(kRescueKey, 0);
    win->RWContinue();
    WatchAd();
    ASSERT_EQ(events.Count("WinGame"), 1u);
    EXPECT_EQ(events.coinAtWinGame, std::vector<int>{1000}) << "the coins follow the event";
    EXPECT_EQ(gameData.coin, 1400);
    EXPECT_EQ(Preferences::Current().GetInt(kRescueKey, 0), 1) << "no rescue in the next level";
    // The 400 coins are in memory alone until the panel is disabled; that step is what stores
    // them.
    EXPECT_EQ(StoredCoin(), 1000);

    // The scene change disables the panel, which saves.
    win->GetGameObject().SetActive(false);
    EXPECT_EQ(StoredCoin(), 1400);
}

TEST_F(WinPanelTest, TheDoublingButtonGoesInertWithoutAnAdOrWhenItFailsToShow) {
    for (bool noFill : {true, false}) {
        SCOPED_TRACE(noFill ? "no ad" : "failed to display");
        if (noFill) {
            AdSettings().fill = false;
            services->ads->ShowRewardedAd(ads->rewardedAdUnitId, "", "");  // the ready ad goes elsewhere
            WatchAd();
        } else {
            AdSettings().fill = true;
            AdSettings().displayErrorCode = -23;
            ASSERT_TRUE(AdReady());
        }
        // The first round leaves the button inert, so it is switched on again for the second to
        // show its own effect.
        win->claimButton->SetInteractable(true);
        if (!win->IsRewardOffered()) Open();
        win->RWContinue();
        WatchAd();
        EXPECT_FALSE(win->claimButton->IsInteractable());
        EXPECT_EQ(gameData.coin, 1000);
        EXPECT_EQ(events.Count("WinGame"), 0u);
    }
}

}  // namespace
