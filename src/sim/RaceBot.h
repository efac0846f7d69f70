#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/PanelChoices.h"
#include "vehicles/VehicleType.h"

class RaceView;

/// A stand-in player for headless runs: it looks at the running level through a RaceView and
/// presses the start screen and the selection buttons through the interface, as a finger would.
/// Its presses reach the controls only, not the pointer: a teaching prompt it answers runs its
/// full three real seconds, in the window as headless, so a recorded race replays the same.
/// The sim calls it once per frame after the frame ran, and tells it about every bus event.
class RaceBot {
public:
    virtual ~RaceBot() = default;
    /// A level scene has loaded; `time` is the game time then.
    virtual void LevelLoaded(double time) { levelStart = time; }
    virtual void Frame(const RaceView& view, double time) = 0;
    virtual void Event(std::string_view /*name*/, double /*time*/) {}
    /// Whether Event must be called (hearing every raise by name costs the run its formatting).
    virtual bool WantsEvents() const { return false; }
    /// Presses that reached a button (start included).
    int Taps() const { return taps; }

    /// Game seconds between a level's load and the start tap of the built-in bots.
    static constexpr double kStartTapDelay = 0.5;
    /// The good bot's fixed reaction after entering a platform, seconds.
    static constexpr double kGoodReaction = 0.3;
    /// The perfect bot's: soon enough to switch inside every platform's perfect counter.
    static constexpr double kPerfectReaction = 0.1;
    /// The taught bot's reaction to the teaching hand, real seconds.
    static constexpr double kTaughtReaction = 0.25;
    /// The slowest reaction a good player may be given: later than that, it is an idle player.
    static constexpr double kMaxReaction = 10.0;
    /// Game seconds a bot looks at a level-end panel before it presses there.
    static constexpr double kPanelTapDelay = PanelChoices::kTapDelay;

    /// Leaves the level-end panels as its plan says (by default the plain reward of a win, giving
    /// up a lost race); see PanelChoices.
    void LeavePanels(const RaceView& view, double time) { taps += panels.Frame(view, time); }
    PanelChoices& Panels() { return panels; }
    const PanelChoices& Panels() const { return panels; }

protected:
    /// Taps start once the level waits for it and `delay` has passed since the load; retried
    /// every frame while the tap does not take (a closed input gate drops it).
    void TapStartWhenDue(const RaceView& view, double time, double delay = kStartTapDelay);
    bool PressCounted(const RaceView& view, VehicleType kind);

    double levelStart = 0.0;
    int taps = 0;

private:
    PanelChoices panels;
};

/// "idle", "good", "perfect", "taught" (presses only where the teaching hand shows), "random" or
/// "script:FILE"; null with `error` set for anything else
/// or a script that cannot be read. Every one of them taps start 0.5 s after the level loaded
/// (a script: when it says) and leaves the level-end panels (LeavePanels) by the default plan.
/// `reaction` (seconds after entering a platform) replaces the good player's 0.3 s; any other
/// player with a reaction is an error, as is one outside 0 to kMaxReaction.
std::unique_ptr<RaceBot> MakeRaceBot(std::string_view player, uint64_t seed, std::string& error,
                                     std::optional<double> reaction = std::nullopt);

/// One line of a bot script.
struct ScriptStep {
    /// Seconds after the level's load (`at`), or after each raise of `event` (`on`).
    double delay = 0.0;
    /// Empty for a step at a time.
    std::string event;
    /// "start", "optimal" (the optimal kind of the platform under the player) or a kind's name.
    std::string action;
    VehicleType kind = VehicleType::Null;
};

/// The script format, one step a line, '#' to the end of a line is a comment:
///     at 0.5 start             tap the start screen 0.5 s after the level loaded
///     at 4.2 SpeedBoat         press the SpeedBoat button 4.2 s after the level loaded
///     on VehicleSetPlatform 0.3 optimal   0.3 s after every raise of that event, press the
///                              button of the optimal kind of the player's platform
/// Errors name the line and what was expected.
bool ParseBotScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error);
