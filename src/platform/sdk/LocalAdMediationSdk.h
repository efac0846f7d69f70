#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/ServicePump.h"

namespace engine {

/// The ad-mediation SDK on this machine. Behaviour from the "ads" settings: a load answers after
/// loadSeconds, with an ad if `fill` (and the network is reachable), else a failure with
/// loadErrorCode (kNoNetwork when offline); a second load of a unit while one is in flight or an
/// ad is ready changes nothing. A shown ad is used up: it is displayed (and its revenue paid) on
/// the next frame, or fails to display with displayErrorCode; after watchSeconds the reward comes
/// (when watchToReward) and then the close. Loads before initialisation fail with kUnspecified.
/// The SDK key is checked for its shape and recorded masked.
///
/// With a presenter (the window's ad screen) a displayed ad is handed to it, and the player's
/// close decides: watched to the end gives the reward and then the close, closed early only the
/// close, each on the frame after the player's close. Without one (headless) the settings decide.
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

    /// Not owned; null for none. Set it before an ad is shown and clear it before the presenter
    /// goes away; an ad on screen when the stand-in is destroyed is withdrawn.
    void SetPresenter(AdPresenter* value) { presenter = value; }
    AdPresenter* Presenter() const { return presenter; }
    ~LocalAdMediationSdk() override;

    /// For tests: the consent the game passed, and loads waiting for their answer.
    bool HasUserConsent() const { return userConsent; }
    size_t LoadsInFlight() const { return loading.size(); }

private:
    void FinishLoad(const std::string& adUnitId);
    void FinishWatch(AdInfo ad, bool rewarded);
    void Present(const AdInfo& ad);

    std::function<bool()> online;
    AdPresenter* presenter = nullptr;
    /// An ad is with the presenter and its close has not come yet.
    bool presenting = false;
    bool initialized = false;
    bool initializing = false;
    bool userConsent = false;
    bool hasKey = false;
    AdSdkConfiguration configuration;
    std::set<std::string, std::less<>> loading;
    std::map<std::string, AdInfo, std::less<>> ready;
};

}  // namespace engine
