#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// The result of the services' dependency check: kDependencyAvailable lets them start.
inline constexpr int kDependencyAvailable = 0;
/// The check's value before it has run ("unavailable for other reasons").
inline constexpr int kDependencyUnavailableOther = 7;

/// One named parameter of an analytics event.
struct EventParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

/// The outcome of the last remote-configuration fetch.
struct FetchInfo {
    FetchStatus status = FetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::None;
};

/// Event analytics and remote configuration: two services of one vendor, started together.
/// Every completion callback runs on the main thread on a later frame.
class AnalyticsConfigService {
public:
    /// The event analytics service's own level events and parameters.
    static constexpr std::string_view kEventLevelStart = "level_start";
    static constexpr std::string_view kEventLevelEnd = "level_end";
    static constexpr std::string_view kParameterLevelName = "level_name";
    static constexpr std::string_view kParameterSuccess = "success";
    /// The two stored preferences by which the event analytics service turns its own debug mode
    /// on: both "true".
    static constexpr std::string_view kDebugPreferences[2] = {"analytics.debug_mode", "analytics.debug_view"};

    virtual ~AnalyticsConfigService() = default;

    // Event analytics ----------------------------------------------------------------------
    /// Checks (and repairs where it can) what the services need; `done` gets the status.
    virtual void CheckAndFixDependencies(std::function<void(int status)> done) = 0;
    virtual void SetSessionTimeout(double seconds) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters = {}) = 0;

    // Remote configuration -----------------------------------------------------------------
    virtual void SetDefaults(std::vector<std::pair<std::string, int64_t>> defaults, std::function<void()> done) = 0;
    /// Fetched values are held apart until Activate; `done` runs when the fetch has ended either way.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void()> done) = 0;
    virtual FetchInfo LastFetch() const = 0;
    /// `done(true)` when fetched values replaced the active ones.
    virtual void Activate(std::function<void(bool changed)> done) = 0;
    /// The active value, else the default, else 0.
    virtual int64_t GetInt64(std::string_view key) = 0;
};

}  // namespace engine
