/*
 * Plays the game without a player at the controls: a bot races level after level in a world ticked
 * by a fixed step, and each level's outcome is gathered into a JSON summary. Create checks the
 * options and loads the content, Start installs the process-wide services and observers, and Run
 * repeats Frame until enough levels are decided or game time runs out. The game reports back
 * through static handlers that find the run through one global pointer, so only one run can be
 * started at a time. SceneBuilt opens a level's record, Decision and TakeStock fill it, and
 * CloseLevel settles its coins and taps when the next scene is built.
 */
#include "sim/SimRun.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "bonus/PerfectManager.h"
#include "content/ContentLoader.h"
#include "core/EventManager.h"
#include "core/EventTrace.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SceneNames.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UiSystem.h"
#include "race/AIVehicleController.h"
#include "scenes/ABGroupsBuilder.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "scenes/NoInternetBuilder.h"
#include "services/ads/AppLovinAdManager.h"
#include "services/attribution/AdRevenueTracker.h"
#include "services/attribution/AppsFlyerAnalytics.h"
#include "services/consent/GdprConsentManager.h"
#include "services/sdk/SDKManager.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleSystem.h"

namespace {

SimRun* gRun = nullptr;  // the run the observers report to

void OnSave(const engine::Preferences::Write& write);

// The number behind the level prefix, so "A Level 12" gives 12. Scenes with another name give 0,
// which SceneBuilt takes as "not a level" and opens no record for.
int LevelNumber(std::string_view scene) {
    if (scene.substr(0, kLevelScenePrefix.size()) != kLevelScenePrefix) return 0;
    return std::atoi(std::string(scene.substr(kLevelScenePrefix.size())).c_str());
}

/// To `perUnit` steps of one (100: hundredths), so the summary reads 31.4 rather than 31.400000000000002.
double Rounded(double value, double perUnit) { return std::round(value * perUnit) / perUnit; }

/// The publisher's managers that the level-end panels rely on, as the loading scene carries them:
/// the hub (which frees the rescue at every start), the consent flow, the ad manager that starts
/// once consent is settled, the attribution that reports its revenue, the content's A/B tests
/// and, with `blockOffline`, the network block. Each keeps itself across loads.
void AddPublisherManagers(bool blockOffline, const std::vector<ABGroupContent>& abGroups) {
    engine::GameObject::Create("SDKManager")->AddComponent<Velmoran::SDKManager>();
    engine::GameObject* loading = engine::GameObject::Create("LoadingPanel");
    loading->SetActive(false);
    auto* consent = engine::GameObject::Create("GdprConsentManager")->AddComponent<Velmoran::GDPR::GdprConsentManager>();
    consent->loadingPanel = loading;
    engine::GameObject::Create("AppLovinAdManager")->AddComponent<Velmoran::AppLovinAdManager>();
    engine::GameObject::Create("AppsFlyerAnalytics")->AddComponent<Velmoran::AppsFlyerAnalytics>();
    BuildABGroupManager(abGroups);
    if (blockOffline) BuildNoInternetBlock();
}

/// The ad stand-in's settings for a chosen behaviour.
void ApplyAdBehaviour(AdBehaviour behaviour, engine::ServiceSettings& settings) {
    // Each behaviour departs from a working ad in one place: NoFill never loads, DisplayFailure
    // loads but fails to show, ClosedEarly shows but is left before the reward. Profile must not
    // come here, as it would be treated like Fill; Start leaves the settings alone for it.
    engine::AdSettings& ads = settings.ads;
    ads.fill = behaviour != AdBehaviour::NoFill;
    ads.loadErrorCode = engine::AdErrorCode::kNoFill;
    ads.displayErrorCode = behaviour == AdBehaviour::DisplayFailure ? engine::AdErrorCode::kUnspecified : 0;
    ads.watchToReward = behaviour != AdBehaviour::ClosedEarly;
    settings.network.reachability = "local";
}

// Read in both directions, by ParseAdBehaviour and ToString, so a new behaviour needs its row here
// to be parsed and printed.
constexpr std::pair<AdBehaviour, std::string_view> kAdBehaviourNames[] = {
    {AdBehaviour::Profile, "profile"},
    {AdBehaviour::Fill, "fill"},
    {AdBehaviour::NoFill, "no-fill"},
    {AdBehaviour::DisplayFailure, "display-failure"},
    {AdBehaviour::ClosedEarly, "closed-early"},
};

}  // namespace

std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text) {
    for (auto [behaviour, name] : kAdBehaviourNames)
        if (text == name) return behaviour;
    return std::nullopt;
}

std::string_view ToString(AdBehaviour behaviour) {
    for (auto [b, name] : kAdBehaviourNames)
        if (b == behaviour) return name;
    return "profile";
}

namespace {
// The order of the pushes is the order of the keys in the output. Times, distances and heights are
// kept to hundredths, the opponent's reaction time to thousandths: 0.4567 is written as 0.457.
engine::JsonValue LevelJson(const SimLevel& l) {
    using engine::JsonValue;
    JsonValue o = JsonValue::MakeObject();
    o.members.push_back({"scene", JsonValue::MakeString(l.scene)});
    o.members.push_back({"levelLoop", JsonValue::MakeInteger(l.levelLoop)});
    o.members.push_back({"result", JsonValue::MakeString(l.result)});
    o.members.push_back({"raceTime", JsonValue::MakeReal(Rounded(l.raceTime, 100))});
    o.members.push_back({"coins", JsonValue::MakeInteger(l.coins)});
    o.members.push_back({"perfects", JsonValue::MakeInteger(l.perfects)});
    o.members.push_back({"opponentReactionTime", JsonValue::MakeReal(Rounded(l.opponentReactionTime, 1000))});
    o.members.push_back({"level", JsonValue::MakeInteger(l.level)});
    o.members.push_back({"margin", JsonValue::MakeReal(Rounded(l.margin, 100))});
    o.members.push_back({"taps", JsonValue::MakeInteger(l.taps)});
    o.members.push_back({"multiplier", JsonValue::MakeInteger(l.multiplier)});
    o.members.push_back({"reward", JsonValue::MakeInteger(l.reward)});
    o.members.push_back({"coinsPaid", JsonValue::MakeInteger(l.coinsPaid)});
    o.members.push_back({"continues", JsonValue::MakeInteger(l.continues)});
    for (auto [name, racer] : {std::pair{"player", &l.player}, std::pair{"opponent", &l.opponent}}) {
        JsonValue r = JsonValue::MakeObject();
        r.members.push_back({"z", JsonValue::MakeReal(Rounded(racer->z, 100))});
        r.members.push_back({"lastPlatform", JsonValue::MakeString(racer->lastPlatform)});
        r.members.push_back({"peakHeight", JsonValue::MakeReal(Rounded(racer->peakHeight, 100))});
        o.members.push_back({name, std::move(r)});
    }
    return o;
}
}  // namespace

// Hands the text over in pieces, one per level, so that a sink can pass each on before the next is
// built. The comma leads every level but the first; two levels arrive as the head, {...}, then
// ,{...} and finally the closing brackets.
void SimSummary::Write(const std::function<void(std::string_view)>& sink) const {
    std::string piece = "{\"seed\":" + engine::WriteJson(engine::JsonValue::MakeUnsigned(seed)) + ",\"levels\":[";
    sink(piece);
    for (size_t i = 0; i < levels.size(); ++i) {
        piece = i > 0 ? "," : "";
        piece += engine::WriteJson(LevelJson(levels[i]));
        sink(piece);
    }
    sink("]}");
}

std::string SimSummary::ToJson() const {
    std::string out;
    Write([&out](std::string_view piece) { out += piece; });
    return out;
}

std::unique_ptr<SimRun> SimRun::Create(const SimOptions& options, std::string& error) {
    std::unique_ptr<RaceBot> bot = MakeRaceBot(options.player, options.seed, error, options.reaction);
    if (!bot) return nullptr;
    return Create(options, std::move(bot), error);
}

// Everything is checked before a run exists, so a refused option leaves only the error text
// behind. The content is loaded first because the range of the level option depends on it.
std::unique_ptr<SimRun> SimRun::Create(const SimOptions& options, std::unique_ptr<RaceBot> bot, std::string& error) {
    ContentReport report;
    std::optional<Content> content = LoadContent(options.contentDir, report);
    if (!content) {
        error = report.Text();
        return nullptr;
    }
    if (options.levels < 1) {
        error = "--levels: expected at least 1, found " + std::to_string(options.levels);
        return nullptr;
    }
    if (options.level && !content->Level(*options.level)) {
        error = "--level: expected a level from 1 to " + std::to_string(content->game.levelCount) + ", found " +
                std::to_string(*options.level);
        return nullptr;
    }
    if (options.levelLoop && *options.levelLoop < 1) {
        error = "--level-loop: expected at least 1, found " + std::to_string(*options.levelLoop);
        return nullptr;
    }
    // Zero means that no zone was asked for and passes; otherwise 2 to 5 are taken, so 1 and 6 are
    // refused.
    if (const int zone = options.panels.needleZone; zone != 0 && (zone < 2 || zone > 5)) {
        error = "--needle-zone: expected a multiplier from 2 to 5, found " + std::to_string(zone);
        return nullptr;
    }
    bot->Panels().SetPlan(options.panels);
    return std::unique_ptr<SimRun>(new SimRun(std::move(*content), std::move(bot), options));
}

SimRun::SimRun(Content content, std::unique_ptr<RaceBot> bot, SimOptions options)
    : options(std::move(options)), content(std::move(content)), bot(std::move(bot)) {
    // Reads the member through this-> because the parameter of the same name has already been
    // moved from.
    summary.seed = this->options.seed;
}

// Only the run that gRun points to takes the observers and handlers down. A run whose Start was
// refused has neither that pointer nor a world, so destroying it leaves the run in progress
// untouched. The world goes before the services, the preferences and the log, since objects may
// still use them while they are being destroyed.
SimRun::~SimRun() {
    if (gRun == this) {
        EventTrace::observer = nullptr;
        EventTrace::objectName = nullptr;
        engine::Preferences::writeObserver = nullptr;
        EventManager::VehicleStartRace.Remove(&SimRun::OnRaceStart);
        EventManager::LevelManagerWin.Remove(&SimRun::OnWin);
        EventManager::LevelManagerLose.Remove(&SimRun::OnLose);
        EventManager::ContinuousGame.Remove(&SimRun::OnContinue);
        engine::Application::SetResourcesFolder({});
        gRun = nullptr;
    }
    audio.reset();
    if (world) {
        world.reset();
        engine::Services::Uninstall();
        engine::Preferences::CloseCurrent();
        engine::Log::SetFile({});
    }
}

bool SimRun::Start(std::string& error) {
    // The handlers are static and know only gRun, so a second run would take over the first one's
    // reports. This check and the opening of the trace come before any global state is changed,
    // which lets a failed Start return without undoing anything.
    if (gRun) {
        error = "another run is going on";
        return false;
    }
    trace.KeepLines(options.keepTrace);
    if (!options.trace.empty() && !trace.Open(options.trace)) {
        error = "--trace: cannot write " + options.trace.string();
        return false;
    }
    // The profile's log first, so that what opening the profile finds is kept there too.
    engine::Log::SetFile((options.profile / "racer.log").string());
    engine::Preferences::Open(options.profile);
    // The run's resources are those of the content it plays, wherever the program was started from.
    engine::Application::SetResourcesFolder(options.contentDir / "resources");
    engine::LocalServices& services = engine::Services::InstallLocal(options.profile);
    if (options.ads != AdBehaviour::Profile)
        services.settings->Override(
            [behaviour = options.ads](engine::ServiceSettings& s) { ApplyAdBehaviour(behaviour, s); });
    // Seeded before the world is made, so that random draws during the building of the scenes
    // follow from the seed too.
    engine::Random::Seed(options.seed);
    world = std::make_unique<engine::World>();
    if (!options.layoutEveryFrame) world->RemoveSystem(&engine::UiSystem::Of(*world));
    sceneAssets = std::make_unique<SceneAssets>(content);
    audio = std::make_unique<GameAudio>(content.sounds, options.meterSound);
    FillGameAssets(*sceneAssets, assets);

    // Set before the observers go in, as each of them does nothing while this is null.
    gRun = this;
    // Formatting every raise costs allocations: only a trace or a player who reacts to events
    // pays for it. The race's own moments are heard as any handler hears them.
    if (trace.IsOpen() || options.keepTrace || bot->WantsEvents()) {
        EventTrace::observer = &SimRun::OnEvent;
        EventTrace::objectName = &SimRun::ObjectName;
    }
    engine::Preferences::writeObserver = &OnSave;
    EventManager::VehicleStartRace.Add(&SimRun::OnRaceStart);
    EventManager::LevelManagerWin.Add(&SimRun::OnWin);
    EventManager::LevelManagerLose.Add(&SimRun::OnLose);
    EventManager::ContinuousGame.Add(&SimRun::OnContinue);

    // A run is a fresh start of the program: no consent or ad revenue left from an earlier run.
    Velmoran::GDPR::GdprConsentManager::ResetConsentState();
    Velmoran::AdRevenueTracker::Reset();
    // Both hooks keep the address of this run, so it must stay where it is and outlive the world.
    // Create hands it out in a unique_ptr and the destructor resets the world itself, which keeps
    // both true.
    ContentSceneHooks hooks;
    hooks.services = [this] { AddPublisherManagers(options.blockOffline, content.game.abGroups); };
    hooks.sceneBuilt = [this](std::string_view name) { SceneBuilt(name); };
    RegisterContentScenes(*world, *sceneAssets, assets, std::move(hooks));
    world->LoadScene(kLoadingSceneIndex);
    return true;
}

double SimRun::Now() const { return world ? world->GetTime().Now() : 0.0; }

// One step of the run. The tick comes first, so the view, the bot and the records below work with
// the state the game has just reached, and decisions raised during the tick are already noted.
void SimRun::Frame() {
    world->Tick(kFrame);
    // The loading scene has read the record and asked for the saved level; a chosen level asks
    // later in the same frame, and the last request wins.
    if (options.level && !levelChosen && world->ActiveSceneName() == kLoadingSceneName) {
        // Done once only; the flag stops a later visit to the loading scene from sending the run
        // back to the chosen level. Without a loop option the loop count equals the level: level 7
        // is played as loop 7.
        levelChosen = true;
        assets.gameData.level = *options.level;
        assets.gameData.levelLoop = options.levelLoop ? *options.levelLoop : *options.level;
        // The hub opens the saved level a frame later unless told the chosen one.
        if (Velmoran::SDKManager* sdk = Velmoran::SDKManager::Instance) sdk->level = LevelSceneName(*options.level);
        world->LoadScene(LevelSceneName(*options.level));
    }
    // The view is refreshed before the bot acts, and LevelLoaded reaches the bot before its first
    // Frame in that scene.
    if (view.Refresh(*world) && view.Level()) bot->LevelLoaded(Now());
    if (view.Level()) bot->Frame(view, Now());
    audio->Frame(view, kFrame);
    // The streak at the win, once the perfect manager has kept it (after the decision), and the
    // reward once the win panel shows it.
    if (current >= 0 && decidedFrame >= 0 && world->GetTime().frameCount > static_cast<uint64_t>(decidedFrame)) {
        // Reached from the frame after the decision on, until the level is closed or a continue
        // withdraws the decision.
        SimLevel& level = summary.levels[static_cast<size_t>(current)];
        if (GameManager* gm = view.Game(); gm && gm->uIManager && gm->uIManager->perfectManager) {
            level.perfects = gm->uIManager->perfectManager->gameEndTotalPerfectCount;
            // The streak plus one: 3 perfects give a multiplier of 4, none gives 1.
            level.multiplier = level.perfects > 0 ? level.perfects + 1 : 1;
        }
        // The first amount other than zero is kept, so later changes on the panel do not alter the
        // record.
        if (level.reward == 0 && view.RewardOffered()) level.reward = view.WinPanel()->earnedCoin;
    }
    // The racers are followed from the start of the race to its decision. What they do behind the
    // end panel must not change the platform or the height recorded; TakeStock has the last look.
    if (current >= 0 && raceRunning && decidedFrame < 0) {
        SimLevel& level = summary.levels[static_cast<size_t>(current)];
        if (VehicleSystem* player = view.Player()) level.player.Look(*player);
        if (VehicleSystem* enemy = view.Enemy()) level.opponent.Look(*enemy);
    }
    // Out of time, in a level or between levels (a level scene that never opens ends the run as
    // surely as one that never ends): the summary says how far the race got.
    if (Now() - levelLoadTime > options.maxLevelSeconds) {
        // The clock starts at the level's load and also covers the end panels and any rescue: with
        // a limit of 120 s, a level loaded at 50 s stops the run once the time passes 170 s. A
        // level already decided keeps the figures taken at its decision.
        if (current >= 0) {
            SimLevel& level = summary.levels[static_cast<size_t>(current)];
            if (level.result == "none") TakeStock(level);
        }
        finished = true;
        timedOut = true;
    }
}

// The final CloseLevel is for a run that timed out inside a level. After a normal end SceneBuilt
// has closed the level already and the call does nothing.
void SimRun::Run() {
    while (!finished) Frame();
    CloseLevel();
}

// The old level is closed first, so coins paid out on its end panels still count for it. The view
// is then emptied, as what it found belongs to the scene before.
void SimRun::SceneBuilt(std::string_view name) {
    trace.Scene(world->GetTime().frameCount, Now(), name);
    CloseLevel();
    view = RaceView();
    // Counts decisions, not records: with 2 levels asked for, the run ends when the scene after
    // the second decision is built. That leaves the last level's panels time to pay out.
    if (decided >= options.levels) {
        finished = true;  // the scene after the last level has loaded
        return;
    }
    if (int number = LevelNumber(name)) {
        SimLevel level;
        level.scene = std::string(name);
        level.level = number;
        level.levelLoop = assets.gameData.levelLoop;
        summary.levels.push_back(std::move(level));
        current = static_cast<int>(summary.levels.size()) - 1;
        levelLoadTime = Now();
        // The bot's taps and the player's coins run on across levels, so their values at load are
        // kept and CloseLevel takes the difference.
        tapsAtLoad = bot->Taps();
        coinsAtLoad = assets.gameData.coin;
        decidedFrame = -1;
        raceRunning = false;
    }
}

// Can be called at any time, as it does nothing without an open level. A purse that goes from 150
// to 180 records 30 coins paid; one that shrinks gives a negative number. Clearing the index makes
// later events miss this record.
void SimRun::CloseLevel() {
    if (current < 0) return;
    SimLevel& level = summary.levels[static_cast<size_t>(current)];
    level.coins = assets.gameData.coin;
    level.coinsPaid = level.coins - coinsAtLoad;
    level.taps = bot->Taps() - tapsAtLoad;
    current = -1;
}

void SimRun::OnRaceStart() {
    if (!gRun) return;
    gRun->raceStart = gRun->Now();
    gRun->raceRunning = true;
}
void SimRun::OnWin() {
    if (gRun) gRun->Decision(true);
}
void SimRun::OnLose() {
    if (gRun) gRun->Decision(false);
}
// Takes back what Decision did: the result returns to "none" so that the next decision is
// accepted, and the count drops again, or the rescued level would be counted twice. With the
// decided frame back at -1, Frame resumes following the racers.
void SimRun::OnContinue() {
    SimRun* run = gRun;
    if (!run || run->current < 0 || run->decidedFrame < 0) return;
    // The rescued race goes on: its loss was no end, the next decision is the level's.
    SimLevel& level = run->summary.levels[static_cast<size_t>(run->current)];
    level.result = "none";
    ++level.continues;
    run->decidedFrame = -1;
    --run->decided;
}

// The first decision stands; later ones are ignored until OnContinue resets the result.
void SimRun::Decision(bool win) {
    if (current < 0) return;
    SimLevel& level = summary.levels[static_cast<size_t>(current)];
    if (level.result != "none") return;
    level.result = win ? "win" : "lose";
    TakeStock(level);
    // Signed, because -1 marks a level that is not decided yet.
    decidedFrame = static_cast<int64_t>(world->GetTime().frameCount);
    ++decided;
}

// Records the attempt without raising the decided count, so the run goes on to play another level
// for it and the summary may hold more records than levels were asked for. Closing at once keeps a
// late win or loss from reaching this record.
void SimRun::LevelRestarted() {
    if (current < 0) return;
    SimLevel& level = summary.levels[static_cast<size_t>(current)];
    if (level.result != "none") return;
    level.result = "restart";
    TakeStock(level);
    CloseLevel();
}

// Needs the level's scene still in the view. What cannot be read keeps its earlier value: the race
// time if the race never started, the margin if a racer is missing. The margin is the player's z
// minus the opponent's, so 112.5 against 100 gives 12.5, and it is negative when the player is
// behind.
void SimRun::TakeStock(SimLevel& level) {
    if (raceRunning) level.raceTime = Now() - raceStart;
    VehicleSystem* player = view.Player();
    VehicleSystem* enemy = view.Enemy();
    if (player) level.player.Look(*player);
    if (enemy) level.opponent.Look(*enemy);
    if (player && enemy)
        level.margin = player->GetTransform().Position().z - enemy->GetTransform().Position().z;
    if (AIVehicleController* ai = view.Opponent()) level.opponentReactionTime = ai->mind;
}

// The trace is written before the bot hears of the event, so anything the bot causes in answer
// appears after it.
void SimRun::OnEvent(std::string_view name, const std::vector<std::string>& args) {
    SimRun* run = gRun;
    if (!run || !run->world) return;
    run->trace.Event(run->world->GetTime().frameCount, run->Now(), name, args);
    run->bot->Event(name, run->Now());
}

// Searches all object slots for the address, so its cost grows with the number of live objects.
// The cast to const void* gives the start of the complete object, which makes the comparison
// independent of the base class the slot's pointer is typed as. An address not found gives "?".
std::string SimRun::ObjectName(const void* object) {
    for (const engine::detail::ObjectSlot& slot : engine::detail::gObjectSlots) {
        if (!slot.object || dynamic_cast<const void*>(slot.object) != object) continue;
        if (auto* c = dynamic_cast<const engine::Component*>(slot.object)) return c->Name();
        if (auto* o = dynamic_cast<const engine::GameObject*>(slot.object)) return o->Name();
    }
    return "?";
}

namespace {
void OnSave(const engine::Preferences::Write& write) {
    SimRun* run = gRun;
    if (!run) return;
    run->TraceSave(write.key, write.isInt, write.intValue, write.stringValue);
}
}  // namespace

// The world supplies the frame and the time, so a save made while there is none is left out.
void SimRun::TraceSave(std::string_view key, bool isInt, int intValue, std::string_view text) {
    if (world) trace.Save(world->GetTime().frameCount, Now(), key, isInt, intValue, text);
}

namespace {
/// Writes through a temporary file and a rename, so a reader never sees half a summary.
bool WriteWhole(const std::filesystem::path& file, const SimSummary& summary) {
    // Next to the target, so the rename stays within one folder and does not have to cross file
    // systems.
    std::filesystem::path partial = file;
    partial += ".partial";
    FILE* f = std::fopen(partial.c_str(), "w");
    if (!f) return false;
    bool written = true;
    // After the first short write the flag stays false and the remaining pieces are skipped.
    summary.Write([&](std::string_view piece) { written = written && std::fwrite(piece.data(), 1, piece.size(), f) == piece.size(); });
    written = written && std::fputc('\n', f) != EOF;
    // The close is tested first so that it runs in either case. It also flushes the buffer, so a
    // full disk may only show here.
    if (std::fclose(f) != 0 || !written) {
        std::error_code ec;
        std::filesystem::remove(partial, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    return !ec;
}
}  // namespace

// Returns 2 when the run cannot be set up or the summary file cannot be written, otherwise 0.
// Running out of time is also 0: the summary is still printed, and the note about it goes to
// stderr to keep stdout pure JSON.
int RunSimCommand(const SimOptions& options) {
    std::string error;
    std::unique_ptr<SimRun> run = SimRun::Create(options, error);
    if (!run || !run->Start(error)) {
        // A newline is added only where the error text does not already end in one.
        std::fprintf(stderr, "racer sim: %s%s", error.c_str(), error.empty() || error.back() != '\n' ? "\n" : "");
        return 2;
    }
    run->Run();
    // A level that ran out of time ends the run early: say so beside the summary.
    if (run->TimedOut()) {
        // The last record tells which wait was too long: "none" means the race never ended, any
        // other result that the next scene did not come.
        const std::vector<SimLevel>& levels = run->Summary().levels;
        if (levels.empty())
            std::fprintf(stderr, "racer sim: no level opened within %g s of game time\n", options.maxLevelSeconds);
        else
            std::fprintf(stderr, "racer sim: %s (%s) did not %s within %g s of game time; the run stopped after %zu of %d levels\n",
                         levels.back().scene.c_str(), levels.back().result.c_str(),
                         levels.back().result == "none" ? "end" : "go on to the next scene", options.maxLevelSeconds,
                         levels.size(), options.levels);
    }
    // Written a level at a time: a long run's summary is never held whole as text.
    run->Summary().Write([](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); });
    std::fputc('\n', stdout);
    if (!options.summaryFile.empty() && !WriteWhole(options.summaryFile, run->Summary())) {
        std::fprintf(stderr, "racer sim: --summary: cannot write %s\n", options.summaryFile.c_str());
        return 2;
    }
    return 0;
}
