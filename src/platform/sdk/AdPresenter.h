#pragma once

#include <functional>

#include "platform/sdk/AdMediationSdk.h"

namespace engine {

/// What the player did with a rewarded ad on screen.
enum class AdOutcome {
    Watched,      // closed after the watch time: the reward is earned
    ClosedEarly,  // closed during the watch time: no reward
};

/// Puts a rewarded ad in front of the player: the window's ad screen. The local ad stand-in
/// hands every ad it displays to its presenter, when one is set, and the player's close decides
/// the outcome instead of the settings' watchToReward and watchSeconds timer.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    /// The ad is on screen from now on; it counts as watched once `watchSeconds` of real time
    /// have passed. `closed` is called once, when the player closes it (from the frame in which
    /// the close happened), unless the ad is withdrawn first. An ad presented while another is
    /// shown replaces it, and the earlier one is closed early.
    virtual void Present(const AdInfo& ad, double watchSeconds, std::function<void(AdOutcome)> closed) = 0;
    /// Takes the ad off screen without calling back (its stand-in is going away).
    virtual void Withdraw() = 0;
};

}  // namespace engine
