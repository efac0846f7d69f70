#include "ui/GG_UI_LosePanel.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "services/ads/AppLovinAdManager.h"
#include "services/sdk/SDKManager.h"
#include "track/Platform.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

using Velmoran::AppLovinAdManager;

namespace {
void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}
void SetRescueUsed(bool used) { engine::Preferences::Current().SetInt(Velmoran::SDKManager::kRescueShownKey, used ? 1 : 0); }
}  // namespace

bool GG_UI_LosePanel::IsRescueUsed() {
    return engine::Preferences::Current().GetInt(Velmoran::SDKManager::kRescueShownKey, 0) != 0;
}

void GG_UI_LosePanel::OnEnable() { EventManager::SetVariable.Add(this, &GG_UI_LosePanel::SetVariable); }

void GG_UI_LosePanel::OnDisable() { EventManager::SetVariable.Remove(this, &GG_UI_LosePanel::SetVariable); }

void GG_UI_LosePanel::SetVariable(GameManager* gm) {
    vehicleController = gm ? gm->player : engine::Ref<VehicleController>();
    controlPanel = gm && gm->uIManager ? gm->uIManager->controlPanel : engine::Ref<ControlPanel>();
}

void GG_UI_LosePanel::OpenClosePanel(bool active) {
    if (active)
        OpenPanel();
    else
        ClosePanel();
}

void GG_UI_LosePanel::OpenPanel() {
    Show(restartButton, false);
    if (losePanel) losePanel->SetActive(true);
    if (IsRescueUsed()) {
        Show(noThanksButton, false);
        Show(continueButton, false);
        Show(restartButton, true);
        CancelInvoke(&GG_UI_LosePanel::OpenNoThanks);  // of an earlier offer in this race
        return;
    }

    if (continueAnim) continueAnim->SetEnabled(true);
    if (continueButton) {
        Show(continueButton, true);
        continueButton->SetInteractable(true);
    }
    // A countdown of an earlier opening must not end this offer.
    countdown.Kill();
    if (engine::Image* bar = timeBar.Get()) {
        bar->SetFillAmount(1.0f);
        engine::Ref<GG_UI_LosePanel> self(this);
        countdown = engine::Tweens::To(
                        bar, [bar] { return bar->FillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, 0.0f,
                        kCountdownSeconds)
                        .SetEase(engine::Ease::Linear)
                        .OnComplete([self] {
                            if (GG_UI_LosePanel* panel = self.Get()) panel->EndOffer();
                        });
    }
    Show(noThanksButton, false);
    Invoke(&GG_UI_LosePanel::OpenNoThanks, kNoThanksDelay);
}

void GG_UI_LosePanel::ClosePanel() {
    if (losePanel) losePanel->SetActive(false);
}

bool GG_UI_LosePanel::PassInputGate() {
    if (!_isInputAvailable) return false;
    _isInputAvailable = false;
    Invoke(&GG_UI_LosePanel::EnableInput, kInputGateSeconds);
    return true;
}

void GG_UI_LosePanel::EnableInput() { _isInputAvailable = true; }

void GG_UI_LosePanel::OpenNoThanks() { Show(noThanksButton, true); }

bool GG_UI_LosePanel::IsOfferOpen() const {
    const engine::Button* button = continueButton.Get();
    return button && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable();
}

void GG_UI_LosePanel::LoseGame() {
    if (!PassInputGate()) return;
    gaveUp = true;
    SetRescueUsed(false);
    EventManager::LoseGame.Raise();
}

void GG_UI_LosePanel::RWContinue() {
    if (IsRescueUsed() || gaveUp) return;
    if (continueButton && !continueButton->IsInteractable()) return;
    if (!PassInputGate()) return;
    AppLovinAdManager* ads = AppLovinAdManager::Instance;
    if (!ads || !ads->IsRewardedAvailable()) {
        CompleteReward(false);
        return;
    }
    engine::Ref<GG_UI_LosePanel> self(this);
    ads->ShowRewarded()
        .OnRewardedAdReceivedReward([self](const std::string&, const AppLovinAdManager::Reward&) {
            if (GG_UI_LosePanel* panel = self.Get()) panel->Grant();
        })
        .OnRewardedAdDismissed([](const std::string&) {})
        .OnRewardedAdFailedToDisplay([self](const std::string&, int) {
            if (GG_UI_LosePanel* panel = self.Get()) panel->CompleteReward(false);
        });
}

void GG_UI_LosePanel::Grant() {
    if (IsRescueUsed() || gaveUp) return;
    SetRescueUsed(true);
    CompleteReward(true);
}

void GG_UI_LosePanel::EndOffer() {
    if (continueAnim) continueAnim->SetEnabled(false);
    if (continueButton) continueButton->SetInteractable(false);
}

void GG_UI_LosePanel::CompleteReward(bool b) {
    if (!b) {
        if (countdown.IsActive()) countdown.Complete();
        if (timeBar) timeBar->SetFillAmount(0.0f);
        EndOffer();
        return;
    }
    EventManager::ContinuousGame.Raise();
    EventManager::AllButtonUnselected.Raise();
    const VehicleController* player = vehicleController.Get();
    const VehicleSystem* racer = player ? player->vehicle.Get() : nullptr;
    const Platform* platform = racer ? racer->currentPlatform.Get() : nullptr;
    if (!controlPanel || !platform) return;
    for (const engine::Ref<SelectButton>& button : controlPanel->selectButtons) {
        if (button && button->vehicleType == platform->optimalType) {
            button->SetSelectButtonImage();
            break;
        }
    }
}
