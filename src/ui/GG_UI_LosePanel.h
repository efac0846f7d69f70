#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class ControlPanel;
class GameManager;
class VehicleController;
namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The panel of a lost level. While the rescue is unused ("isCalledRescueScreen" is 0) it offers
/// a continue with a 5 s countdown: a rewarded ad watched to its reward puts the race back where
/// it stopped (ContinuousGame). Otherwise, or when the player declines, only giving up is left,
/// which restarts the level (LoseGame). The two actions share a 2 s gate against double taps.
///
/// The rescue is granted at most once per level: a reward that arrives after one was granted, or
/// after the player gave up, is ignored, and a continue asked for while nothing is on offer (the
/// rescue used, the button inert) does nothing.
class GG_UI_LosePanel : public engine::Behaviour {
public:
    static constexpr float kCountdownSeconds = 5.0f;
    /// The give-up button shows this long after an offer opens.
    static constexpr float kNoThanksDelay = 1.0f;
    /// After either action, further taps are ignored this long.
    static constexpr float kInputGateSeconds = 2.0f;

    engine::Ref<engine::GameObject> losePanel;
    /// Gives up; shown kNoThanksDelay after an offer opens.
    engine::Ref<engine::Button> noThanksButton;
    /// Gives up; the only button when the rescue was already used.
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> continueButton;
    /// The countdown, by its fill amount (1 full, 0 empty). Shown only while an offer runs.
    engine::Ref<engine::Image> timeBar;
    /// The whole seconds left of the countdown, beside the bar.
    engine::Ref<engine::Text> countdownText;
    /// The give-up button's caption: "NO THANKS" while an offer runs, "RESTART" once it is over.
    engine::Ref<engine::Text> noThanksText;
    /// The continue button's attention animation; runs while the offer is open.
    engine::Ref<engine::Animator> continueAnim;
    engine::Ref<VehicleController> vehicleController;
    engine::Ref<ControlPanel> controlPanel;
    bool _isInputAvailable = true;

    /// Whether the rescue was used since the win panel last opened, the player last gave up or
    /// the game started (a doubled win reward counts as used too).
    static bool IsRescueUsed();

    void SetVariable(GameManager* gm);
    void OpenClosePanel(bool active);
    /// With the rescue unused: the offer, its countdown, and the give-up button a second later.
    /// Otherwise the restart button alone.
    void OpenPanel();
    void ClosePanel();
    /// Gives up: the rescue is free again and the level restarts.
    void LoseGame();
    /// Asks for the rescue's rewarded ad; with none ready, or when it fails to show, the offer ends.
    void RWContinue();
    void EnableInput();
    void OpenNoThanks();
    /// Granted: the race resumes and the platform's kind is marked on the selection row.
    /// Failed: the countdown empties at once and the continue button goes inert; the panel stays.
    void CompleteReward(bool b);

    /// The continue button is live: shown and interactable.
    bool IsOfferOpen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool PassInputGate();
    /// The ad's reward: grants the rescue once.
    void Grant();
    /// The offer is over: animation off, continue button inert and out of sight with its
    /// countdown, so that only the way on is left on the panel.
    void EndOffer();
    void ShowCountdown(float fill);

    engine::Tween countdown;
    bool gaveUp = false;
};
