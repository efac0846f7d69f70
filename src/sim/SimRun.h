#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "core/GameAssets.h"
#include "platform/runtime/World.h"
#include "scenes/SceneAssets.h"
#include "sim/RaceBot.h"
#include "sim/RaceView.h"
#include "sim/RaceWatch.h"
#include "sim/RunTrace.h"
#include "sound/GameAudio.h"

/// How the ad stand-in behaves for a run. Profile leaves it to `<profile>/services.json`; every
/// other value wins over that file for the run (which is left as it is) and counts the network as
/// reachable, so the chosen path does not depend on the machine.
enum class AdBehaviour {
    Profile,
    Fill,            // every load finds an ad, watched to its reward
    NoFill,          // no load finds one (error 204)
    DisplayFailure,  // an ad loads but fails to show
    ClosedEarly,     // an ad shows and is closed before its reward
};

/// "profile", "fill", "no-fill", "display-failure", "closed-early".
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text);
std::string_view ToString(AdBehaviour behaviour);

/// What `racer sim` is asked to do.
struct SimOptions {
    std::filesystem::path contentDir;
    std::filesystem::path profile;
    /// Play this level (as a player who reached it: level loop = the level unless `levelLoop`);
    /// without it, the profile's current level.
    std::optional<int> level;
    std::optional<int> levelLoop;
    /// Levels in a row, through the real game flow.
    int levels = 1;
    /// idle, good, perfect, random or script:FILE (see MakeRaceBot).
    std::string player = "idle";
    /// The good player's reaction, seconds after entering a platform (default 0.3).
    std::optional<double> reaction;
    /// What the player does on the level-end panels (also a player of the caller's own).
    PanelPlan panels;
    AdBehaviour ads = AdBehaviour::Profile;
    uint64_t seed = 1;
    /// Empty: no trace.
    std::filesystem::path trace;
    /// The summary is also written here, whole (through a temporary file and a rename); empty: stdout only.
    std::filesystem::path summaryFile;
    /// Keeps the trace's lines in memory too (TraceLines), file or not.
    bool keepTrace = false;
    /// A level that has not ended after this much game time ends the run ("result": "none").
    double maxLevelSeconds = 600.0;
    /// Lays the interface out every frame, as a window must to draw it. Headless, nothing is drawn
    /// and a press lays it out anyway before it looks for its control, so the run skips the
    /// per-frame pass (most of a frame's cost); game rules never read the layout.
    bool layoutEveryFrame = false;
    /// The game stops behind the no-internet notice while the network is unreachable, once
    /// consent is settled (the window's game). Off headless, so that a run never depends on the
    /// machine's network.
    bool blockOffline = false;
    /// Makes the silent mix's samples, so that its peaks can be read (Audio()->Offline()). Off,
    /// only the mix's clock runs: a headless run that nobody hears skips most of a frame's cost.
    bool meterSound = true;
};

/// One level as it went.
struct SimLevel {
    std::string scene;
    int level = 0;
    int levelLoop = 0;
    /// "win", "lose", "restart" when the player started it again before its end (the window's
    /// pause menu), or "none" when it never ended.
    std::string result = "none";
    /// Game seconds from the race start to the end platform's decision (after a rescue, to the
    /// decision of the race that went on; the time on the lose panel included).
    double raceTime = 0.0;
    /// The coin balance after the level.
    int coins = 0;
    /// The streak at the win, and the payout multiplier it gives (streak + 1; 1 without a streak).
    int perfects = 0;
    int multiplier = 1;
    /// The win panel's reward as offered (base × multiplier), 0 when it never showed.
    int reward = 0;
    /// Coins the level added to the balance (the reward, claimed or doubled; 0 for a loss).
    int coinsPaid = 0;
    /// Rescues granted on the lose panel (the race went on).
    int continues = 0;
    float opponentReactionTime = 0.0f;
    /// At the decision: how far the player's racer was ahead of the opponent's along the track
    /// (negative when behind), units.
    float margin = 0.0f;
    int taps = 0;
    /// Each racer at the decision (or where the run stopped, for "none"): its place along the
    /// track, the last platform it reached and its peak height above the road outside flips.
    RacerWatch player;
    RacerWatch opponent;
};

struct SimSummary {
    uint64_t seed = 0;
    std::vector<SimLevel> levels;
    /// {"seed":1,"levels":[{"scene":"A Level 1","levelLoop":1,"result":"win",...}]}
    std::string ToJson() const;
    /// The same text handed to `sink` in pieces, one level at a time.
    void Write(const std::function<void(std::string_view)>& sink) const;
};

/// A headless run of the game from its loading scene, at fixed 1/60 s frames, with a bot as the
/// player. The run owns the world, the content and the shared records; it opens the profile's
/// stored preferences and the local service stand-ins, and while it lives it is the one that the
/// bus's and the preferences' observers report to. One run at a time.
class SimRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    /// Reads the content and makes the bot; null with `error` set when either fails.
    static std::unique_ptr<SimRun> Create(const SimOptions& options, std::string& error);
    /// With a player of the caller's own instead of `options.player`.
    static std::unique_ptr<SimRun> Create(const SimOptions& options, std::unique_ptr<RaceBot> player,
                                          std::string& error);
    ~SimRun();
    SimRun(const SimRun&) = delete;
    SimRun& operator=(const SimRun&) = delete;

    /// Opens the trace (false with `error` when it cannot be written), registers the scenes and
    /// loads the loading scene; the player's chosen level follows it.
    bool Start(std::string& error);
    /// One frame, then the bot's look and presses.
    void Frame();
    /// Frames until `levels` levels ended and the scene after the last one has loaded (or a level
    /// ran out of time).
    void Run();

    engine::World& World() { return *world; }
    RaceBot& Player() { return *bot; }
    const RaceView& View() const { return view; }
    GameAssets& Assets() { return assets; }
    const Content& GetContent() const { return content; }
    /// The run's sound (made at Start; null before).
    GameAudio* Audio() { return audio.get(); }
    const SimSummary& Summary() const { return summary; }
    const std::vector<std::string>& TraceLines() const { return trace.Lines(); }
    /// Levels that have ended so far (a level restarted before its end is not one).
    int Decided() const { return decided; }
    /// The player starts the level again before its end (the window's pause menu): its entry is
    /// finished as "restart", with the race time, places and margin as they stand, and the level
    /// played again gets an entry of its own. Nothing happens between levels or after the end.
    void LevelRestarted();
    /// The run stopped at the time cap: a level that never ended, or never left the screen after
    /// its end, or a level scene that never opened.
    bool TimedOut() const { return timedOut; }
    double Now() const;
    /// From the preferences' observer.
    void TraceSave(std::string_view key, bool isInt, int intValue, std::string_view text);

private:
    SimRun(Content content, std::unique_ptr<RaceBot> bot, SimOptions options);
    static void OnEvent(std::string_view name, const std::vector<std::string>& args);
    static std::string ObjectName(const void* object);
    void SceneBuilt(std::string_view name);
    static void OnRaceStart();
    static void OnWin();
    static void OnLose();
    static void OnContinue();
    void Decision(bool win);
    /// Race time, places and margin as they are now.
    void TakeStock(SimLevel& level);
    void CloseLevel();

    SimOptions options;
    Content content;
    std::unique_ptr<SceneAssets> sceneAssets;
    GameAssets assets;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<RaceBot> bot;
    std::unique_ptr<GameAudio> audio;
    RaceView view;
    RunTrace trace;
    SimSummary summary;
    /// Index in summary.levels of the level being played; -1 between levels.
    int current = -1;
    double levelLoadTime = 0.0;
    int tapsAtLoad = 0;
    int coinsAtLoad = 0;
    double raceStart = 0.0;
    /// The current level's race has started (the racers are watched from then on).
    bool raceRunning = false;
    /// The frame of the current level's decision; -1 before it.
    int64_t decidedFrame = -1;
    int decided = 0;
    bool levelChosen = false;
    bool finished = false;
    bool timedOut = false;
};

/// `racer sim` as a whole: prints the summary on stdout and returns 0, or prints the error on
/// stderr and returns 2 (bad content, bot or trace file).
int RunSimCommand(const SimOptions& options);
