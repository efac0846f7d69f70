/*
 * Exercises the rewarded ad manager against a local mediation SDK whose fill, load time, watch
 * time and failures are set through the fixture's settings. A settled consent starts the manager,
 * which loads an ad; a request shows it, and its outcome comes back through callbacks some frames
 * later, after which a replacement is loaded. The tests read that path from the recorded SDK calls
 * and their times, from the retry counter and from the callback log. They also check the
 * progression events sent along the way, which need an SDK manager in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PublisherFixture.h"
#include "platform/sdk/LocalAdMediationSdk.h"

namespace {

using Velmoran::AppLovinAdManager;
using Velmoran::GDPR::ConsentInfo;
using Velmoran::GDPR::GdprConsentManager;

struct AdManagerTest : test::PublisherFixture {
    AppLovinAdManager* ads = nullptr;
    std::vector<std::string> log;

    // The ad manager under an SDK manager (for the analytics flag), started by a settled consent.
    void Start(bool withAnalytics = true) {
        engine::AdSettings& s = Settings().ads;
        s.initSeconds = 0;
        s.loadSeconds = 0;
        s.watchSeconds = 0.5;
        if (withAnalytics) Add<Velmoran::SDKManager>("SDKManager");
        ads = Add<AppLovinAdManager>("AppLovinAdManager");
        Frames(1);
        // Consent is raised by hand because no consent manager is in this scene. With init and
        // load times of zero, the three frames that follow are enough for the first load to have
        // succeeded or failed.
        GdprConsentManager::OnGdprConsentVerified.Raise(ConsentInfo());
        Frames(3);
    }
    // The panels' way: ask, show, and register the three callbacks after the show.
    bool Request() {
        // Asking is not a pure read: when no ad is ready and no reload is pending, it also
        // requests a load.
        if (!ads->IsRewardedAvailable()) return false;
        // Registering after the show works because the outcome arrives in a later frame, so the
        // log is still empty when this method returns.
        ads->ShowRewarded()
            .OnRewardedAdReceivedReward([this](const std::string&, const AppLovinAdManager::Reward& r) {
                log.push_back("reward " + std::to_string(r.amount));
            })
            .OnRewardedAdDismissed([this](const std::string&) { log.push_back("dismissed"); })
            .OnRewardedAdFailedToDisplay([this](const std::string&, int code) {
                log.push_back("failed " + std::to_string(code));
            });
        return true;
    }
    std::vector<double> LoadTimes() const {
        std::vector<double> t;
        for (const auto* c : Calls("ads", "LoadRewardedAd")) t.push_back(c->time);
        return t;
    }
    std::vector<std::string> AdActions() const {
        std::vector<std::string> out;
        for (const auto* c : Calls("progression", "AddAdEvent")) {
            std::string a = c->ArgText("action");
            // Failure events carry a reason and read like "failed_show unknown"; events without
            // that argument keep the bare action name.
            if (const engine::JsonValue* reason = c->Arg("noAdReason")) a += " " + reason->text;
            out.push_back(a);
        }
        return out;
    }
};

TEST_F(AdManagerTest, FailedLoadsRetryAfterADoublingDelayUpTo64SecondsAndASuccessResetsIt) {
    Settings().ads.fill = false;
    Start();
    // Eight failures in a row, then ads fill again.
    ASSERT_TRUE(RunUntil([&] { return ads->rewardedRetryAttempt == 8; }, 400));
    // The eighth retry is still waiting its 64 s here, so the ninth load is the first to find an
    // ad and sets the counter back to 0.
    Settings().ads.fill = true;
    ASSERT_TRUE(RunUntil([&] { return ads->rewardedRetryAttempt == 0; }, 100));
    std::vector<double> t = LoadTimes();
    ASSERT_EQ(t.size(), 9u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < 8; ++i)  // each failure comes one frame after its load
        EXPECT_NEAR(t[i + 1] - t[i], expected[i] + kFrame, 1e-6) << "retry " << i + 1;

    // After the success, the next failure waits 2 s again.
    Settings().ads.fill = false;
    // The ad in hand is still shown; it is the replacement requested after it closes that fails
    // and makes the counter 1.
    ASSERT_TRUE(Request());
    ASSERT_TRUE(RunUntil([&] { return ads->rewardedRetryAttempt == 1; }));
    const size_t before = LoadTimes().size();
    Seconds(2 + 2 * kFrame);
    t = LoadTimes();
    ASSERT_EQ(t.size(), before + 1);
    // The last load counted before the wait is the failed replacement, at index before - 1, and
    // the retry follows it at index before.
    EXPECT_NEAR(t[before] - t[before - 1], 2 + kFrame, 1e-6);
}

TEST_F(AdManagerTest, AvailabilityRequestsALoadOnlyWhenNoReloadIsPending) {
    Settings().ads.fill = false;
    Start();
    ASSERT_EQ(ads->rewardedRetryAttempt, 1);  // the first load failed: a reload waits 2 s
    const size_t loads = Count("ads", "LoadRewardedAd");
    EXPECT_FALSE(ads->IsRewardedAvailable());
    EXPECT_EQ(Count("ads", "LoadRewardedAd"), loads);

    // After a shown ad closes its replacement is loading, but no reload is pending: asking
    // requests a load (the SDK itself ignores the second one).
    Settings().ads.fill = true;
    Seconds(2.1);
    // Slowing loads down now, after the reload was due, keeps the replacement in flight at the
    // check below: the ad closes after 0.5 s and its successor would need until about 1.5 s.
    Settings().ads.loadSeconds = 1;
    ASSERT_TRUE(RunUntil([&] { return services->ads->IsRewardedAdReady(ads->rewardedAdUnitId); }, 3));
    ASSERT_TRUE(Request());
    Seconds(0.6);
    ASSERT_EQ(services->ads->LoadsInFlight(), 1u);
    const size_t afterClose = Count("ads", "LoadRewardedAd");
    EXPECT_FALSE(ads->IsRewardedAvailable());
    EXPECT_EQ(Count("ads", "LoadRewardedAd"), afterClose + 1);
}

TEST_F(AdManagerTest, CallbacksRegisteredAfterTheShowReceiveThatAdsOutcome) {
    Start();
    ASSERT_TRUE(Request());
    EXPECT_TRUE(log.empty());
    Seconds(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"reward 1", "dismissed"}));
    const std::vector<std::string> actions = AdActions();
    // The closing "request" and "loaded" belong to the replacement, which is fetched without
    // anybody asking for it.
    EXPECT_EQ(actions, (std::vector<std::string>{"request", "loaded", "show", "reward_received", "request", "loaded"}));
}

TEST_F(AdManagerTest, AnAdClosedEarlyOnlyDismissesAndALaterRequesterKeepsTheCallbacksItDidNotReplace) {
    Settings().ads.watchToReward = false;
    Start();
    ASSERT_TRUE(Request());
    Seconds(0.6);
    EXPECT_EQ(log, std::vector<std::string>{"dismissed"});

    log.clear();
    Settings().ads.watchToReward = true;
    ASSERT_TRUE(ads->IsRewardedAvailable());
    std::vector<std::string> second;
    // The second requester registers a reward callback and nothing else. That replaces the first
    // requester's reward callback, so the log gains no "reward 1", while the dismissed callback
    // left from the earlier show still fires.
    ads->ShowRewarded().OnRewardedAdReceivedReward(
        [&](const std::string&, const AppLovinAdManager::Reward&) { second.push_back("reward"); });
    Seconds(0.6);
    EXPECT_EQ(second, std::vector<std::string>{"reward"});
    EXPECT_EQ(log, std::vector<std::string>{"dismissed"}) << "the first requester's dismissed callback stays";
}

TEST_F(AdManagerTest, ADisplayFailureReachesTheRequesterWithItsCodeAndLoadsAFreshAd) {
    Settings().ads.displayErrorCode = -4205;
    Start();
    ASSERT_TRUE(Request());
    const size_t loads = Count("ads", "LoadRewardedAd");
    Seconds(0.6);
    EXPECT_EQ(log, std::vector<std::string>{"failed -4205"});
    EXPECT_EQ(Count("ads", "LoadRewardedAd"), loads + 1);
    // No "show" event appears for an ad that failed to display. The request for its replacement is
    // recorded before the failure itself, and with a load time of zero "loaded" still comes after
    // both.
    EXPECT_EQ(AdActions(), (std::vector<std::string>{"request", "loaded", "request", "failed_show unknown", "loaded"}));
}

TEST_F(AdManagerTest, ShowingWithNoAdReadyShowsNothingAndCallsTheNotAvailableCallback) {
    Settings().ads.fill = false;
    Start();
    int notAvailable = 0;
    // This callback has to be registered before the show, unlike the others: it runs inside the
    // call, as the count is checked without a frame passing.
    ads->OnRewardedNotAvailable([&] { ++notAvailable; }).ShowRewarded();
    EXPECT_EQ(notAvailable, 1);
    EXPECT_EQ(Count("ads", "ShowRewardedAd"), 0u);
}

TEST_F(AdManagerTest, WithoutAnalyticsStartedNoAdEventIsSentButAdsWork) {
    Start(false);
    ASSERT_TRUE(Request());
    Seconds(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"reward 1", "dismissed"}));
    EXPECT_TRUE(AdActions().empty());
}

TEST(AppLovinAdManager, ErrorCodesMapToTheirNoAdReasons) {
    using engine::AdNoAdReason;
    // Spelling out std::pair once fixes the element type of the list, and the remaining braces
    // convert to it.
    for (auto [code, reason] : {std::pair{204, AdNoAdReason::NoFill}, {-1009, AdNoAdReason::Offline},
                                {-5001, AdNoAdReason::UnableToPrecache}, {-1, AdNoAdReason::Undefined},
                                {7, AdNoAdReason::Unknown}})
        EXPECT_EQ(AppLovinAdManager::GetLatestAdError(code), reason) << code;
}

}  // namespace
