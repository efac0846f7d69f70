#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/ServicePump.h"

namespace engine {

/// The ad-mediation SDK on this machine. Behaviour from the "ads" settings: a load answers after
/// loadSeconds, with an ad if `fill` (and the network is reachable), else a failure with
/// loadErrorCode (kNoNetwork when offline); a second load of a unit while one is in flight or an
/// ad is ready changes nothing. A shown ad is used up: it is displayed (and its revenue paid) on
/// the next frame, or fails to display with displayErrorCode; after watchSeconds the reward comes
/// (when watchToReward) and then the close. Loads before initialisation fail with kUnspecified.
/// The SDK key is checked for its shape and recorded masked.
class LocalAdMediationSdk final : public AdMediationSdk, public LocalService {
public:
    /// `online` answers whether the network is reachable now (the network stand-in).
    LocalAdMediationSdk(ServiceContext context, std::function<bool()> online);

    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void SetSdkKey(std::string_view key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    const AdSdkConfiguration& Configuration() const override { return configuration; }
    std::string_view MediationName() const override { return "local"; }

    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) override;
    void ShowRewardedAd(std::string_view adUnitId, std::string_view placement, std::string_view customData) override;

    /// For tests: the consent the game passed, and loads waiting for their answer.
    bool HasUserConsent() const { return userConsent; }
    size_t LoadsInFlight() const { return loading.size(); }

private:
    void FinishLoad(const std::string& adUnitId);
    void FinishWatch(AdInfo ad, bool rewarded);

    std::function<bool()> online;
    bool initialized = false;
    bool initializing = false;
    bool userConsent = false;
    bool hasKey = false;
    AdSdkConfiguration configuration;
    std::set<std::string, std::less<>> loading;
    std::map<std::string, AdInfo, std::less<>> ready;
};

}  // namespace engine
