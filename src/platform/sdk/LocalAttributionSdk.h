#pragma once

#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/ServicePump.h"

namespace engine {

/// The attribution SDK on this machine. StartSdk answers with one request-response notice (the
/// "attribution" settings' responseStatusCode after responseSeconds). The developer key and app
/// id are recorded masked. Revenue and events sent before StartSdk, or ad revenue before
/// StartAdRevenue, are recorded as not accepted.
class LocalAttributionSdk final : public AttributionSdk, public LocalService {
public:
    explicit LocalAttributionSdk(ServiceContext context);

    void InitSdk(std::string_view devKey, std::string_view appId) override;
    void SetIsDebug(bool debug) override;
    void StartAdRevenue() override;
    void SetAdRevenueDebug(bool debug) override;
    void StartSdk() override;
    bool IsStarted() const override { return started; }
    void LogAdRevenue(const AdRevenueData& revenue, const std::map<std::string, std::string>& extra) override;
    void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) override;
    void WriteLog(std::string_view tag, std::string_view message) override;

    int InitCount() const { return initCount; }

private:
    bool initialized = false;
    bool started = false;
    bool adRevenueStarted = false;
    int initCount = 0;
};

}  // namespace engine
