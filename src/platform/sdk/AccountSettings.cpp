/*
 * Turns the build's account macros into strings and shortens such values for display. Each
 * accessor builds its string on the first call and returns that same object afterwards, so the
 * reference may be kept until the program exits.
 */
#include "platform/sdk/AccountSettings.h"

#ifndef RACER_AD_SDK_KEY
#error "RACER_AD_SDK_KEY is a build setting (src/CMakeLists.txt)"
#endif

namespace engine::AccountSettings {

const std::string& AdSdkKey() {
    static const std::string v = RACER_AD_SDK_KEY;
    return v;
}
const std::string& RewardedAdUnitId() {
    static const std::string v = RACER_REWARDED_AD_UNIT_ID;
    return v;
}
const std::string& AdNetworkName() {
    static const std::string v = RACER_AD_NETWORK_NAME;
    return v;
}
const std::string& AttributionDevKey() {
    static const std::string v = RACER_ATTRIBUTION_DEV_KEY;
    return v;
}
const std::string& AttributionAppId() {
    static const std::string v = RACER_ATTRIBUTION_APP_ID;
    return v;
}
const std::string& AnalyticsGameKey() {
    static const std::string v = RACER_ANALYTICS_GAME_KEY;
    return v;
}
const std::string& AnalyticsSecretKey() {
    static const std::string v = RACER_ANALYTICS_SECRET_KEY;
    return v;
}

std::string Masked(std::string_view value) {
    constexpr size_t kShown = 4;
    constexpr size_t kShortest = 8;
    // Eight characters, or an empty value, give the ellipsis alone; "abcdefghi", with nine, gives
    // "abcd…".
    if (value.size() <= kShortest) return "\xE2\x80\xA6";
    // The escapes are the ellipsis in UTF-8, three bytes.
    return std::string(value.substr(0, kShown)) + "\xE2\x80\xA6";
}

}  // namespace engine::AccountSettings
