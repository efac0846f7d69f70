#pragma once

#include "core/Event.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "services/consent/ConsentInfo.h"

namespace engine {
class GameObject;
}

namespace Velmoran::GDPR {

/// Settles, once per run and shortly after launch, whether the player consents to data
/// collection, through the consent dialog package, and announces the answer with
/// OnGdprConsentVerified. Every service that needs consent waits for that event.
class GdprConsentManager : public engine::Behaviour {
public:
    /// The loading screen shown while the consent flow runs (scene data).
    engine::Ref<engine::GameObject> loadingPanel;

    static GdprConsentManager* Instance;
    /// Raised with the new record each time the package reports a settled answer.
    static Event<const ConsentInfo&> OnGdprConsentVerified;
    /// True once the consent flow has finished in this run.
    static bool IsGDPRVerified;
    /// The current record; the defaults (both consents granted) until the flow finishes.
    static ConsentInfo GdprConsentInfo;

    static bool HasAnalyticsConsent() { return GdprConsentInfo.AnalyticsConsentGiven; }
    static bool HasAdvertisementConsent() { return GdprConsentInfo.AdvertiseConsentGiven; }
    /// The record itself, not a copy.
    static ConsentInfo& GetConsentInfo() { return GdprConsentInfo; }
    /// Invert one consent in the current record; no event is raised.
    static void ToggleAnalyticsConsent() {
        GdprConsentInfo.AnalyticsConsentGiven = !GdprConsentInfo.AnalyticsConsentGiven;
    }
    static void ToggleAdvertiseConsent() {
        GdprConsentInfo.AdvertiseConsentGiven = !GdprConsentInfo.AdvertiseConsentGiven;
    }

    /// Back to the state of a fresh start: not verified, default record (tests and developer
    /// tools; the event's subscribers are left alone).
    static void ResetConsentState();

    /// Waits 600 ms of real time, shows the loading panel and runs the package's consent flow;
    /// started when the manager first runs.
    engine::Sequence VerifyGDPRConsent();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    /// The package's completion callback: every step in order, each time it is called.
    static void OnConsentGathered(engine::Ref<GdprConsentManager> manager);

    bool isInstance = false;
};

}  // namespace Velmoran::GDPR
