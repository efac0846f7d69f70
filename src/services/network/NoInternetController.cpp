#include "services/network/NoInternetController.h"

#include "core/EventManager.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "services/consent/GdprConsentManager.h"
#include "services/network/NetworkController.h"

namespace Common {

using Velmoran::GDPR::GdprConsentManager;

void NoInternetController::OnEnable() {
    if (IsDuplicate()) return;
    if (!blocking) _fixedDeltaTime = engine::Time::FixedStep();
    if (GdprConsentManager::IsGDPRVerified) Init();
    else GdprConsentManager::OnGdprConsentVerified.Add(this, &NoInternetController::OnGdprConsentVerified);
}

void NoInternetController::OnDisable() {
    GdprConsentManager::OnGdprConsentVerified.Remove(this, &NoInternetController::OnGdprConsentVerified);
    EventManager::InternetStatusChanged.Remove(this, &NoInternetController::OnInternetStatusChanged);
}

void NoInternetController::OnGdprConsentVerified(const Velmoran::GDPR::ConsentInfo&) { Init(); }

void NoInternetController::Init() {
    NetworkController::Instance();
    OnInternetStatusChanged(NetworkController::GetStatus());
    // A second consent answer runs Init again: the handler stays on the bus once.
    EventManager::InternetStatusChanged.Remove(this, &NoInternetController::OnInternetStatusChanged);
    EventManager::InternetStatusChanged.Add(this, &NoInternetController::OnInternetStatusChanged);
}

void NoInternetController::OnInternetStatusChanged(InternetStatus status) {
    engine::GameObject* panel = noInternetPanel.Get();
    if (status == InternetStatus::NotReachable) {
        if (panel) panel->SetActive(true);
        engine::Time::SetTimeScale(0.0f);
        // A second offline notice while blocked must not save the frozen step of 0.
        if (!blocking) _fixedDeltaTime = engine::Time::FixedStep();
        engine::Time::SetFixedStep(0.0f);
        blocking = true;
        return;
    }
    if (panel) panel->SetActive(false);
    // Time is given back only to a game this controller froze; a reachable answer while running
    // leaves the time scale and step that others (the tutorial) may have set.
    if (!blocking) return;
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedStep(_fixedDeltaTime);
    blocking = false;
}

}  // namespace Common
