/*
 * Turns ad revenue and in-app events into the text values the attribution SDK takes, and starts
 * that SDK once. A revenue report is packed into a string map, then SendAdRevenue parses the
 * amount back into a number and passes the leftover entries on as extras. The two revenue text
 * helpers must stay a matching pair, since the amount makes that round trip.
 */
#include "services/attribution/AppsFlyerAnalytics.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/Services.h"
#include "services/PublisherInstance.h"

namespace Velmoran {

namespace {
constexpr std::string_view kLogTag = "Attribution";
constexpr const char* kCurrency = "USD";

// Tries the alternatives in turn, which leaves bool for the last line. An int64_t 5 gives "5",
// true gives "True", and a double takes the same locale-free form as revenue.
std::string ValueText(const AppsFlyerAnalytics::EventValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
    if (const auto* number = std::get_if<double>(&value)) return AppsFlyerAnalytics::RevenueToText(*number);
    return std::get<bool>(value) ? "True" : "False";
}
}  // namespace

AppsFlyerAnalytics* AppsFlyerAnalytics::Instance = nullptr;

AppsFlyerAnalytics::AppsFlyerAnalytics()
    : devKey(engine::AccountSettings::AttributionDevKey()), appID(engine::AccountSettings::AttributionAppId()) {}

void AppsFlyerAnalytics::OnCreate() {
    isInstance = ClaimInstance(Instance, *this);
    if (isInstance) isDebugMode = kDevelopmentBuild;
}

void AppsFlyerAnalytics::OnDestroy() { ReleaseInstance(Instance, *this); }

void AppsFlyerAnalytics::Initialize() {
    // A second pass would add another requestResponse handler and start the SDK again.
    if (HasInitialized) return;
    engine::AttributionSdk& sdk = engine::Services::Attribution();
    // The notice only writes a line, so the handler holds nothing that could go stale.
    sdk.requestResponse.Add([](int status, const std::string&) {
        engine::Services::Attribution().WriteLog(kLogTag, "request answered with status " + std::to_string(status));
    });
    sdk.InitSdk(devKey, appID);
    sdk.SetIsDebug(isDebugMode);
    sdk.StartAdRevenue();
    sdk.SetAdRevenueDebug(isDebugMode);
    sdk.StartSdk();
    sdk.WriteLog(kLogTag, "initialisation complete");
    HasInitialized = true;
}

void AppsFlyerAnalytics::OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo) {
    std::map<std::string, std::string> data{
        {"adUnitIdentifier", adUnitId},
        {"currency", kCurrency},
        {"networkName", adInfo.networkName},
        {"value", RevenueToText(adInfo.revenue)},
        {"location", engine::Services::Ads().Configuration().countryCode},
    };
    SendAdRevenue(std::move(data));
}

// Takes the map by value because it is consumed here. A missing key reads as empty text through
// operator[]; an empty "value" does not parse, so that report is logged and dropped.
void AppsFlyerAnalytics::SendAdRevenue(std::map<std::string, std::string> data) {
    engine::AdRevenueData revenue;
    revenue.monetizationNetwork = data["networkName"];
    revenue.mediationNetwork = std::string(engine::Services::Ads().MediationName());
    revenue.currency = kCurrency;
    if (!RevenueFromText(data["value"], revenue.revenue)) {
        engine::Services::Attribution().WriteLog(kLogTag, "ad revenue \"" + data["value"] + "\" is not a number");
        return;
    }
    // These three already travel in the typed record; for a map from OnAdRevenuePaidEvent that
    // leaves adUnitIdentifier and location as extras.
    data.erase("networkName");
    data.erase("value");
    data.erase("currency");
    engine::Services::Attribution().LogAdRevenue(revenue, data);
}

void AppsFlyerAnalytics::SendEvent(std::string_view eventName, const std::map<std::string, EventValue>& eventValues) {
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : eventValues) values[key] = ValueText(value);
    engine::Services::Attribution().SendEvent(eventName, values);
}

std::string AppsFlyerAnalytics::RevenueToText(double revenue) {
    char buffer[64];
    // The shortest form of a double needs at most 24 characters, so the buffer has room to spare;
    // 0.0125 becomes "0.0125".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, revenue);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool AppsFlyerAnalytics::RevenueFromText(std::string_view text, double& revenue) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "1.5x" fails, and so do "inf" and "nan", which
    // from_chars itself accepts. On failure `revenue` keeps its old value.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    revenue = value;
    return true;
}

}  // namespace Velmoran
