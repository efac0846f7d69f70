/*
 * Holds the process-wide set of service implementations and hands out references to them. An
 * accessor first makes sure that something is installed, building the local set if need be, then
 * dereferences its slot. The set owns the services, while a separate local view holds plain
 * pointers into it, so the view is dropped before the set changes and filled only after a new set
 * is in place.
 */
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

// Defaulted here and not in the header, because destroying a unique_ptr needs the complete type
// and the header only forward-declares the services.
ServiceSet::ServiceSet() = default;
ServiceSet::ServiceSet(ServiceSet&&) noexcept = default;
ServiceSet& ServiceSet::operator=(ServiceSet&&) noexcept = default;
ServiceSet::~ServiceSet() = default;

// Uses Edit, so reading through this does not check the file for changes. The reference is
// writable, and a change reaches everything that shares the store.
ServiceSettings& LocalServices::Settings() const { return settings->Edit(); }

namespace {

ServiceSet gServices;
// Set only while the installed services came from Build. Its service pointers do not own anything.
std::unique_ptr<LocalServices> gLocal;
bool gInstalled = false;

/// Hands a stand-in to the set, which owns it, and returns it for the local view.
template <class T, class Slot>
T* Put(std::unique_ptr<Slot>& slot, std::unique_ptr<T> service) {
    T* raw = service.get();
    slot = std::move(service);
    return raw;
}

LocalServices& Build(ServiceContext context) {
    auto local = std::make_unique<LocalServices>();
    local->recorder = context.recorder;
    local->settings = context.settings;
    ServiceSet set;
    LocalNetworkStatus* network = Put(set.network, std::make_unique<LocalNetworkStatus>(context));
    local->network = network;
    // The network source is built first because this function captures its pointer. Moving the set
    // later hands over ownership without moving the object, so the pointer stays good.
    // Reachability is asked whenever the function runs, not once at build time.
    local->ads = Put(set.ads, std::make_unique<LocalAdMediationSdk>(context, [network] {
        return network->Reachability() != NetworkReachability::NotReachable;
    }));
    local->progression = Put(set.progression, std::make_unique<LocalProgressionAnalyticsSdk>(context));
    local->analytics = Put(set.analytics, std::make_unique<LocalAnalyticsConfigService>(context));
    local->social = Put(set.social, std::make_unique<LocalSocialSdk>(context));
    local->attribution = Put(set.attribution, std::make_unique<LocalAttributionSdk>(context));
    local->consent = Put(set.consent, std::make_unique<LocalConsentDialog>(context));
    local->haptics = Put(set.haptics, std::make_unique<LocalHapticsLibrary>(context));
    // Must come before gLocal is assigned: Install clears gLocal, and the return below would then
    // dereference null.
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

// The reference lasts only until the next Install or Uninstall, which destroys the service behind
// it.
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
    // The accessors dereference their slot without a null check, so a full set is a precondition.
    // With NDEBUG defined the assert vanishes and the caller alone must ensure it.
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
    // Without a file the recorder keeps nothing unless asked, and Calls() would stay empty.
    context.recorder->SetKeepCalls(true);
    context.settings = std::make_shared<ServiceSettingsStore>(settings);
    return Build(std::move(context));
}

LocalServices* Services::Local() { return gLocal.get(); }

// Compares addresses and never dereferences the argument, so a pointer to a destroyed service may
// be passed. It should be the interface address an accessor returned, since another base of the
// same object may lie elsewhere.
bool Services::IsInstalled(const void* service) {
    if (!service || !gInstalled) return false;
    const ServiceSet& s = gServices;
    const void* all[] = {s.ads.get(),         s.progression.get(), s.analytics.get(), s.social.get(),
                         s.attribution.get(), s.consent.get(),     s.haptics.get(),   s.network.get()};
    for (const void* p : all)
        if (p == service) return true;
    return false;
}

// Leaves the same state as at start-up, so the next accessor call installs the local services
// again.
void Services::Uninstall() {
    gLocal.reset();
    gServices = ServiceSet{};
    gInstalled = false;
}

}  // namespace engine
