/*
 * Passes each paid-ad report from the mediation SDK to two receivers, first the attribution
 * component and then the event analytics service. A static flag keeps the subscription to one; the
 * handler is static and looks both receivers up for each report, so either may appear later or be
 * absent.
 */
#include "services/attribution/AdRevenueTracker.h"

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AnalyticsConfigService.h"
#include "platform/sdk/Services.h"
#include "services/PublisherInstance.h"
#include "services/attribution/AppsFlyerAnalytics.h"
#include "services/remote/FirebaseController.h"

namespace Velmoran {

bool AdRevenueTracker::_revenueEventRegistered = false;
bool AdRevenueTracker::_isDebugBuild = false;

void AdRevenueTracker::Initialize() {
    if (_revenueEventRegistered) return;
    engine::AdMediationSdk& ads = engine::Services::Ads();
    for (engine::AdFormat format : engine::kAllAdFormats) ads.RevenuePaid(format).Add(&OnAdRevenuePaidEvent);
    _revenueEventRegistered = true;
    _isDebugBuild = kDevelopmentBuild;
}

// Clears only the flag and removes no handler, so the next Initialize adds the handler to
// whichever SDK is current then.
void AdRevenueTracker::Reset() { _revenueEventRegistered = false; }

void AdRevenueTracker::OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo) {
    if (AppsFlyerAnalytics* attribution = AppsFlyerAnalytics::Instance)
        attribution->OnAdRevenuePaidEvent(adUnitId, adInfo);
    FirebaseController* analytics = FirebaseController::Instance;
    // Zero revenue is still logged, a negative one is not; the attribution call above has already
    // run either way.
    if (!analytics || !analytics->SDKInitialized || adInfo.revenue < 0) return;
    engine::Services::Analytics().LogEvent(
        "purchase", {
                        {"value", adInfo.revenue},
                        {"currency", std::string("USD")},
                        {"location", engine::Services::Ads().Configuration().countryCode},
                        {"networkName", adInfo.networkName},
                        {"adUnitIdentifier", adUnitId},
                    });
}

}  // namespace Velmoran
