/*
 * Imitates event analytics and remote configuration by recording calls and answering from the
 * settings. Remote values pass through three stores: SetDefaults fills `defaults`, a successful
 * Fetch fills `fetched`, and Activate moves that into `active`, so GetInt64 sees new values from
 * Activate on. On the analytics side CheckAndFixDependencies sets `available`, which the event
 * calls just write into their record as "accepted"; refused calls are not kept for later.
 */
#include "platform/sdk/LocalAnalyticsConfigService.h"

#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/storage/Preferences.h"

namespace engine {

namespace {

// The stored type decides the JSON type, so an int64_t 3 is recorded as an integer and a double
// 3.0 as a real.
JsonValue ParameterValue(const EventParameter& p) {
    if (const auto* text = std::get_if<std::string>(&p.value)) return JsonValue::MakeString(*text);
    if (const auto* number = std::get_if<double>(&p.value)) return JsonValue::MakeReal(*number);
    return JsonValue::MakeInteger(std::get<int64_t>(p.value));
}

}  // namespace

LocalAnalyticsConfigService::LocalAnalyticsConfigService(ServiceContext context)
    : LocalService(std::move(context), "analytics") {}

bool LocalAnalyticsConfigService::DebugMode() const {
    const Preferences& prefs = Preferences::Current();
    // Read again for each event, so a changed preference takes effect at the next one. The text
    // must match exactly: "True" or "1" leaves debug mode off.
    for (std::string_view key : kDebugPreferences)
        if (prefs.GetString(key) != "true") return false;
    return true;
}

void LocalAnalyticsConfigService::CheckAndFixDependencies(std::function<void(int status)> done) {
    Record("CheckAndFixDependencies");
    const AnalyticsSettings& s = Settings().analytics;
    const int status = s.dependencyStatus;
    Later(s.dependencySeconds, [this, status, done = std::move(done)] {
        // Set before the callback, so events logged from inside `done` are already accepted. A
        // later check with another status turns acceptance off again.
        available = status == kDependencyAvailable;
        if (done) done(status);
    });
}

void LocalAnalyticsConfigService::SetSessionTimeout(double seconds) {
    Record("SetSessionTimeout", CallArgs().Add("seconds", seconds).Add("accepted", available).Take());
}

void LocalAnalyticsConfigService::SetUserProperty(std::string_view name, std::string_view value) {
    Record("SetUserProperty", CallArgs().Add("name", name).Add("value", value).Add("accepted", available).Take());
}

void LocalAnalyticsConfigService::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    JsonValue params = JsonValue::MakeObject();
    // Appended in the caller's order, and a repeated name stays in the record twice.
    for (const EventParameter& p : parameters) params.members.push_back({p.name, ParameterValue(p)});
    Record("LogEvent", CallArgs()
                           .Add("name", name)
                           .Add("parameters", std::move(params))
                           .Add("debug", DebugMode())
                           .Add("accepted", available)
                           .Take());
}

void LocalAnalyticsConfigService::SetDefaults(std::vector<std::pair<std::string, int64_t>> values,
                                              std::function<void()> done) {
    JsonValue args = JsonValue::MakeObject();
    for (const auto& [key, value] : values) args.members.push_back({key, JsonValue::MakeInteger(value)});
    Record("SetDefaults", CallArgs().Add("defaults", std::move(args)).Take());
    // Defaults hold at once, before `done` runs. Keys not named here keep their earlier default,
    // and for a key given twice the last value wins.
    for (auto& [key, value] : values) defaults[key] = value;
    Later(0, [done = std::move(done)] {
        if (done) done();
    });
}

void LocalAnalyticsConfigService::Fetch(double cacheExpirationSeconds, std::function<void()> done) {
    Record("Fetch", CallArgs().Add("cacheExpirationSeconds", cacheExpirationSeconds).Take());
    lastFetch = {FetchStatus::Pending, FetchFailureReason::None};
    // The delay is fixed now, but the outcome and values are read when it ends, so settings
    // changed in between decide the answer. The cache expiration is recorded and has no effect on
    // the fetch.
    const RemoteConfigSettings& s = Settings().remoteConfig;
    Later(s.fetchSeconds, [this, done = std::move(done)] {
        const RemoteConfigSettings& now = Settings().remoteConfig;
        if (now.fetchSucceeds) {
            // Replaces a fetched set that was not activated yet. A failed fetch leaves such a set
            // in place, ready for Activate.
            fetched.emplace(now.values.begin(), now.values.end());
            lastFetch = {FetchStatus::Success, FetchFailureReason::None};
        } else {
            lastFetch = {FetchStatus::Failure,
                         now.failureReason == "throttled" ? FetchFailureReason::Throttled : FetchFailureReason::Error};
        }
        if (done) done();
    });
}

void LocalAnalyticsConfigService::Activate(std::function<void(bool changed)> done) {
    Record("Activate");
    // True means a fetched set was waiting, even if its values equal the active ones; a second
    // Activate without a new fetch gives false.
    const bool changed = fetched.has_value();
    if (fetched) {
        // The whole set is replaced, not merged: with {a:1, b:2} active and {a:3} fetched, b falls
        // back to its default.
        active = std::move(*fetched);
        fetched.reset();
    }
    Later(0, [changed, done = std::move(done)] {
        if (done) done(changed);
    });
}

int64_t LocalAnalyticsConfigService::GetInt64(std::string_view key) {
    int64_t value = 0;
    // Presence decides, not the value: an active 0 wins over a default of 5.
    if (auto a = active.find(key); a != active.end()) value = a->second;
    else if (auto d = defaults.find(key); d != defaults.end()) value = d->second;
    Record("GetInt64", CallArgs().Add("key", key).Add("value", value).Take());
    return value;
}

}  // namespace engine
