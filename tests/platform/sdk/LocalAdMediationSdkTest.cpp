/*
 * Drives LocalAdMediationSdk through initialising, loading and showing a rewarded ad, and checks
 * the events it raises and their order. The calls only start work; the answers come while the
 * World ticks, so the tests call, run some frames and then compare the log. Latencies, fill,
 * errors and the outcome of an ad come from the shared settings, which a test edits before the
 * step that reads them. The later tests put a presenter in place of the timed ad, so that the
 * outcome comes from its callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/LocalAdMediationSdk.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"

namespace {

using engine::AdErrorCode::kAdNotReady;
using engine::AdErrorCode::kNoFill;
using engine::AdErrorCode::kNoNetwork;

// The SDK with zero latencies unless a test sets some, and a log of every event it raises.
struct AdsFixture : ::testing::Test {
    // Declared before the SDK, so it is built first and destroyed last, and the SDK has a World
    // for its whole life.
    engine::World world;
    engine::ServiceContext context{std::make_shared<engine::ServiceRecorder>(),
                                   std::make_shared<engine::ServiceSettingsStore>()};
    bool online = true;
    engine::LocalAdMediationSdk sdk{context, [this] { return online; }};
    std::vector<std::string> events;
    const std::string unit = engine::AccountSettings::RewardedAdUnitId();

    void SetUp() override {
        engine::AdSettings& s = context.settings->Edit().ads;
        // Zero seconds still means a later frame, not an answer inside the call, so tests run at
        // least one frame after each request.
        s.initSeconds = s.loadSeconds = s.watchSeconds = 0;
        sdk.sdkInitialized.Add([this](const engine::AdSdkConfiguration& c) { events.push_back("initialised " + c.countryCode); });
        sdk.rewardedLoaded.Add([this](const std::string&, const engine::AdInfo&) { events.push_back("loaded"); });
        sdk.rewardedLoadFailed.Add([this](const std::string&, const engine::AdErrorInfo& e) {
            events.push_back("load failed " + std::to_string(e.code));
        });
        sdk.rewardedDisplayed.Add([this](const std::string&, const engine::AdInfo&) { events.push_back("displayed"); });
        sdk.rewardedDisplayFailed.Add([this](const std::string&, const engine::AdErrorInfo& e, const engine::AdInfo&) {
            events.push_back("display failed " + std::to_string(e.code));
        });
        sdk.RevenuePaid(engine::AdFormat::Rewarded).Add([this](const std::string&, const engine::AdInfo& a) {
            // std::to_string writes six decimals, and the first six characters of "0.002100" are
            // the "0.0021" the tests expect.
            events.push_back("revenue " + std::to_string(a.revenue).substr(0, 6));
        });
        sdk.rewardedReceivedReward.Add([this](const std::string&, const engine::AdReward& r, const engine::AdInfo&) {
            events.push_back("reward " + r.label + " " + std::to_string(r.amount));
        });
        sdk.rewardedHidden.Add([this](const std::string&, const engine::AdInfo&) { events.push_back("hidden"); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
    }
    // Clears the log at the end, so a test sees only what happens after the initialisation.
    void Initialise() {
        sdk.SetSdkKey(engine::AccountSettings::AdSdkKey());
        sdk.InitializeSdk();
        Frames(1);
        events.clear();
    }
};

TEST_F(AdsFixture, InitialisesOnALaterFrameWithTheCountryOfTheSettings) {
    sdk.SetSdkKey(engine::AccountSettings::AdSdkKey());
    sdk.InitializeSdk();
    // Even with no latency the call returns before the SDK is ready, so callers have to wait for
    // the event.
    EXPECT_FALSE(sdk.IsInitialized());
    Frames(1);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(events, std::vector<std::string>{"initialised US"});
}

TEST_F(AdsFixture, AKeyOfTheWrongShapeNeverInitialises) {
    sdk.SetSdkKey("short");
    sdk.InitializeSdk();
    Frames(3);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(events.empty());
}

TEST_F(AdsFixture, ALoadAnswersAfterItsLatencyWithAnAdOrTheFailureThatApplies) {
    const struct {
        bool initialise, fill, online;
        std::string expected;
    } cases[] = {
        {true, true, true, "loaded"},
        {true, false, true, "load failed " + std::to_string(kNoFill)},
        {true, true, false, "load failed " + std::to_string(kNoNetwork)},
        {false, true, true, "load failed -1"},
    };
    for (const auto& c : cases) {
        // Each case needs its own SDK, because the last one must never have been initialised, and
        // its network answer comes from the case.
        engine::LocalAdMediationSdk fresh(context, [&] { return c.online; });
        std::vector<std::string> seen;
        fresh.rewardedLoaded.Add([&](const std::string&, const engine::AdInfo&) { seen.push_back("loaded"); });
        fresh.rewardedLoadFailed.Add([&](const std::string&, const engine::AdErrorInfo& e) {
            seen.push_back("load failed " + std::to_string(e.code));
        });
        if (c.initialise) {
            fresh.SetSdkKey(engine::AccountSettings::AdSdkKey());
            fresh.InitializeSdk();
            Frames(1);
        }
        context.settings->Edit().ads.fill = c.fill;
        context.settings->Edit().ads.loadSeconds = 0.5;
        fresh.LoadRewardedAd(unit);
        // The latency of 0.5 s is 30 frames. After 20 frames nothing may have come, and after 35
        // the answer must be there; failures wait just as long as a loaded ad.
        Frames(20);
        EXPECT_TRUE(seen.empty()) << "before its latency: " << c.expected;
        Frames(15);
        EXPECT_EQ(seen, std::vector<std::string>{c.expected});
        EXPECT_EQ(fresh.IsRewardedAdReady(unit), c.expected == "loaded");
    }
}

TEST_F(AdsFixture, ASecondLoadWhileOneIsInFlightOrAnAdIsReadyChangesNothing) {
    Initialise();
    sdk.LoadRewardedAd(unit);
    sdk.LoadRewardedAd(unit);
    Frames(2);
    sdk.LoadRewardedAd(unit);
    Frames(2);
    // The second call finds a load in flight and the third finds an ad ready, so three calls raise
    // a single event.
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdsFixture, AWatchedAdDisplaysPaysThenRewardsAndClosesAndIsUsedUp) {
    context.settings->Edit().ads.watchSeconds = 0.5;
    Initialise();
    sdk.LoadRewardedAd(unit);
    Frames(1);
    events.clear();
    sdk.ShowRewardedAd(unit, "", "");
    EXPECT_TRUE(events.empty());
    // The ad is used up by the request itself, before anything is displayed, so it cannot be shown
    // a second time.
    EXPECT_FALSE(sdk.IsRewardedAdReady(unit));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue 0.0021"}));
    // 40 frames are about 0.67 s, past the watch time of 0.5 s. In "reward reward 1" the first
    // word is the log's own, the second the reward's label and the last its amount.
    Frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue 0.0021", "reward reward 1", "hidden"}));
}

TEST_F(AdsFixture, AnAdClosedEarlyOnlyCloses) {
    context.settings->Edit().ads.watchToReward = false;
    Initialise();
    sdk.LoadRewardedAd(unit);
    Frames(1);
    events.clear();
    sdk.ShowRewardedAd(unit, "", "");
    Frames(2);
    // Revenue is paid for the display, so it comes even when the ad ends without a reward.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue 0.0021", "hidden"}));
}

TEST_F(AdsFixture, DisplayFailuresCarryTheirCode) {
    Initialise();
    // Nothing was loaded, and the refusal still arrives as an event on a frame, not as a result of
    // the call.
    sdk.ShowRewardedAd(unit, "", "");
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"display failed " + std::to_string(kAdNotReady)});

    events.clear();
    context.settings->Edit().ads.displayErrorCode = -4205;
    sdk.LoadRewardedAd(unit);
    Frames(1);
    sdk.ShowRewardedAd(unit, "", "");
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "display failed -4205"}));
    // A failed display uses up the ad as a shown one does, so a new load is needed before the next
    // try.
    EXPECT_FALSE(sdk.IsRewardedAdReady(unit));
}

}  // namespace

// A screen that holds the ad until the test closes it, as the window's ad screen does for the player.
struct HeldAdScreen : engine::AdPresenter {
    int presented = 0;
    int withdrawn = 0;
    // Stays at -1 until an ad is presented, so a watch time of 0 could be told from none.
    double watchSeconds = -1;
    std::function<void(engine::AdOutcome)> closed;
    // Keeps the callback without calling it; the ad ends only when a test calls closed with an
    // outcome.
    void Present(const engine::AdInfo&, double seconds, std::function<void(engine::AdOutcome)> onClosed) override {
        ++presented;
        watchSeconds = seconds;
        closed = std::move(onClosed);
    }
    // Drops the callback too, so a test that wants to close the ad after this must have copied it
    // before.
    void Withdraw() override {
        ++withdrawn;
        closed = nullptr;
    }
};

struct PresentedAdsFixture : AdsFixture {
    // As a member of the derived fixture it is destroyed before the SDK in the base, so a test
    // that sets it as presenter has to clear it before it ends.
    HeldAdScreen screen;
    // Runs no frame after the show request, so the ad is asked for but not yet displayed and a
    // test can still change the presenter.
    void ShowReadyAd() {
        context.settings->Edit().ads.watchSeconds = 0.5;
        Initialise();
        sdk.LoadRewardedAd(unit);
        Frames(1);
        events.clear();
        sdk.ShowRewardedAd(unit, "", "");
    }
};

TEST_F(PresentedAdsFixture, ThePlayersCloseDecidesTheRewardOnTheFrameAfterIt) {
    const struct {
        engine::AdOutcome outcome;
        std::vector<std::string> after;
    } cases[] = {
        {engine::AdOutcome::Watched, {"displayed", "revenue 0.0021", "reward reward 1", "hidden"}},
        {engine::AdOutcome::ClosedEarly, {"displayed", "revenue 0.0021", "hidden"}},
    };
    for (const auto& c : cases) {
        HeldAdScreen held;
        sdk.SetPresenter(&held);
        ShowReadyAd();
        Frames(1);
        // Stops the test here if nothing was presented, since calling the empty callback below
        // would throw.
        ASSERT_EQ(held.presented, 1);
        EXPECT_DOUBLE_EQ(held.watchSeconds, 0.5) << "the watch time of the settings is the screen's countdown";
        // Long past the watch time the ad stays on screen until the player closes it,
        // whatever watchToReward says.
        context.settings->Edit().ads.watchToReward = c.outcome != engine::AdOutcome::Watched;
        // One second, twice the watch time. The setting was turned against the outcome of the
        // case, so a reward decided by the settings would show as a wrong log.
        Frames(60);
        EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue 0.0021"}));
        held.closed(c.outcome);
        EXPECT_EQ(events.size(), 2u) << "the outcome arrives on a later frame";
        Frames(1);
        EXPECT_EQ(events, c.after);
        // The screen lives for one pass of the loop, so the SDK must let go of it here; the
        // setting goes back for the next pass.
        sdk.SetPresenter(nullptr);
        context.settings->Edit().ads.watchToReward = true;
    }
}

TEST_F(PresentedAdsFixture, APresenterClearedBeforeTheDisplayLeavesTheAdToTheSettings) {
    sdk.SetPresenter(&screen);
    ShowReadyAd();
    // The request was made with a presenter, but the display happens on a frame after this, so the
    // presenter must be looked up then and not at the request.
    sdk.SetPresenter(nullptr);
    Frames(40);
    EXPECT_EQ(screen.presented, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue 0.0021", "reward reward 1", "hidden"}));
}

TEST_F(PresentedAdsFixture, AStandInDestroyedWhileItsAdIsShownWithdrawsIt) {
    HeldAdScreen held;
    std::function<void(engine::AdOutcome)> close;
    {
        engine::LocalAdMediationSdk other{context, [] { return true; }};
        other.SetPresenter(&held);
        other.SetSdkKey(engine::AccountSettings::AdSdkKey());
        other.InitializeSdk();
        Frames(1);
        other.LoadRewardedAd(unit);
        Frames(1);
        other.ShowRewardedAd(unit, "", "");
        Frames(1);
        ASSERT_EQ(held.presented, 1);
        // A copy, because Withdraw empties the screen's own callback when the SDK is destroyed at
        // the end of this block.
        close = held.closed;
    }
    EXPECT_EQ(held.withdrawn, 1);
    close(engine::AdOutcome::Watched);  // a late close reaches nothing that is gone
    // Runs frames after the late close, so that work it had wrongly queued for the destroyed SDK
    // would show up here.
    Frames(2);
}
