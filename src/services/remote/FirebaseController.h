#pragma once

#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "services/consent/ConsentInfo.h"

namespace Velmoran {

/// The game's connection to the remote-configuration and event analytics services. Once consent
/// is settled it starts both, records which app version the player first installed, loads the
/// remote values into the stored preferences, and reports level start and end for the SDK
/// manager. One instance lives for the whole run.
class FirebaseController : public engine::Behaviour {
public:
    static constexpr const char* kFirstInstalledVersionKey = "first_installed_version";
    /// What players who ran a version before this key existed are taken to have installed.
    static constexpr const char* kLegacyVersion = "1.35";
    static constexpr const char* kIntAdDelayKey = "int_ad_delay";
    static constexpr const char* kAppOpenAdDelayKey = "app_open_ad_delay";
    static constexpr const char* kRemoteIntAdDelay = "int_ad_delay_android";
    static constexpr const char* kRemoteAppOpenAdDelay = "app_open_ad_delay";
    static constexpr int kDefaultIntAdDelay = 20;
    static constexpr int kDefaultAppOpenAdDelay = 60;

    static FirebaseController* Instance;

    /// True once the start-up has set the remote defaults and started the fetch.
    bool SDKInitialized = false;
    /// The services' dependency check; available (0) lets them start.
    int dependencyStatus;

    FirebaseController();

    /// Level events, each sent only while SDKInitialized.
    void OnLevelStartedEvent(int levelIndex);
    void OnLevelCompletedEvent(int levelIndex);
    void OnLevelFailEvent(int levelIndex);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGdprConsentVerified(const GDPR::ConsentInfo& info);
    void OnDependenciesChecked(int status);
    engine::Sequence RemoteConfigSequence();
    void OnFetchCompleted();
    void LoadValues();

    bool isInstance = false;
};

}  // namespace Velmoran
