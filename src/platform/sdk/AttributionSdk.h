#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/sdk/ServiceEvent.h"

namespace engine {

/// One ad's revenue as the attribution SDK's ad-revenue module takes it.
struct AdRevenueData {
    std::string monetizationNetwork;  // the ad network that served the ad
    std::string mediationNetwork;     // the mediation SDK that chose it
    std::string currency;             // ISO 4217, "USD"
    double revenue = 0;
};

/// The attribution SDK: installs, in-app events and, through its ad-revenue module, ad revenue.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    /// Each answer of the attribution server to a request of the SDK: its HTTP status code.
    ServiceEvent<int, const std::string&> requestResponse;

    virtual void InitSdk(std::string_view devKey, std::string_view appId) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void StartAdRevenue() = 0;
    virtual void SetAdRevenueDebug(bool debug) = 0;
    virtual void StartSdk() = 0;
    virtual bool IsStarted() const = 0;
    virtual void LogAdRevenue(const AdRevenueData& revenue, const std::map<std::string, std::string>& extra) = 0;
    virtual void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
    /// A line in the SDK's own log, under a tag.
    virtual void WriteLog(std::string_view tag, std::string_view message) = 0;
};

}  // namespace engine
