#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/sdk/AnalyticsConfigService.h"
#include "platform/sdk/ServicePump.h"

namespace engine {

/// Event analytics and remote configuration on this machine. The dependency check answers the
/// "analytics" settings' dependencyStatus after dependencySeconds; a fetch answers after
/// fetchSeconds with the "remoteConfig" values, or fails with its failureReason. Events are
/// recorded with "debug": true while both kDebugPreferences are "true".
/// Nothing may be logged before a successful dependency check: such calls are recorded with
/// "accepted": false.
class LocalAnalyticsConfigService final : public AnalyticsConfigService, public LocalService {
public:
    explicit LocalAnalyticsConfigService(ServiceContext context);

    void CheckAndFixDependencies(std::function<void(int status)> done) override;
    void SetSessionTimeout(double seconds) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) override;

    void SetDefaults(std::vector<std::pair<std::string, int64_t>> defaults, std::function<void()> done) override;
    void Fetch(double cacheExpirationSeconds, std::function<void()> done) override;
    FetchInfo LastFetch() const override { return lastFetch; }
    void Activate(std::function<void(bool changed)> done) override;
    int64_t GetInt64(std::string_view key) override;

private:
    bool DebugMode() const;

    bool available = false;
    FetchInfo lastFetch;
    std::map<std::string, int64_t, std::less<>> defaults;
    std::map<std::string, int64_t, std::less<>> active;
    std::optional<std::map<std::string, int64_t, std::less<>>> fetched;
};

}  // namespace engine
