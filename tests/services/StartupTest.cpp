/*
 * Runs the whole publisher scene from its first frame and checks which services start, in what
 * order, and on which consent answer. The progression and social SDKs start at once; ads, event
 * analytics and attribution wait for the answer to the consent dialog. The answer comes from the
 * local settings, so a test sets it before the flow asks for it. Since recorded calls are not
 * cleared within a test, the counts after a second answer include those of the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PublisherFixture.h"
#include "platform/sdk/LocalAttributionSdk.h"
#include "platform/sdk/LocalConsentDialog.h"
#include "platform/sdk/LocalProgressionAnalyticsSdk.h"

namespace {

using Velmoran::GDPR::GdprConsentManager;

struct Startup : test::PublisherFixture {
    // The trace without the development build's verbose switch, which a release build leaves out.
    std::vector<std::string> Significant(size_t from = 0) const {
        std::vector<std::string> t = Trace(from);
        // Removes each matching entry, so the exact comparisons of order hold for both kinds of
        // build.
        std::erase(t, "progression.SetVerboseLog");
        return t;
    }
};

TEST_F(Startup, ServicesStartInTheOrderOfTheStartUpWithConsentCompletionStartingTheGatedOnes) {
    test::PublisherScene scene = test::PublisherScene::Build();
    Frames(1);
    // Consent defaults grant analytics: both SDKs start at the manager's first run.
    EXPECT_EQ(Significant(), (std::vector<std::string>{"progression.Initialize", "progression.SubscribeToAdImpressions",
                                                       "social.Init"}));
    EXPECT_TRUE(scene.sdk->sdkInitialized);
    // The fallback of 5 shows that the 0 was really written and is not just a missing key.
    EXPECT_EQ(engine::Preferences::Current().GetInt("isCalledRescueScreen", 5), 0);

    // Becomes 38 frames, or 0.594 s after the first run, just short of the 600 ms.
    Seconds(0.59);
    EXPECT_EQ(Count("consent", "GatherConsent"), 0u) << "the flow waits 600 ms";
    EXPECT_FALSE(scene.loadingPanel->ActiveSelf());
    // Two more frames bring the time to 0.625 s, past the wait.
    Seconds(0.02);
    ASSERT_EQ(Count("consent", "GatherConsent"), 1u);
    EXPECT_TRUE(scene.loadingPanel->ActiveSelf());
    EXPECT_EQ(Count("ads", "InitializeSdk"), 0u) << "nothing gated starts before the answer";

    ASSERT_TRUE(RunUntil([] { return GdprConsentManager::IsGDPRVerified; }));
    // The count checked above proves the call is there, so the index is valid and the trace can
    // begin right after it.
    const size_t gathered = IndexOf("consent.GatherConsent");
    std::vector<std::string> afterAnswer = Significant(gathered + 1);
    std::erase(afterAnswer, "social.ActivateApp");  // the social SDK's own start, meanwhile
    // Later calls are cut off, as only the first 11 have a fixed order here. The minimum keeps a
    // shorter trace from being padded with empty strings, which would blur the failure message.
    afterAnswer.resize(std::min<size_t>(afterAnswer.size(), 11));
    EXPECT_EQ(afterAnswer, (std::vector<std::string>{
                               "ads.SetHasUserConsent", "ads.SetIsAgeRestrictedUser", "ads.SetSdkKey",
                               "ads.InitializeSdk", "analytics.CheckAndFixDependencies", "network.Reachability",
                               "attribution.InitSdk", "attribution.SetIsDebug", "attribution.StartAdRevenue",
                               "attribution.SetAdRevenueDebug", "attribution.StartSdk"}));
    EXPECT_FALSE(scene.loadingPanel->ActiveSelf());
    EXPECT_TRUE(Calls("ads", "SetHasUserConsent")[0]->Arg("consent")->boolean);

    // Then each started service goes on by itself: an ad is requested, remote values are loaded.
    Seconds(3);
    EXPECT_EQ(Count("ads", "LoadRewardedAd"), 1u);
    EXPECT_TRUE(scene.remote->SDKInitialized);
    EXPECT_EQ(Count("analytics", "Fetch"), 1u);
    EXPECT_EQ(engine::Preferences::Current().GetInt("int_ad_delay"), 20);
    EXPECT_EQ(Count("social", "ActivateApp"), 1u);
}

TEST_F(Startup, ADecliningAnswerEndsOnlyTheProgressionSessionAndTheGatedServicesStillStart) {
    Settings().consent.granted = false;
    test::PublisherScene scene = test::PublisherScene::Build();
    ASSERT_TRUE(RunUntil([] { return GdprConsentManager::IsGDPRVerified; }));
    EXPECT_FALSE(GdprConsentManager::HasAnalyticsConsent());
    EXPECT_FALSE(GdprConsentManager::HasAdvertisementConsent());
    EXPECT_EQ(GdprConsentManager::GdprConsentInfo.ConsentState, Velmoran::GDPR::ConsentState::DoesNotApply);
    // A refusal is still a settled answer: the flow ends verified, and that is what starts the
    // gated services.
    EXPECT_TRUE(GdprConsentManager::GdprConsentInfo.ConsentVerified);

    EXPECT_EQ(Count("progression", "EndSession"), 1u);
    // The two flags part here: sdkInitialized falls with the ended session, while isGAInitialized
    // still tells that the SDK was started once.
    EXPECT_FALSE(scene.sdk->sdkInitialized);
    EXPECT_TRUE(scene.sdk->isGAInitialized);
    // Ads start in spite of the refusal, but are told of it first.
    EXPECT_FALSE(Calls("ads", "SetHasUserConsent")[0]->Arg("consent")->boolean);
    EXPECT_EQ(Count("ads", "InitializeSdk"), 1u);
    EXPECT_EQ(Count("attribution", "StartSdk"), 1u);

    // Ad events still reach the progression SDK, which was started before the answer.
    Seconds(2);
    const auto adEvents = Calls("progression", "AddAdEvent");
    ASSERT_FALSE(adEvents.empty());
    EXPECT_EQ(adEvents[0]->ArgText("action"), "request");
}

TEST_F(Startup, DecliningThenGrantingStartsBothSdksAgainAndRunsTheReportAgain) {
    // Written before the scene is built, so the report finds it. It names two SDKs, which later
    // give two design events.
    WriteResource("SdkReport-Android", R"({"sdkDetails":"SDK:ads:1;SDK:social:1"})");
    Settings().consent.granted = false;
    test::PublisherScene scene = test::PublisherScene::Build();
    ASSERT_TRUE(RunUntil([] { return GdprConsentManager::IsGDPRVerified; }));
    Seconds(3);
    // The first report came 3 s after the start, when the answer had ended the session: nothing
    // could be sent, so nothing was stored and the report stays due.
    EXPECT_EQ(Count("progression", "AddDesignEvent"), 0u);
    EXPECT_EQ(engine::Preferences::Current().GetString("GASDKDetailsEntry"), "");

    Settings().consent.granted = true;
    engine::Services::Consent().ShowConsentDialogAgain();
    // IsGDPRVerified is already true from the first answer, so the wait has to be for the consent
    // itself.
    ASSERT_TRUE(RunUntil([] { return GdprConsentManager::HasAnalyticsConsent(); }));
    EXPECT_TRUE(scene.sdk->sdkInitialized);
    // The ended session needs a full new start, whereas the social SDK below is only activated
    // again.
    EXPECT_EQ(services->progression->InitializeCount(), 2);
    EXPECT_EQ(Count("social", "ActivateApp"), 2u) << "already initialised: only activation";
    EXPECT_EQ(Count("ads", "InitializeSdk"), 2u);
    EXPECT_EQ(Count("analytics", "CheckAndFixDependencies"), 2u);
    EXPECT_EQ(services->attribution->InitCount(), 1) << "attribution starts once per run";

    // The report is due 3 s after the new start; 3.1 s becomes 199 frames and passes that point.
    Seconds(3.1);
    EXPECT_EQ(Count("progression", "AddDesignEvent"), 2u);
    // Storing the version marks the report as done, which happens only once its events could be
    // sent.
    EXPECT_EQ(engine::Preferences::Current().GetString("GASDKDetailsEntry"), engine::Application::Version());
}

}  // namespace
