#include "sim/PanelChoices.h"

#include <functional>
#include <string>

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/Services.h"
#include "sim/RaceView.h"

std::optional<WinChoice> ParseWinChoice(std::string_view text) {
    for (WinChoice c : {WinChoice::Plain, WinChoice::Needle, WinChoice::Double})
        if (text == ToString(c)) return c;
    return std::nullopt;
}

std::optional<LoseChoice> ParseLoseChoice(std::string_view text) {
    for (LoseChoice c : {LoseChoice::GiveUp, LoseChoice::Continue})
        if (text == ToString(c)) return c;
    return std::nullopt;
}

std::string_view ToString(WinChoice choice) {
    switch (choice) {
        case WinChoice::Plain: return "plain";
        case WinChoice::Needle: return "needle";
        case WinChoice::Double: return "double";
    }
    return "plain";
}

std::string_view ToString(LoseChoice choice) {
    switch (choice) {
        case LoseChoice::GiveUp: return "give-up";
        case LoseChoice::Continue: return "continue";
    }
    return "give-up";
}

PanelChoices::~PanelChoices() { StopWatchingAds(); }

void PanelChoices::To(Stage next, double time) {
    stage = next;
    since = time;
}

int PanelChoices::Frame(const RaceView& view, double time) {
    ++frames;
    if (view.WinShown()) return WinFrame(view, time);
    if (view.LoseShown()) return LoseFrame(view, time);
    // Nothing on screen: the race runs (again, after a rescue) or the next scene has come.
    if (stage != Stage::Idle) To(Stage::Idle, time);
    return 0;
}

int PanelChoices::WinFrame(const RaceView& view, double time) {
    if (view.RewardTaken() && stage != Stage::Done) To(Stage::Done, time);
    switch (stage) {
        case Stage::Idle:
            if (view.RewardOffered()) To(Stage::Looking, time);
            return 0;
        case Stage::Looking: {
            if (time < since + kTapDelay) return 0;
            bool asked = false;
            if (plan.win == WinChoice::Needle && view.CanClaim()) {
                // Waits for the swing to bring the needle over the wanted zone (every zone comes
                // round within one swing of 2.5 s).
                if (plan.needleZone != 0 && view.NeedleMultiplier() != plan.needleZone) return 0;
                asked = view.PressClaim();
            } else if (plan.win == WinChoice::Double && view.CanDouble()) {
                asked = view.PressDouble();
            } else {
                if (!view.TakeReward()) return 0;
                To(Stage::Done, time);
                return 1;
            }
            if (!asked) return 0;
            return AskedForAd(time);
        }
        case Stage::AdPending:
        case Stage::Fallback:
        case Stage::Done:
            return WaitOutAd(time, [&] { return view.TakeReward(); });
    }
    return 0;
}

int PanelChoices::LoseFrame(const RaceView& view, double time) {
    const bool rescue = plan.lose == LoseChoice::Continue && view.RescueOffered();
    switch (stage) {
        case Stage::Idle:
            if (rescue || view.CanGiveUp()) To(Stage::Looking, time);
            return 0;
        case Stage::Looking:
            if (time < since + kTapDelay) return 0;
            if (rescue) {
                if (!view.PressContinue()) return 0;
                return AskedForAd(time);
            }
            // No rescue on offer (used, run out, or not wanted); a tap inside the panel's input
            // gate is dropped and tried again.
            if (!view.GiveUp()) return 0;
            To(Stage::Done, time);
            return 1;
        case Stage::AdPending:
        case Stage::Fallback:
        case Stage::Done:
            // A granted rescue closes the panel (Frame goes back to Idle); anything else ends here.
            return WaitOutAd(time, [&] { return view.GiveUp(); });
    }
    return 0;
}

int PanelChoices::AskedForAd(double time) {
    WatchAds();
    ++adsAsked;
    pressFrame = frames;
    To(Stage::AdPending, time);
    return 1;
}

int PanelChoices::WaitOutAd(double time, const std::function<bool()>& leave) {
    switch (stage) {
        case Stage::AdPending:
            // The ad's display or failure comes a frame after the press at the earliest.
            if (frames <= pressFrame + 1 || adShowing) return 0;
            To(Stage::Fallback, time);
            return 0;
        case Stage::Fallback:
            // The ad did not pay: leave the plain way, unless an ad shows after all.
            if (adShowing) {
                To(Stage::AdPending, time);
                return 0;
            }
            if (time < since + kTapDelay || !leave()) return 0;
            To(Stage::Done, time);
            return 1;
        default:
            return 0;
    }
}

void PanelChoices::WatchAds() {
    engine::AdMediationSdk& sdk = engine::Services::Ads();
    if (watched == &sdk) return;
    StopWatchingAds();
    watched = &sdk;
    adShowing = false;
    using S = std::string;
    watchIds[0] = sdk.rewardedDisplayed.Add([this](const S&, const engine::AdInfo&) { adShowing = true; });
    watchIds[1] = sdk.rewardedHidden.Add([this](const S&, const engine::AdInfo&) { adShowing = false; });
    watchIds[2] = sdk.rewardedDisplayFailed.Add(
        [this](const S&, const engine::AdErrorInfo&, const engine::AdInfo&) { adShowing = false; });
}

void PanelChoices::StopWatchingAds() {
    engine::AdMediationSdk* sdk = watched;
    watched = nullptr;
    adShowing = false;
    // Handlers on a replaced SDK went with it.
    if (!sdk || !engine::Services::IsInstalled(sdk)) return;
    sdk->rewardedDisplayed.Remove(watchIds[0]);
    sdk->rewardedHidden.Remove(watchIds[1]);
    sdk->rewardedDisplayFailed.Remove(watchIds[2]);
}
