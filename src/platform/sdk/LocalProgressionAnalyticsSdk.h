#pragma once

#include <vector>

#include "platform/sdk/ProgressionAnalyticsSdk.h"
#include "platform/sdk/ServicePump.h"

namespace engine {

/// The progression analytics SDK on this machine: records every call. Events sent while no
/// session runs (before Initialize, after EndSession) are recorded with "accepted": false, as the
/// real one drops them. Design event identifiers follow the service's rule: 1 to 5 parts
/// separated by ':', each 1 to 64 characters.
class LocalProgressionAnalyticsSdk final : public ProgressionAnalyticsSdk, public LocalService {
public:
    explicit LocalProgressionAnalyticsSdk(ServiceContext context);

    void SetVerboseLog(bool verbose) override;
    void Initialize() override;
    bool IsInitialized() const override { return sessionRunning; }
    void EndSession() override;
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression) override;
    void AddAdEvent(AdAnalyticsAction action, AdAnalyticsType type, std::string_view network,
                    std::string_view placement) override;
    void AddAdEvent(AdAnalyticsAction action, AdAnalyticsType type, std::string_view network,
                    std::string_view placement, AdNoAdReason reason) override;
    bool AddDesignEvent(std::string_view eventId) override;
    void SubscribeToAdImpressions(AdMediationSdk& ads) override;

    int InitializeCount() const { return initializeCount; }

private:
    bool sessionRunning = false;
    int initializeCount = 0;
    std::vector<const AdMediationSdk*> subscribed;
};

}  // namespace engine
