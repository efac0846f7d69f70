#pragma once

#include <functional>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/sdk/AdPresenter.h"

namespace engine {

class World;
class GameObject;
class Button;
class Text;
class AdScreenClock;

/// The rewarded ad as the window shows it: a full-screen interface over everything else (its
/// own canvas, drawn and pressed on top, kept across scene loads) with the ad's network, a
/// countdown of the watch time in whole seconds and a close button at the top right. The
/// screen takes every press, so nothing of the game below can be pressed while it shows; the
/// game itself runs on underneath, as it does headless.
///
/// The close button ends the ad: during the countdown it is closed early (no reward); once the
/// countdown has run out (real time, whatever the game's time scale) the screen says the
/// reward is earned and the close counts as watched. The screen comes down at the close.
class AdScreen final : public AdPresenter {
public:
    /// Builds its interface in `world` when an ad is presented.
    explicit AdScreen(World& world);
    /// Takes a screen still shown down without an outcome.
    ~AdScreen() override;
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    void Present(const AdInfo& ad, double watchSeconds, std::function<void(AdOutcome)> closed) override;
    void Withdraw() override;

    bool IsShowing() const;
    /// Real seconds left of the watch time (0 once it has run out, or while nothing shows).
    double SecondsLeft() const;
    /// What the countdown reads now ("Reward in 3", "Reward earned").
    std::string CountdownText() const;
    /// The close button while the screen shows, else null (the keyboard's Esc presses it).
    Button* CloseButton() const;

    /// Sorting order of the screen's canvas: above every canvas of the game.
    static constexpr int kSortingOrder = 30000;

private:
    friend class AdScreenClock;
    /// Each frame while it shows: the countdown's text and the close button's look.
    void Refresh();
    void Close();
    void TakeDown();

    World& world;
    Ref<GameObject> root;
    Ref<Text> countdown;
    Ref<Button> close;
    Ref<Text> closeLabel;
    Ref<AdScreenClock> clock;
    double endsAt = 0.0;
    std::function<void(AdOutcome)> closed;
};

}  // namespace engine
