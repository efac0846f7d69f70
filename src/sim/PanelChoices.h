#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class RaceView;
namespace engine {
class AdMediationSdk;
}

/// The way out of the win panel a player takes.
enum class WinChoice {
    Plain,   // the plain reward (GET)
    Needle,  // the multiplier offer: a rewarded ad, then the zone under the stopped needle
    Double,  // the doubling offer: a rewarded ad, then twice the reward
};

/// What a player does on the lose panel.
enum class LoseChoice {
    GiveUp,    // no thanks (or restart): the level starts again
    Continue,  // the rescue: a rewarded ad, then the race goes on
};

/// "plain", "needle", "double"; "give-up", "continue" (the `racer sim` spellings).
std::optional<WinChoice> ParseWinChoice(std::string_view text);
std::optional<LoseChoice> ParseLoseChoice(std::string_view text);
std::string_view ToString(WinChoice choice);
std::string_view ToString(LoseChoice choice);

/// What a player means to do on the level-end panels.
struct PanelPlan {
    WinChoice win = WinChoice::Plain;
    LoseChoice lose = LoseChoice::GiveUp;
    /// With the needle: wait until the needle swings over the zone of this multiplier (2 to 5)
    /// before pressing; 0 presses at the first look, wherever it points.
    int needleZone = 0;
};

/// A finger on the level-end panels, looking once per frame through a RaceView. Each offer is
/// tried once: when its ad does not pay (no ad, a display failure, closed before the reward), the
/// player takes the plain reward after a win and gives up after a loss, so every path ends the
/// level. Every press comes kTapDelay after the control it needs appeared, and waits while an ad
/// covers the screen. A rescued race is played on by the bot; a second loss gives up (only
/// restart is offered then).
class PanelChoices {
public:
    /// Game seconds a player looks at a panel (or at what an ad left) before pressing.
    static constexpr double kTapDelay = 0.5;

    explicit PanelChoices(PanelPlan plan = {}) : plan(plan) {}
    ~PanelChoices();
    PanelChoices(const PanelChoices&) = delete;
    PanelChoices& operator=(const PanelChoices&) = delete;

    const PanelPlan& Plan() const { return plan; }
    void SetPlan(const PanelPlan& p) { plan = p; }

    /// One look at the panels after a frame ran; returns the presses that took (0 or 1).
    int Frame(const RaceView& view, double time);

    /// Whether an ad is on screen now (between its display and its close).
    bool AdShowing() const { return adShowing; }
    /// Offers whose ad was asked for, since this player was made.
    int AdsAsked() const { return adsAsked; }

private:
    enum class Stage {
        Idle,       // no panel offers anything
        Looking,    // a panel offers: wait kTapDelay, then press the planned control
        AdPending,  // an offer was pressed: wait for its ad to end
        Fallback,   // the offer did not pay: wait kTapDelay, then the plain reward or give up
        Done,       // the panel has what it needs; wait for it to go
    };
    int WinFrame(const RaceView& view, double time);
    int LoseFrame(const RaceView& view, double time);
    /// After a press that asked for an ad: wait for it (counts the press).
    int AskedForAd(double time);
    /// The stages after that press: the ad showing, then, when it did not pay, `leave` (the
    /// plain reward or the give-up) once the tap delay has passed. Presses that took count 1.
    int WaitOutAd(double time, const std::function<bool()>& leave);
    void To(Stage next, double time);
    /// Hears the ad's display and close from the installed ad SDK (once, on the first offer).
    void WatchAds();
    void StopWatchingAds();

    PanelPlan plan;
    Stage stage = Stage::Idle;
    double since = 0.0;
    /// Frame of the offer's press, so its ad's first event (a frame later) is waited for.
    uint64_t pressFrame = 0;
    uint64_t frames = 0;
    bool adShowing = false;
    int adsAsked = 0;
    engine::AdMediationSdk* watched = nullptr;
    uint64_t watchIds[3] = {};
};
