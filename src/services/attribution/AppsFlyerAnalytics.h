#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/scene/Behaviour.h"

namespace engine {
struct AdInfo;
}

namespace Velmoran {

/// Starts the attribution SDK once consent is settled and forwards every ad revenue report to it.
/// One instance lives for the whole run.
class AppsFlyerAnalytics : public engine::Behaviour {
public:
    /// A value of an in-app event, sent as its text form.
    using EventValue = std::variant<std::string, int64_t, double, bool>;

    static AppsFlyerAnalytics* Instance;

    /// Account values; the build settings unless the scene sets others.
    std::string devKey;
    std::string appID;
    bool HasInitialized = false;
    /// True in development builds: the SDK's debug output, and the event analytics service's own
    /// debug mode.
    bool isDebugMode = false;

    AppsFlyerAnalytics();

    /// Starts the SDK; later calls do nothing.
    void Initialize();
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    /// Reads "networkName" and "value" (the revenue as text) back out of `data`; what is left
    /// beside "currency" goes as extra values.
    static void SendAdRevenue(std::map<std::string, std::string> data);
    void SendEvent(std::string_view eventName, const std::map<std::string, EventValue>& eventValues);

    /// Revenue as text and back without the locale: the shortest text that reads back exactly,
    /// always with '.'. False when the text is no such number.
    static std::string RevenueToText(double revenue);
    static bool RevenueFromText(std::string_view text, double& revenue);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool isInstance = false;
};

}  // namespace Velmoran
