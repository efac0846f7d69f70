/*
 * Brings up remote configuration in a chain of asynchronous steps and gates the level events on
 * it. A consent answer triggers the dependency check; if that succeeds, a sequence records the
 * first installed version, sets the defaults and starts a fetch, and a successful fetch leads
 * through activation to the stored preferences. SDKInitialized opens the gate for level events as
 * soon as the fetch is started. Callbacks hold a Ref to the controller and do nothing once it no
 * longer resolves.
 */
#include "services/remote/FirebaseController.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/app/Application.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/AnalyticsConfigService.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "services/PublisherInstance.h"
#include "services/attribution/AppsFlyerAnalytics.h"
#include "services/consent/GdprConsentManager.h"
#include "services/sdk/LevelName.h"

namespace Velmoran {

namespace {

constexpr double kSessionTimeoutSeconds = 30 * 60;
constexpr float kDefaultsDelayRealSeconds = 0.5f;
constexpr double kCacheExpirationSeconds = 60 * 60;

// Clamps instead of truncating, so an oversized remote value stays large: 3000000000 becomes
// 2147483647, where a plain cast would typically give a negative number.
int ToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

FirebaseController* FirebaseController::Instance = nullptr;

// Starts as unavailable, so the status does not read as a success before the check has answered.
FirebaseController::FirebaseController() : dependencyStatus(engine::kDependencyUnavailableOther) {}

void FirebaseController::OnCreate() { isInstance = ClaimInstance(Instance, *this); }

void FirebaseController::OnEnable() {
    // Relies on OnCreate having run first, since that sets isInstance; a duplicate never
    // subscribes and so starts no second chain.
    if (isInstance) GDPR::GdprConsentManager::OnGdprConsentVerified.Add(this, &FirebaseController::OnGdprConsentVerified);
}

void FirebaseController::OnDisable() {
    GDPR::GdprConsentManager::OnGdprConsentVerified.Remove(this, &FirebaseController::OnGdprConsentVerified);
}

void FirebaseController::OnDestroy() { ReleaseInstance(Instance, *this); }

void FirebaseController::OnGdprConsentVerified(const GDPR::ConsentInfo&) {
    // In debug mode the service's debug preferences are written before the dependency check, and
    // so before the rest of the start-up.
    if (AppsFlyerAnalytics::Instance && AppsFlyerAnalytics::Instance->isDebugMode) {
        engine::Preferences& prefs = engine::Preferences::Current();
        for (std::string_view key : engine::AnalyticsConfigService::kDebugPreferences) prefs.SetString(key, "true");
    }
    engine::Ref<FirebaseController> self(this);
    engine::Services::Analytics().CheckAndFixDependencies([self](int status) {
        if (FirebaseController* controller = self.Get()) controller->OnDependenciesChecked(status);
    });
}

void FirebaseController::OnDependenciesChecked(int status) {
    dependencyStatus = status;
    // With any other status the chain ends here: SDKInitialized is not set, and level events are
    // dropped while it is false.
    if (status != engine::kDependencyAvailable) return;
    StartSequence(RemoteConfigSequence());
    engine::Services::Analytics().SetSessionTimeout(kSessionTimeoutSeconds);
}

engine::Sequence FirebaseController::RemoteConfigSequence() {
    engine::Preferences& prefs = engine::Preferences::Current();
    engine::AnalyticsConfigService& service = engine::Services::Analytics();
    // Written once and then kept. A stored ad delay without this key shows that an earlier version
    // already ran, because LoadValues writes that delay only after a fetch. Such a player gets
    // 1.35, a new one the current version. This must therefore come before the fetch; otherwise a
    // new player could be taken for an old one.
    if (!prefs.HasKey(kFirstInstalledVersionKey))
        prefs.SetString(kFirstInstalledVersionKey,
                        prefs.HasKey(kIntAdDelayKey) ? std::string(kLegacyVersion) : engine::Application::Version());
    service.SetUserProperty(kFirstInstalledVersionKey, prefs.GetString(kFirstInstalledVersionKey, kLegacyVersion));

    co_await engine::WaitRealSeconds(kDefaultsDelayRealSeconds);

    // Shared between the callback and this sequence, so the flag outlives whichever of them ends
    // first.
    auto defaultsSet = std::make_shared<bool>(false);
    engine::Services::Analytics().SetDefaults(
        {{kRemoteIntAdDelay, kDefaultIntAdDelay}, {kRemoteAppOpenAdDelay, kDefaultAppOpenAdDelay}},
        [defaultsSet] { *defaultsSet = true; });
    const std::function<bool()> ready = [defaultsSet] { return *defaultsSet; };
    // The fetch waits until the defaults are confirmed, so both keys have a value to fall back on.
    co_await engine::WaitUntil(ready);

    engine::Ref<FirebaseController> self(this);
    engine::Services::Analytics().Fetch(kCacheExpirationSeconds, [self] {
        if (FirebaseController* controller = self.Get()) controller->OnFetchCompleted();
    });
    // Set when the fetch has been started, not when it ends: level events may go out while the
    // stored delays are still the earlier ones, or not there yet.
    SDKInitialized = true;
}

void FirebaseController::OnFetchCompleted() {
    engine::AnalyticsConfigService& service = engine::Services::Analytics();
    // After a failed fetch the preferences keep the delays of the last successful one, if there
    // was any.
    if (service.LastFetch().status != engine::FetchStatus::Success) return;
    engine::Ref<FirebaseController> self(this);
    // The activation's own result is ignored; the values are read back either way.
    service.Activate([self](bool) {
        if (FirebaseController* controller = self.Get()) controller->LoadValues();
    });
}

void FirebaseController::LoadValues() {
    engine::AnalyticsConfigService& service = engine::Services::Analytics();
    engine::Preferences& prefs = engine::Preferences::Current();
    // The remote key and the stored key differ for this delay: int_ad_delay_android is saved as
    // int_ad_delay.
    prefs.SetInt(kIntAdDelayKey, ToInt(service.GetInt64(kRemoteIntAdDelay)));
    prefs.SetInt(kAppOpenAdDelayKey, ToInt(service.GetInt64(kRemoteAppOpenAdDelay)));
}

// An event that comes too early is dropped here, not queued; SDKManager does the waiting for level
// starts.
void FirebaseController::OnLevelStartedEvent(int levelIndex) {
    if (!SDKInitialized) return;
    engine::Services::Analytics().LogEvent(engine::AnalyticsConfigService::kEventLevelStart,
                                           {{std::string(engine::AnalyticsConfigService::kParameterLevelName),
                                             LevelName(levelIndex)}});
}

// Completion and failure send the same level-end event and are told apart only by the success
// parameter, "true" here and "false" in OnLevelFailEvent.
void FirebaseController::OnLevelCompletedEvent(int levelIndex) {
    if (!SDKInitialized) return;
    engine::Services::Analytics().LogEvent(
        engine::AnalyticsConfigService::kEventLevelEnd,
        {{std::string(engine::AnalyticsConfigService::kParameterLevelName), LevelName(levelIndex)},
         {std::string(engine::AnalyticsConfigService::kParameterSuccess), std::string("true")}});
}

void FirebaseController::OnLevelFailEvent(int levelIndex) {
    if (!SDKInitialized) return;
    engine::Services::Analytics().LogEvent(
        engine::AnalyticsConfigService::kEventLevelEnd,
        {{std::string(engine::AnalyticsConfigService::kParameterLevelName), LevelName(levelIndex)},
         {std::string(engine::AnalyticsConfigService::kParameterSuccess), std::string("false")}});
}

}  // namespace Velmoran
