#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The publisher's account values for the outside services. They are build settings (CMake cache
/// variables RACER_AD_SDK_KEY, RACER_REWARDED_AD_UNIT_ID, RACER_AD_NETWORK_NAME,
/// RACER_ATTRIBUTION_DEV_KEY, RACER_ATTRIBUTION_APP_ID, RACER_ANALYTICS_GAME_KEY,
/// RACER_ANALYTICS_SECRET_KEY), never data files. The defaults are dummies of the right shape.
/// Never write one to a log or a record in the clear: pass it through Masked().
namespace AccountSettings {

/// 86 characters of letters, digits, '-' and '_'.
const std::string& AdSdkKey();
/// 16 lower-case hexadecimal characters.
const std::string& RewardedAdUnitId();
/// The name analytics give the mediation network in ad events (not a secret).
const std::string& AdNetworkName();
const std::string& AttributionDevKey();
const std::string& AttributionAppId();
const std::string& AnalyticsGameKey();
const std::string& AnalyticsSecretKey();

/// The first 4 characters followed by "…"; values of 8 characters or fewer show only "…", so
/// that a short value is never given away whole.
std::string Masked(std::string_view value);

}  // namespace AccountSettings
}  // namespace engine
