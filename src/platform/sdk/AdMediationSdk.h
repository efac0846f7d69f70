#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/sdk/ServiceEvent.h"

namespace engine {

enum class AdFormat { Rewarded, Interstitial, Banner };
inline constexpr std::array<AdFormat, 3> kAllAdFormats{AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner};
std::string_view ToString(AdFormat format);

/// Error codes of the mediation SDK that the game tells apart.
namespace AdErrorCode {
inline constexpr int kUnspecified = -1;
inline constexpr int kNoFill = 204;
inline constexpr int kNoNetwork = -1009;
inline constexpr int kAdLoadFailed = -5001;
/// Show asked for an ad unit with no ad ready.
inline constexpr int kAdNotReady = -24;
}  // namespace AdErrorCode

/// One ad as the SDK describes it in its events.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Rewarded;
    std::string networkName;  // the ad network that served it
    std::string placement;
    double revenue = 0;  // US dollars; negative when the network did not say
};

struct AdErrorInfo {
    int code = AdErrorCode::kUnspecified;
    std::string message;
};

/// The reward a watched rewarded ad grants, passed on unchanged.
struct AdReward {
    std::string label;
    int amount = 0;
};

struct AdSdkConfiguration {
    std::string countryCode;  // two letters, of the player's country
};

/// The ad-mediation SDK: loads, reports readiness of and shows rewarded ads by ad unit. Every
/// event arrives on the main thread on a later frame than the call that caused it.
class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetSdkKey(std::string_view key) = 0;
    /// Raises sdkInitialized when done.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    /// The configuration reported at initialisation (empty before).
    virtual const AdSdkConfiguration& Configuration() const = 0;
    /// The SDK's own name as attribution services know mediation networks.
    virtual std::string_view MediationName() const = 0;

    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {},
                                std::string_view customData = {}) = 0;

    ServiceEvent<const AdSdkConfiguration&> sdkInitialized;

    ServiceEvent<const std::string&, const AdInfo&> rewardedLoaded;
    ServiceEvent<const std::string&, const AdErrorInfo&> rewardedLoadFailed;
    ServiceEvent<const std::string&, const AdInfo&> rewardedDisplayed;
    ServiceEvent<const std::string&, const AdErrorInfo&, const AdInfo&> rewardedDisplayFailed;
    ServiceEvent<const std::string&, const AdInfo&> rewardedClicked;
    ServiceEvent<const std::string&, const AdInfo&> rewardedHidden;
    ServiceEvent<const std::string&, const AdReward&, const AdInfo&> rewardedReceivedReward;

    /// Paid revenue, one event per ad format.
    ServiceEvent<const std::string&, const AdInfo&>& RevenuePaid(AdFormat format) {
        return revenuePaid[static_cast<size_t>(format)];
    }

private:
    std::array<ServiceEvent<const std::string&, const AdInfo&>, kAllAdFormats.size()> revenuePaid;
};

}  // namespace engine
