#pragma once

#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/ProgressionAnalyticsSdk.h"
#include "services/consent/ConsentInfo.h"

namespace Velmoran {

/// The game's single gateway to rewarded advertisements: starts the mediation SDK once consent
/// is settled, keeps one rewarded ad loaded (failed loads retry after 2, 4, 8, 16, 32, then 64
/// game seconds), shows it on request and hands the outcome to the callbacks the requester
/// registered. The callback slots are read when the SDK's event arrives (always a later frame),
/// so a requester registers them after ShowRewarded in the same frame. One instance per run.
class AppLovinAdManager : public engine::Behaviour {
public:
    using Reward = engine::AdReward;
    /// The placement every rewarded ad event carries.
    static constexpr const char* kPlacement = "rewarded_video";
    static constexpr int kMaxRetryExponent = 6;

    static AppLovinAdManager* Instance;

    /// The rewarded ad unit (a build setting).
    std::string rewardedAdUnitId;
    /// Failed loads in a row since the last successful one.
    int rewardedRetryAttempt = 0;

    /// One callback each; setting one replaces it, nothing clears it.
    std::function<void(const std::string& adUnitId, int errorCode)> OnRewardedFailedToDisplayDelegate;
    std::function<void(const std::string& adUnitId)> OnRewardedDismissedDelegate;
    std::function<void(const std::string& adUnitId, const Reward& reward)> OnRewardedAdReceivedRewardDelegate;
    std::function<void()> OnRewardedAdNotAvailableDelegate;

    AppLovinAdManager();

    /// True if an ad is ready; otherwise requests a load (unless a delayed reload is pending)
    /// and answers false.
    bool IsRewardedAvailable();
    /// Shows the ready ad, or calls the not-available callback.
    AppLovinAdManager& ShowRewarded();
    AppLovinAdManager& OnRewardedAdReceivedReward(std::function<void(const std::string&, const Reward&)> callback);
    AppLovinAdManager& OnRewardedAdDismissed(std::function<void(const std::string&)> callback);
    AppLovinAdManager& OnRewardedAdFailedToDisplay(std::function<void(const std::string&, int)> callback);
    AppLovinAdManager& OnRewardedNotAvailable(std::function<void()> callback);

    /// The analytics reason for a mediation error code.
    static engine::AdNoAdReason GetLatestAdError(int errorCode);
    /// Seconds before the reload after the given number of failures in a row (1 → 2 s … 6+ → 64 s).
    static float RetryDelaySeconds(int retryAttempt);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGdprConsentVerified(const GDPR::ConsentInfo& info);
    void InitializeAdNetwork();
    void StartLoadingAds();
    void LoadRewardedAd();
    void SendAdEvent(engine::AdAnalyticsAction action);
    void SendAdEvent(engine::AdAnalyticsAction action, engine::AdNoAdReason reason);

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const engine::AdErrorInfo& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const engine::AdErrorInfo& errorInfo,
                                          const engine::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::AdReward& reward,
                                         const engine::AdInfo& adInfo);

    void Subscribe();
    void Unsubscribe();

    bool isInstance = false;
    /// The SDK the handlers are on (null while unsubscribed) and their ids.
    engine::AdMediationSdk* subscribedSdk = nullptr;
    uint64_t handlerIds[9] = {};
};

}  // namespace Velmoran
