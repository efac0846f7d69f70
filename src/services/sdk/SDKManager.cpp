/*
 * Ties the start of two SDKs to analytics consent and sends level events to two analytics services
 * that become ready independently. InitializeStartupSDKs runs at start and again on each consent
 * answer, and sdkInitialized records which side of the consent it is on, so repeated answers
 * change nothing. Level starts that come too early are handed to a retry sequence for the service
 * concerned, while completions and failures are not retried. Scene loading is a separate path that
 * passes the name through a member to a delayed call.
 */
#include "services/sdk/SDKManager.h"

#include <functional>
#include <utility>

#include "platform/runtime/World.h"
#include "platform/sdk/AppActivity.h"
#include "platform/sdk/ProgressionAnalyticsSdk.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/storage/Preferences.h"
#include "services/PublisherInstance.h"
#include "services/attribution/SdkReporter.h"
#include "services/consent/GdprConsentManager.h"
#include "services/remote/FirebaseController.h"
#include "services/sdk/LevelName.h"

namespace Velmoran {

namespace {

// Asks anew each time, since the controller may be absent or still starting up.
bool EventAnalyticsReady() { return FirebaseController::Instance && FirebaseController::Instance->SDKInitialized; }

}  // namespace

SDKManager* SDKManager::Instance = nullptr;

void SDKManager::OnCreate() { isInstance = ClaimInstance(Instance, *this); }

void SDKManager::OnEnable() {
    if (isInstance) GDPR::GdprConsentManager::OnGdprConsentVerified.Add(this, &SDKManager::OnGdprConsentVerified);
}

void SDKManager::OnDisable() {
    GDPR::GdprConsentManager::OnGdprConsentVerified.Remove(this, &SDKManager::OnGdprConsentVerified);
}

void SDKManager::OnDestroy() { ReleaseInstance(Instance, *this); }

void SDKManager::OnStart() {
    if (!isInstance) return;
    // Covers consent that was settled before this object subscribed; later answers arrive through
    // OnGdprConsentVerified.
    InitializeStartupSDKs();
    // Cleared on each start of the live instance, so the mark does not carry over from an earlier
    // run.
    engine::Preferences::Current().SetInt(kRescueShownKey, 0);
    engine::AppActivity::SetSleepTimeout(engine::AppActivity::kNeverSleep);
}

void SDKManager::OnGdprConsentVerified(const GDPR::ConsentInfo&) { InitializeStartupSDKs(); }

void SDKManager::InitializeStartupSDKs() {
    if (GDPR::GdprConsentManager::HasAnalyticsConsent()) {
        if (sdkInitialized) return;
        InitializeGA();
        StartSocialSdk();
        sdkInitialized = true;
    } else if (sdkInitialized) {
        // Withdrawal ends only the progression session; the social SDK gets no call, and
        // isGAInitialized stays true. Clearing sdkInitialized lets a later consent start both
        // again.
        engine::Services::Progression().EndSession();
        sdkInitialized = false;
    }
}

void SDKManager::InitializeGA() {
    engine::ProgressionAnalyticsSdk& analytics = engine::Services::Progression();
    if (kDevelopmentBuild) analytics.SetVerboseLog(true);
    analytics.Initialize();
    analytics.SubscribeToAdImpressions(engine::Services::Ads());
    isGAInitialized = true;
    // The report is built now and kept until the delayed call sends it.
    preparedReport = SdkReporter::PrepareReport();
    Invoke(&SDKManager::ReportSDKInfo, kReportDelaySeconds);
}

void SDKManager::StartSocialSdk() {
    engine::SocialSdk& social = engine::Services::Social();
    // Already initialised, for instance when consent is given again after a withdrawal: activating
    // is enough.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(
        [] {
            // The callback captures nothing, so it does not depend on this manager still existing.
            // It checks again because a finished Init need not mean success.
            engine::SocialSdk& sdk = engine::Services::Social();
            if (sdk.IsInitialized()) sdk.ActivateApp();
        },
        [](bool) {});
}

// The exchange empties the member as it hands the report over, so the same prepared report is not
// sent twice.
void SDKManager::ReportSDKInfo() { SdkReporter::ReportSdksToGA(std::exchange(preparedReport, std::nullopt)); }

// Each service is handled by itself: one may get the event at once while the other waits in its
// own sequence.
void SDKManager::OnLevelStartedEvent(int levelNumber) {
    if (sdkInitialized)
        engine::Services::Progression().AddProgressionEvent(engine::ProgressionStatus::Start, LevelName(levelNumber));
    else
        StartSequence(ProgressionStartRetry(levelNumber));
    if (EventAnalyticsReady())
        FirebaseController::Instance->OnLevelStartedEvent(levelNumber);
    else
        StartSequence(EventAnalyticsStartRetry(levelNumber));
}

// Level 1 waits without limit, so its start is not lost to a slow start-up or late consent. Other
// levels get one more try after 5 game seconds: if the SDK is ready 3 seconds after level 7
// starts, the event goes out at 5; if it is ready after 6, the event is dropped.
engine::Sequence SDKManager::ProgressionStartRetry(int levelNumber) {
    if (levelNumber == 1) {
        const std::function<bool()> ready = [this] { return sdkInitialized; };
        co_await engine::WaitUntil(ready);
    } else {
        co_await engine::WaitSeconds(kStartRetrySeconds);
    }
    // Needed after the fixed wait, which can end with the SDK still not started.
    if (sdkInitialized)
        engine::Services::Progression().AddProgressionEvent(engine::ProgressionStatus::Start, LevelName(levelNumber));
}

// The same waiting rule as ProgressionStartRetry, but tied to the event analytics, whose readiness
// does not follow sdkInitialized.
engine::Sequence SDKManager::EventAnalyticsStartRetry(int levelNumber) {
    if (levelNumber == 1) {
        const std::function<bool()> ready = [] { return EventAnalyticsReady(); };
        co_await engine::WaitUntil(ready);
    } else {
        co_await engine::WaitSeconds(kStartRetrySeconds);
    }
    if (EventAnalyticsReady()) FirebaseController::Instance->OnLevelStartedEvent(levelNumber);
}

void SDKManager::OnLevelCompletedEvent(int levelNumber) {
    if (sdkInitialized)
        engine::Services::Progression().AddProgressionEvent(engine::ProgressionStatus::Complete,
                                                            LevelName(levelNumber));
    // Only the instance is checked here, because the controller itself drops the event until it is
    // initialised.
    if (FirebaseController* analytics = FirebaseController::Instance) analytics->OnLevelCompletedEvent(levelNumber);
}

void SDKManager::OnLevelFailEvent(int levelNumber) {
    if (sdkInitialized)
        engine::Services::Progression().AddProgressionEvent(engine::ProgressionStatus::Fail, LevelName(levelNumber));
    if (FirebaseController* analytics = FirebaseController::Instance) analytics->OnLevelFailEvent(levelNumber);
}

void SDKManager::LoadLevelWhenGameLoading(const std::string& levelName) {
    // LoadCompleted takes no argument, so the name travels in this member; a second call before
    // the load replaces it.
    level = levelName;
    Invoke(&SDKManager::LoadCompleted, 0.0f);
}

void SDKManager::LoadCompleted() { GetWorld().LoadScene(level); }

}  // namespace Velmoran
