/*
 * Runs the choice between giving up and a rewarded rescue after a loss. OpenPanel reads the stored
 * rescue mark: once used, only the restart button is offered; otherwise a countdown starts that
 * ends in EndOffer, and the refusal button follows after a delay. RWContinue shows the ad, whose
 * result comes back through Grant or CompleteReward and either continues the race or closes the
 * offer. The mark lives in Preferences and so outlasts the panel; Grant sets it and LoseGame
 * clears it.
 */
#include "ui/GG_UI_LosePanel.h"

#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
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
void ShowObject(const engine::Component* c, bool shown) {
    if (c) c->GetGameObject().SetActive(shown);
}
void SetCaption(const engine::Ref<engine::Text>& text, const char* caption) {
    if (text) text->SetText(caption);
}
void SetRescueUsed(bool used) { engine::Preferences::Current().SetInt(Velmoran::SDKManager::kRescueShownKey, used ? 1 : 0); }
}  // namespace

bool GG_UI_LosePanel::IsRescueUsed() {
    // A key that was never written reads as 0, so the rescue counts as unused.
    return engine::Preferences::Current().GetInt(Velmoran::SDKManager::kRescueShownKey, 0) != 0;
}

void GG_UI_LosePanel::OnEnable() { EventManager::SetVariable.Add(this, &GG_UI_LosePanel::SetVariable); }

void GG_UI_LosePanel::OnDisable() { EventManager::SetVariable.Remove(this, &GG_UI_LosePanel::SetVariable); }

void GG_UI_LosePanel::SetVariable(GameManager* gm) {
    // A null manager clears both references, so nothing from an earlier level is kept.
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
        ShowObject(timeBar.Get(), false);  // no offer: no countdown either
        Show(restartButton, true);
        CancelInvoke(&GG_UI_LosePanel::OpenNoThanks);  // of an earlier offer in this race
        return;
    }

    // EndOffer switches the animation and the button off, so a new offer has to switch them back
    // on.
    if (continueAnim) continueAnim->SetEnabled(true);
    if (continueButton) {
        Show(continueButton, true);
        continueButton->SetInteractable(true);
    }
    SetCaption(noThanksText, "NO THANKS");
    // A countdown of an earlier opening must not end this offer.
    countdown.Kill();
    if (engine::Image* bar = timeBar.Get()) {
        ShowObject(bar, true);
        // The tween starts from the bar's current fill, which an ended offer leaves at 0, so the
        // bar must be refilled first.
        ShowCountdown(1.0f);
        // The tween may outlive the panel, so its callbacks go through a Ref and do nothing once
        // the panel is gone.
        engine::Ref<GG_UI_LosePanel> self(this);
        countdown = engine::Tweens::To(
                        bar, [bar] { return bar->FillAmount(); },
                        [self](float v) {
                            if (GG_UI_LosePanel* panel = self.Get()) panel->ShowCountdown(v);
                        },
                        0.0f, kCountdownSeconds)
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

// One gate serves both the refusal and the rescue: a press that passes shuts it for
// kInputGateSeconds, so a double tap or a quick press on the other button is dropped. Passing uses
// the gate up, so it should be asked last.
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
    // Set before the event goes out, so a reward that arrives late is turned away in Grant. The
    // rescue mark is cleared first too, and listeners already see it unused.
    gaveUp = true;
    SetRescueUsed(false);
    EventManager::LoseGame.Raise();
}

void GG_UI_LosePanel::RWContinue() {
    if (IsRescueUsed() || gaveUp) return;
    if (continueButton && !continueButton->IsInteractable()) return;
    // Asked after the other checks, so a press they refuse does not shut the gate.
    if (!PassInputGate()) return;
    AppLovinAdManager* ads = AppLovinAdManager::Instance;
    if (!ads || !ads->IsRewardedAvailable()) {
        // With no ad ready the offer ends at once, just as when an ad fails to display.
        CompleteReward(false);
        return;
    }
    engine::Ref<GG_UI_LosePanel> self(this);
    // The reward and the failure to display each have a path back to the panel. Dismissal changes
    // nothing, so closing the ad without a reward leaves the offer as it was.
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
    // Checked again because time passes while the ad runs: the player may have given up, or a
    // repeated reward may find the mark already set.
    if (IsRescueUsed() || gaveUp) return;
    // Marked before the race continues, so a panel opened from then on makes no second offer.
    SetRescueUsed(true);
    CompleteReward(true);
}

void GG_UI_LosePanel::ShowCountdown(float fill) {
    if (timeBar) timeBar->SetFillAmount(fill);
    // Whole seconds left, counting 5 4 3 2 1 as the bar empties.
    const int left = static_cast<int>(std::ceil(fill * kCountdownSeconds - 1e-4f));
    // Rounding up shows 3 at half fill, from 2.5 seconds. The small subtraction keeps a float
    // error from adding a second: 3.00001 shows 3, not 4. At zero the text is empty.
    if (countdownText) countdownText->SetText(left > 0 ? std::to_string(left) : "");
}

// Can run both from the countdown's end and from a failed reward. Each line sets a fixed state, so
// running it twice gives the same result.
void GG_UI_LosePanel::EndOffer() {
    if (continueAnim) continueAnim->SetEnabled(false);
    if (continueButton) continueButton->SetInteractable(false);
    Show(continueButton, false);
    ShowObject(timeBar.Get(), false);
    SetCaption(noThanksText, "RESTART");
}

void GG_UI_LosePanel::CompleteReward(bool b) {
    if (!b) {
        // A countdown left running would go on redrawing the bar. The end state is then set
        // directly, which also covers a countdown that is no longer active.
        if (countdown.IsActive()) countdown.Complete();
        ShowCountdown(0.0f);
        EndOffer();
        return;
    }
    EventManager::ContinuousGame.Raise();
    // Raised before the loop below, so the image of the suitable button is set last.
    EventManager::AllButtonUnselected.Raise();
    const VehicleController* player = vehicleController.Get();
    const VehicleSystem* racer = player ? player->vehicle.Get() : nullptr;
    const Platform* platform = racer ? racer->currentPlatform.Get() : nullptr;
    // The race has already been continued here; without controls or a current platform only the
    // button step is skipped.
    if (!controlPanel || !platform) return;
    for (const engine::Ref<SelectButton>& button : controlPanel->selectButtons) {
        if (button && button->vehicleType == platform->optimalType) {
            button->SetSelectButtonImage();
            break;
        }
    }
}
