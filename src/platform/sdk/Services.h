#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class AdMediationSdk;
class ProgressionAnalyticsSdk;
class AnalyticsConfigService;
class SocialSdk;
class AttributionSdk;
class ConsentDialog;
class HapticsLibrary;
class NetworkStatusSource;
class LocalAdMediationSdk;
class LocalProgressionAnalyticsSdk;
class LocalAnalyticsConfigService;
class LocalSocialSdk;
class LocalAttributionSdk;
class LocalConsentDialog;
class LocalHapticsLibrary;
class LocalNetworkStatus;
class ServiceRecorder;
class ServiceSettingsStore;
struct ServiceSettings;

/// One implementation of each outside service.
struct ServiceSet {
    std::unique_ptr<AdMediationSdk> ads;
    std::unique_ptr<ProgressionAnalyticsSdk> progression;
    std::unique_ptr<AnalyticsConfigService> analytics;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<AttributionSdk> attribution;
    std::unique_ptr<ConsentDialog> consent;
    std::unique_ptr<HapticsLibrary> haptics;
    std::unique_ptr<NetworkStatusSource> network;

    ServiceSet();
    ServiceSet(ServiceSet&&) noexcept;
    ServiceSet& operator=(ServiceSet&&) noexcept;
    ~ServiceSet();
};

/// The local stand-ins as installed, for tests and developer tools that drive them directly.
struct LocalServices {
    std::shared_ptr<ServiceRecorder> recorder;
    std::shared_ptr<ServiceSettingsStore> settings;
    LocalAdMediationSdk* ads = nullptr;
    LocalProgressionAnalyticsSdk* progression = nullptr;
    LocalAnalyticsConfigService* analytics = nullptr;
    LocalSocialSdk* social = nullptr;
    LocalAttributionSdk* attribution = nullptr;
    LocalConsentDialog* consent = nullptr;
    LocalHapticsLibrary* haptics = nullptr;
    LocalNetworkStatus* network = nullptr;

    /// The settings the stand-ins read (Edit() of the store).
    ServiceSettings& Settings() const;
};

/// The one place that says which implementation of each outside service the game talks to.
/// The program installs the local stand-ins for its profile at start-up; tests install their own.
/// Asking before anything was installed installs the local stand-ins (in the open preferences'
/// profile folder when there is one, else recording nowhere) with a logged warning.
class Services {
public:
    static AdMediationSdk& Ads();
    static ProgressionAnalyticsSdk& Progression();
    static AnalyticsConfigService& Analytics();
    static SocialSdk& Social();
    static AttributionSdk& Attribution();
    static ConsentDialog& Consent();
    static HapticsLibrary& Haptics();
    static NetworkStatusSource& Network();

    /// Replaces every service (the previous ones are destroyed; their pending callbacks are dropped).
    static void Install(ServiceSet services);
    /// The local stand-ins for a profile: behaviour from `<profileDir>/services.json` (re-read when
    /// it changes), calls appended to `<profileDir>/services.jsonl`.
    static LocalServices& InstallLocal(const std::filesystem::path& profileDir);
    /// The local stand-ins for a test: `settings` in memory, calls kept in memory, no file.
    static LocalServices& InstallLocal(const ServiceSettings& settings);
    /// Whether `service` is one of the installed services (a handler left on a replaced one must
    /// not be touched). Never installs anything.
    static bool IsInstalled(const void* service);
    /// The stand-ins installed by the last InstallLocal; null after Install or Uninstall.
    static LocalServices* Local();
    static void Uninstall();
};

}  // namespace engine
