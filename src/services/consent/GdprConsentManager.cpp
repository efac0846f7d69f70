/*
 * Runs the consent flow after a short delay and publishes its answer through static state. OnStart
 * starts the sequence, which shows the panel and hands the dialog service a callback; that
 * callback stores the record, raises the event, starts attribution and hides the panel. The flag
 * and record are static, so they outlive the component.
 */
#include "services/consent/GdprConsentManager.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Services.h"
#include "services/PublisherInstance.h"
#include "services/attribution/AppsFlyerAnalytics.h"

namespace Velmoran::GDPR {

namespace {
// Lets the first frames of the game draw before the dialog appears.
constexpr float kFlowDelayRealSeconds = 0.6f;
}  // namespace

GdprConsentManager* GdprConsentManager::Instance = nullptr;
Event<const ConsentInfo&> GdprConsentManager::OnGdprConsentVerified;
bool GdprConsentManager::IsGDPRVerified = false;
ConsentInfo GdprConsentManager::GdprConsentInfo;

void GdprConsentManager::ResetConsentState() {
    IsGDPRVerified = false;
    GdprConsentInfo = ConsentInfo();
}

void GdprConsentManager::OnCreate() { isInstance = ClaimInstance(Instance, *this); }

void GdprConsentManager::OnStart() {
    if (isInstance) StartSequence(VerifyGDPRConsent());
}

void GdprConsentManager::OnDestroy() { ReleaseInstance(Instance, *this); }

engine::Sequence GdprConsentManager::VerifyGDPRConsent() {
    co_await engine::WaitRealSeconds(kFlowDelayRealSeconds);
    if (engine::GameObject* panel = loadingPanel.Get()) panel->SetActive(true);
    // The answer may arrive after this component is gone, so the callback carries a Ref it can
    // check instead of a bare this.
    engine::Ref<GdprConsentManager> self(this);
    engine::Services::Consent().GatherConsent([self] { OnConsentGathered(self); });
}

void GdprConsentManager::OnConsentGathered(engine::Ref<GdprConsentManager> manager) {
    // Flag and record are set before the event is raised, so a handler that reads the statics sees
    // the settled answer.
    IsGDPRVerified = true;
    const bool consent = engine::Services::Consent().HasUserConsent();
    // The dialog's single answer fills both consents: a refusal gives false for analytics and for
    // advertising.
    GdprConsentInfo = ConsentInfo(ConsentState::DoesNotApply, true, consent, consent);
    // Handlers get the record itself, as GetConsentInfo does.
    if (OnGdprConsentVerified.HasSubscribers()) OnGdprConsentVerified.Raise(GdprConsentInfo);
    // Runs after the event's handlers; Initialize ignores repeats, so a second callback does not
    // start the SDK twice.
    if (AppsFlyerAnalytics* attribution = AppsFlyerAnalytics::Instance) attribution->Initialize();
    else engine::Log::Warning("consent settled with no attribution component in the scene; attribution not started");
    if (GdprConsentManager* self = manager.Get())
        if (engine::GameObject* panel = self->loadingPanel.Get()) panel->SetActive(false);
}

}  // namespace Velmoran::GDPR
