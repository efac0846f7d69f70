/*
 * Stands in for the attribution SDK by recording what the game sends and raising one server
 * answer. InitSdk must succeed before StartSdk has any effect, and StartSdk sets `started`, which
 * decides whether events count as accepted. Ad revenue needs StartAdRevenue as well. Calls made
 * too early are recorded with "accepted" false and are not sent again later.
 */
#include "platform/sdk/LocalAttributionSdk.h"

#include "platform/log/Log.h"
#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"

namespace engine {

namespace {

// Entries come out sorted by key, since the map is ordered, so equal maps give equal records.
JsonValue Values(const std::map<std::string, std::string>& values) {
    JsonValue object = JsonValue::MakeObject();
    for (const auto& [key, value] : values) object.members.push_back({key, JsonValue::MakeString(value)});
    return object;
}

}  // namespace

LocalAttributionSdk::LocalAttributionSdk(ServiceContext context) : LocalService(std::move(context), "attribution") {}

void LocalAttributionSdk::InitSdk(std::string_view devKey, std::string_view appId) {
    Record("InitSdk", CallArgs()
                          .Add("devKey", AccountSettings::Masked(devKey))
                          .Add("appId", AccountSettings::Masked(appId))
                          .Take());
    ++initCount;
    // Judged anew on each call: a later InitSdk with an empty argument clears it, though an SDK
    // already started stays started.
    initialized = !devKey.empty() && !appId.empty();
    if (!initialized) Log::Error("attribution SDK: a developer key and an app id are needed");
}

void LocalAttributionSdk::SetIsDebug(bool debug) { Record("SetIsDebug", CallArgs().Add("debug", debug).Take()); }

void LocalAttributionSdk::StartAdRevenue() {
    Record("StartAdRevenue");
    // Independent of StartSdk, so the two may be called in either order.
    adRevenueStarted = true;
}

void LocalAttributionSdk::SetAdRevenueDebug(bool debug) {
    Record("SetAdRevenueDebug", CallArgs().Add("debug", debug).Take());
}

void LocalAttributionSdk::StartSdk() {
    Record("StartSdk");
    // The call is recorded even when it is ignored. A start made before a valid InitSdk is not
    // remembered and has to be repeated.
    if (!initialized || started) return;
    started = true;
    const AttributionSettings& s = Settings().attribution;
    // The status is fixed now and the SDK counts as started whatever it is: 200 is raised with
    // "OK", 404 with "error".
    const int status = s.responseStatusCode;
    Later(s.responseSeconds, [this, status] { requestResponse.Raise(status, status == 200 ? "OK" : "error"); });
}

void LocalAttributionSdk::LogAdRevenue(const AdRevenueData& revenue,
                                       const std::map<std::string, std::string>& extra) {
    Record("LogAdRevenue", CallArgs()
                               .Add("monetizationNetwork", revenue.monetizationNetwork)
                               .Add("mediationNetwork", revenue.mediationNetwork)
                               .Add("currency", revenue.currency)
                               .Add("revenue", revenue.revenue)
                               .Add("extra", Values(extra))
                               .Add("accepted", started && adRevenueStarted)
                               .Take());
}

void LocalAttributionSdk::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    Record("SendEvent", CallArgs().Add("name", name).Add("values", Values(values)).Add("accepted", started).Take());
}

void LocalAttributionSdk::WriteLog(std::string_view tag, std::string_view message) {
    // Goes to the game's log and, unlike the other calls, leaves no entry in the service record.
    Log::Info("[" + std::string(tag) + "] " + std::string(message));
}

}  // namespace engine
