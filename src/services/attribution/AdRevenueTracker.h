#pragma once

#include <string>

namespace engine {
struct AdInfo;
}

namespace Velmoran {

/// Receives the ad-mediation SDK's revenue report of every ad shown and fans it out to the
/// attribution SDK and, once it is ready, to the event analytics service.
class AdRevenueTracker {
public:
    AdRevenueTracker() = delete;

    /// Subscribes to the revenue event of every ad format, once per run. The ad manager calls it
    /// when it is created, so it runs before any ad can be shown.
    static void Initialize();
    static void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

    /// Forgets the subscription (after the services were replaced, as tests do).
    static void Reset();

private:
    static bool _revenueEventRegistered;
    static bool _isDebugBuild;
};

}  // namespace Velmoran
