#include "platform/sdk/Services.h"

#include <cassert>

#include "platform/log/Log.h"
#include "platform/sdk/LocalAdMediationSdk.h"
#include "platform/sdk/LocalAnalyticsConfigService.h"
#include "platform/sdk/LocalAttributionSdk.h"
#include "platform/sdk/LocalConsentDialog.h"
#include "platform/sdk/LocalHapticsLibrary.h"
#include "platform/sdk/LocalNetworkStatus.h"
#include "platform/sdk/LocalProgressionAnalyticsSdk.h"
#include "platform/sdk/LocalSocialSdk.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/storage/Preferences.h"

namespace engine {

ServiceSet::ServiceSet() = default;
ServiceSet::ServiceSet(ServiceSet&&) noexcept = default;
ServiceSet& ServiceSet::operator=(ServiceSet&&) noexcept = default;
ServiceSet::~ServiceSet() = default;

ServiceSettings& LocalServices::Settings() const { return settings->Edit(); }

namespace {

ServiceSet gServices;
std::unique_ptr<LocalServices> gLocal;
bool gInstalled = false;

LocalServices& Build(ServiceContext context) {
    auto local = std::make_unique<LocalServices>();
    local->recorder = context.recorder;
    local->settings = context.settings;
    ServiceSet set;
    auto network = std::make_unique<LocalNetworkStatus>(context);
    LocalNetworkStatus* networkRaw = network.get();
    auto ads = std::make_unique<LocalAdMediationSdk>(context, [networkRaw] {
        return networkRaw->Reachability() != NetworkReachability::NotReachable;
    });
    local->network = networkRaw;
    local->ads = ads.get();
    set.network = std::move(network);
    set.ads = std::move(ads);
    auto progression = std::make_unique<LocalProgressionAnalyticsSdk>(context);
    local->progression = progression.get();
    set.progression = std::move(progression);
    auto analytics = std::make_unique<LocalAnalyticsConfigService>(context);
    local->analytics = analytics.get();
    set.analytics = std::move(analytics);
    auto social = std::make_unique<LocalSocialSdk>(context);
    local->social = social.get();
    set.social = std::move(social);
    auto attribution = std::make_unique<LocalAttributionSdk>(context);
    local->attribution = attribution.get();
    set.attribution = std::move(attribution);
    auto consent = std::make_unique<LocalConsentDialog>(context);
    local->consent = consent.get();
    set.consent = std::move(consent);
    auto haptics = std::make_unique<LocalHapticsLibrary>(context);
    local->haptics = haptics.get();
    set.haptics = std::move(haptics);
    Services::Install(std::move(set));
    gLocal = std::move(local);
    return *gLocal;
}

void EnsureInstalled() {
    if (gInstalled) return;
    const Preferences& prefs = Preferences::Current();
    if (prefs.IsPersistent()) {
        const std::filesystem::path folder = prefs.FilePath().parent_path();
        Log::Warning("no outside services were installed; using the local ones of " + folder.string());
        Services::InstallLocal(folder);
    } else {
        Log::Warning("no outside services were installed; using local ones that record nowhere");
        Services::InstallLocal(ServiceSettings{});
    }
}

template <class T>
T& Get(std::unique_ptr<T>& slot) {
    EnsureInstalled();
    return *slot;
}

}  // namespace

AdMediationSdk& Services::Ads() { return Get(gServices.ads); }
ProgressionAnalyticsSdk& Services::Progression() { return Get(gServices.progression); }
AnalyticsConfigService& Services::Analytics() { return Get(gServices.analytics); }
SocialSdk& Services::Social() { return Get(gServices.social); }
AttributionSdk& Services::Attribution() { return Get(gServices.attribution); }
ConsentDialog& Services::Consent() { return Get(gServices.consent); }
HapticsLibrary& Services::Haptics() { return Get(gServices.haptics); }
NetworkStatusSource& Services::Network() { return Get(gServices.network); }

void Services::Install(ServiceSet services) {
    assert(services.ads && services.progression && services.analytics && services.social && services.attribution &&
           services.consent && services.haptics && services.network && "every service needs an implementation");
    gLocal.reset();
    gServices = std::move(services);
    gInstalled = true;
}

LocalServices& Services::InstallLocal(const std::filesystem::path& profileDir) {
    ServiceContext context;
    context.recorder = std::make_shared<ServiceRecorder>(profileDir / "services.jsonl");
    context.settings = std::make_shared<ServiceSettingsStore>(profileDir / "services.json");
    return Build(std::move(context));
}

LocalServices& Services::InstallLocal(const ServiceSettings& settings) {
    ServiceContext context;
    context.recorder = std::make_shared<ServiceRecorder>();
    context.recorder->SetKeepCalls(true);
    context.settings = std::make_shared<ServiceSettingsStore>(settings);
    return Build(std::move(context));
}

LocalServices* Services::Local() { return gLocal.get(); }

bool Services::IsInstalled(const void* service) {
    if (!service || !gInstalled) return false;
    const ServiceSet& s = gServices;
    const void* all[] = {s.ads.get(),         s.progression.get(), s.analytics.get(), s.social.get(),
                         s.attribution.get(), s.consent.get(),     s.haptics.get(),   s.network.get()};
    for (const void* p : all)
        if (p == service) return true;
    return false;
}

void Services::Uninstall() {
    gLocal.reset();
    gServices = ServiceSet{};
    gInstalled = false;
}

}  // namespace engine
