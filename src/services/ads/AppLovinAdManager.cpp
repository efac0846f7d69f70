/*
 * Runs the rewarded ads of the mediation SDK from consent to reward. Verified consent starts the
 * SDK, whose initialised event requests the first ad; a hidden ad or a failed display requests the
 * next, and a failed load is retried after a growing delay. Callers set their callbacks and then
 * call ShowRewarded, while the SDK's events drive those callbacks and the analytics. One claimed
 * instance does this work, and later copies stay unsubscribed.
 */
#include "services/ads/AppLovinAdManager.h"

#include <algorithm>

#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Services.h"
#include "services/PublisherInstance.h"
#include "services/attribution/AdRevenueTracker.h"
#include "services/consent/GdprConsentManager.h"
#include "services/sdk/SDKManager.h"

namespace Velmoran {

using engine::AdAnalyticsAction;

AppLovinAdManager* AppLovinAdManager::Instance = nullptr;

AppLovinAdManager::AppLovinAdManager() : rewardedAdUnitId(engine::AccountSettings::RewardedAdUnitId()) {}

void AppLovinAdManager::OnCreate() {
    // Must run before OnEnable, which reads the result to decide whether this object subscribes at
    // all.
    isInstance = ClaimInstance(Instance, *this);
    // Revenue reporting is subscribed before any ad can be shown.
    if (isInstance) AdRevenueTracker::Initialize();
}

void AppLovinAdManager::OnEnable() {
    if (!isInstance) return;
    Subscribe();
    GDPR::GdprConsentManager::OnGdprConsentVerified.Add(this, &AppLovinAdManager::OnGdprConsentVerified);
}

void AppLovinAdManager::OnDisable() {
    Unsubscribe();
    GDPR::GdprConsentManager::OnGdprConsentVerified.Remove(this, &AppLovinAdManager::OnGdprConsentVerified);
}

void AppLovinAdManager::OnDestroy() { ReleaseInstance(Instance, *this); }

void AppLovinAdManager::Subscribe() {
    // A second call without Unsubscribe between would register each handler twice, so every event
    // would be handled twice.
    if (subscribedSdk) return;
    engine::AdMediationSdk& sdk = engine::Services::Ads();
    // The SDK is remembered so that the handlers are later removed from the same object they were
    // added to.
    subscribedSdk = &sdk;
    using S = std::string;
    // Each slot of handlerIds belongs to one event, and Unsubscribe removes by the same index; a
    // new event needs its line in both methods.
    handlerIds[0] = sdk.rewardedLoaded.Add([this](const S& u, const engine::AdInfo& a) { OnRewardedAdLoadedEvent(u, a); });
    handlerIds[1] = sdk.rewardedLoadFailed.Add(
        [this](const S& u, const engine::AdErrorInfo& e) { OnRewardedAdLoadFailedEvent(u, e); });
    handlerIds[2] =
        sdk.rewardedDisplayed.Add([this](const S& u, const engine::AdInfo& a) { OnRewardedAdDisplayedEvent(u, a); });
    handlerIds[3] = sdk.rewardedDisplayFailed.Add(
        [this](const S& u, const engine::AdErrorInfo& e, const engine::AdInfo& a) {
            OnRewardedAdFailedToDisplayEvent(u, e, a);
        });
    handlerIds[4] =
        sdk.rewardedClicked.Add([this](const S& u, const engine::AdInfo& a) { OnRewardedAdClickedEvent(u, a); });
    handlerIds[5] = sdk.RevenuePaid(engine::AdFormat::Rewarded).Add([this](const S& u, const engine::AdInfo& a) {
        OnRewardedAdRevenuePaidEvent(u, a);
    });
    handlerIds[6] = sdk.rewardedHidden.Add([this](const S& u, const engine::AdInfo& a) { OnRewardedAdHiddenEvent(u, a); });
    handlerIds[7] = sdk.rewardedReceivedReward.Add(
        [this](const S& u, const engine::AdReward& r, const engine::AdInfo& a) { OnRewardedAdReceivedRewardEvent(u, r, a); });
    // Loading waits for this event, so no ad is requested from here before the SDK is up.
    handlerIds[8] = sdk.sdkInitialized.Add([this](const engine::AdSdkConfiguration&) { StartLoadingAds(); });
}

void AppLovinAdManager::Unsubscribe() {
    engine::AdMediationSdk* sdk = subscribedSdk;
    // Cleared before the early return, so that a later Subscribe can register again even when the
    // old SDK is gone.
    subscribedSdk = nullptr;
    // The remembered pointer is used only while that SDK is still the installed one.
    if (!sdk || !engine::Services::IsInstalled(sdk)) return;
    sdk->rewardedLoaded.Remove(handlerIds[0]);
    sdk->rewardedLoadFailed.Remove(handlerIds[1]);
    sdk->rewardedDisplayed.Remove(handlerIds[2]);
    sdk->rewardedDisplayFailed.Remove(handlerIds[3]);
    sdk->rewardedClicked.Remove(handlerIds[4]);
    sdk->RevenuePaid(engine::AdFormat::Rewarded).Remove(handlerIds[5]);
    sdk->rewardedHidden.Remove(handlerIds[6]);
    sdk->rewardedReceivedReward.Remove(handlerIds[7]);
    sdk->sdkInitialized.Remove(handlerIds[8]);
}

void AppLovinAdManager::OnGdprConsentVerified(const GDPR::ConsentInfo&) { InitializeAdNetwork(); }

void AppLovinAdManager::InitializeAdNetwork() {
    engine::AdMediationSdk& sdk = engine::Services::Ads();
    // Consent, age flag and key are set before InitializeSdk, so that the SDK starts with them in
    // place.
    sdk.SetHasUserConsent(engine::Services::Consent().HasUserConsent());
    sdk.SetIsAgeRestrictedUser(false);
    sdk.SetSdkKey(engine::AccountSettings::AdSdkKey());
    sdk.InitializeSdk();
    // The initialised event is subscribed with the others while enabled, once.
}

void AppLovinAdManager::StartLoadingAds() { LoadRewardedAd(); }

void AppLovinAdManager::LoadRewardedAd() {
    engine::Services::Ads().LoadRewardedAd(rewardedAdUnitId);
    SendAdEvent(AdAnalyticsAction::Request);
}

// Besides answering, this starts a load when no ad is ready, unless a delayed retry is already
// waiting to do so. The answer is still false then, because the new ad has yet to arrive.
bool AppLovinAdManager::IsRewardedAvailable() {
    if (engine::Services::Ads().IsRewardedAdReady(rewardedAdUnitId)) return true;
    if (!IsInvoking(&AppLovinAdManager::LoadRewardedAd)) LoadRewardedAd();
    return false;
}

// Set the callbacks before calling this: with no ad ready, the not-available one runs inside this
// call. The reward, dismissal and display failure are reported later, through the SDK's events.
AppLovinAdManager& AppLovinAdManager::ShowRewarded() {
    engine::AdMediationSdk& sdk = engine::Services::Ads();
    if (sdk.IsRewardedAdReady(rewardedAdUnitId)) sdk.ShowRewardedAd(rewardedAdUnitId);
    else if (OnRewardedAdNotAvailableDelegate) OnRewardedAdNotAvailableDelegate();
    return *this;
}

// Returns the manager so that calls can be chained, as the other setters do. A callback replaces
// the previous one and stays set after the ad, so it also serves later shows until replaced.
AppLovinAdManager& AppLovinAdManager::OnRewardedAdReceivedReward(
    std::function<void(const std::string&, const Reward&)> callback) {
    OnRewardedAdReceivedRewardDelegate = std::move(callback);
    return *this;
}

AppLovinAdManager& AppLovinAdManager::OnRewardedAdDismissed(std::function<void(const std::string&)> callback) {
    OnRewardedDismissedDelegate = std::move(callback);
    return *this;
}

AppLovinAdManager& AppLovinAdManager::OnRewardedAdFailedToDisplay(std::function<void(const std::string&, int)> callback) {
    OnRewardedFailedToDisplayDelegate = std::move(callback);
    return *this;
}

AppLovinAdManager& AppLovinAdManager::OnRewardedNotAvailable(std::function<void()> callback) {
    OnRewardedAdNotAvailableDelegate = std::move(callback);
    return *this;
}

float AppLovinAdManager::RetryDelaySeconds(int retryAttempt) {
    // Doubles with each failure in a row: attempts 1, 2 and 3 wait 2, 4 and 8 seconds. The clamp
    // caps the wait at the largest exponent and keeps the shift from going negative.
    return static_cast<float>(1 << std::clamp(retryAttempt, 0, kMaxRetryExponent));
}

// Translates the SDK's error code into the reason the analytics accept; a code not listed here is
// reported as Unknown.
engine::AdNoAdReason AppLovinAdManager::GetLatestAdError(int errorCode) {
    switch (errorCode) {
        case engine::AdErrorCode::kUnspecified: return engine::AdNoAdReason::Undefined;
        case engine::AdErrorCode::kNoFill: return engine::AdNoAdReason::NoFill;
        case engine::AdErrorCode::kNoNetwork: return engine::AdNoAdReason::Offline;
        case engine::AdErrorCode::kAdLoadFailed: return engine::AdNoAdReason::UnableToPrecache;
        default: return engine::AdNoAdReason::Unknown;
    }
}

void AppLovinAdManager::SendAdEvent(AdAnalyticsAction action) {
    // Until analytics are initialised, events are dropped, not queued, while the ads themselves
    // carry on.
    if (!SDKManager::Instance || !SDKManager::Instance->isGAInitialized) return;
    engine::Services::Progression().AddAdEvent(action, engine::AdAnalyticsType::RewardedVideo,
                                               engine::AccountSettings::AdNetworkName(), kPlacement);
}

void AppLovinAdManager::SendAdEvent(AdAnalyticsAction action, engine::AdNoAdReason reason) {
    if (!SDKManager::Instance || !SDKManager::Instance->isGAInitialized) return;
    engine::Services::Progression().AddAdEvent(action, engine::AdAnalyticsType::RewardedVideo,
                                               engine::AccountSettings::AdNetworkName(), kPlacement, reason);
}

void AppLovinAdManager::OnRewardedAdLoadedEvent(const std::string&, const engine::AdInfo&) {
    // A successful load ends the run of failures, so the next failure waits 2 seconds again.
    rewardedRetryAttempt = 0;
    SendAdEvent(AdAnalyticsAction::Loaded);
}

void AppLovinAdManager::OnRewardedAdLoadFailedEvent(const std::string&, const engine::AdErrorInfo& errorInfo) {
    // Counted before the delay is worked out, so the first failure gives attempt 1 and a wait of 2
    // seconds.
    ++rewardedRetryAttempt;
    Invoke(&AppLovinAdManager::LoadRewardedAd, RetryDelaySeconds(rewardedRetryAttempt));
    SendAdEvent(AdAnalyticsAction::FailedShow, GetLatestAdError(errorInfo.code));
}

void AppLovinAdManager::OnRewardedAdDisplayedEvent(const std::string&, const engine::AdInfo&) {
    SendAdEvent(AdAnalyticsAction::Show);
}

void AppLovinAdManager::OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                                         const engine::AdErrorInfo& errorInfo, const engine::AdInfo&) {
    if (OnRewardedFailedToDisplayDelegate) OnRewardedFailedToDisplayDelegate(adUnitId, errorInfo.code);
    // The replacement is requested at once, without the delay used for failed loads; should that
    // load fail too, the retry takes over.
    LoadRewardedAd();
    SendAdEvent(AdAnalyticsAction::FailedShow, GetLatestAdError(errorInfo.code));
}

void AppLovinAdManager::OnRewardedAdClickedEvent(const std::string&, const engine::AdInfo&) {
    SendAdEvent(AdAnalyticsAction::Clicked);
}

// Revenue is reported by the revenue tracker, which listens to every ad format itself.
void AppLovinAdManager::OnRewardedAdRevenuePaidEvent(const std::string&, const engine::AdInfo&) {}

void AppLovinAdManager::OnRewardedAdHiddenEvent(const std::string& adUnitId, const engine::AdInfo&) {
    // The caller hears of the dismissal whether or not a reward was earned; the reward has its own
    // event. The next ad is then requested, ready for a later show.
    if (OnRewardedDismissedDelegate) OnRewardedDismissedDelegate(adUnitId);
    LoadRewardedAd();
}

void AppLovinAdManager::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::AdReward& reward,
                                                        const engine::AdInfo&) {
    // The caller's reward does not depend on analytics: the callback runs first, and only the
    // event after it can be dropped.
    if (OnRewardedAdReceivedRewardDelegate) OnRewardedAdReceivedRewardDelegate(adUnitId, reward);
    SendAdEvent(AdAnalyticsAction::RewardReceived);
}

}  // namespace Velmoran
