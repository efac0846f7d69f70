// The game's real levels, built from content/ and played headless as `racer sim` plays them.
//  - BM_BuildLevelScene: loading a level scene from content (the previous one torn down), with
//    its first frame, for the first and the last authored level. The second argument 1 tells the
//    world's draw hook at that frame as a window does before drawing it (no drawing itself):
//    what only shows, the crowd's figures, is made then.
//  - BM_SimulateLevel: a whole level with the good player, from its load to the scene after it;
//    the counter x_real_time is game seconds simulated per CPU second (at least 300 is the goal).
//    The second argument 1 lays the interface out every frame, as a window would.
//  - BM_RacingFrame: one frame of a running race of the last level, with the interface laid out
//    and its canvas painted into quads as a window does (the game's font, no drawing). Steady frames, in which no
//    event of the race was raised in that frame or the two before (no platform entered, no kind
//    switched, no perfect, no end; a model's wheels follow a new platform or come up at the next
//    physics step, and at 60 frames and 50 steps a second that may come two frames later), must
//    not take memory from the heap (operator new or malloc: Bullet's blocks are counted where its
//    recycler takes fresh ones, and the label says so); the others pay for what the rules
//    make at such moments (fresh state objects, the wheels' new terrain effects, haptic ticks)
//    and are counted apart. With RACER_ALLOCATION_STACKS=FILE in the environment, the call stack
//    of every allocation in these frames is written to FILE, each under its frame's kind.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/ContentLoader.h"
#include "core/EventManager.h"
#include "core/SceneNames.h"
#include "core/State.h"
#include "platform/log/Log.h"
#include "platform/render/RenderState.h"
#include "platform/ui/TextLayout.h"
#include "platform/window/CanvasPainter.h"
#include "platform/window/Font.h"
#include "sim/SimRun.h"
#include "support/AllocationCounter.h"
#include "support/AllocationStacks.h"
#include "support/BulletAllocationCounter.h"
#include "track/Platform.h"
#include "vehicles/VehicleSystem.h"

namespace {

/// Raises of the race's events: a frame with none is a steady frame.
long long gRaces = 0;
template <class... A>
void Heard(A...) {
    ++gRaces;
}
struct RaceEvents {
    RaceEvents() { Listen(true); }
    ~RaceEvents() { Listen(false); }
    static void Listen(bool on) {
        auto hook = [on](auto& event, auto handler) { on ? event.Add(handler) : event.Remove(handler); };
        hook(EventManager::VehicleChange, &Heard<VehicleType>);
        hook(EventManager::AIVehicleChange, &Heard<VehicleType>);
        hook(EventManager::VehicleSetPlatform, &Heard<Platform*>);
        hook(EventManager::AIVehicleSetPlatform, &Heard<Platform*>);
        hook(EventManager::VehicleSetSpeedMultiple, &Heard<float>);
        hook(EventManager::CameraZoomInOut, &Heard<float>);
        for (Event<>* e : {&EventManager::AllButtonUnselected, &EventManager::LevelManagerWin, &EventManager::LevelManagerLose,
                           &EventManager::PerfectManagerAdd, &EventManager::PerfectManagerClear,
                           &EventManager::PerfectManagerPerfectReduce, &EventManager::PerfectManagerPerfectlyDone,
                           &EventManager::PerfectEnter, &EventManager::PerfectExit})
            hook(*e, &Heard<>);
    }
};

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::filesystem::path Profile() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

int LastLevel() {
    ContentReport report;
    std::optional<Content> content = LoadContent(DefaultContentDir(), report);
    return content ? content->game.levelCount : 1;
}

/// A run of one level with the good player; the profile is wiped first so every run is the same.
std::unique_ptr<SimRun> StartLevel(int level, const std::string& player = "good", bool layoutEveryFrame = false) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    std::filesystem::remove_all(Profile() / "prefs.db");
    SimOptions options;
    options.contentDir = DefaultContentDir();
    options.profile = Profile();
    options.level = level;
    options.player = player;
    options.layoutEveryFrame = layoutEveryFrame;
    std::string error;
    std::unique_ptr<SimRun> run = SimRun::Create(options, error);
    if (!run || !run->Start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return run;
}

void BM_BuildLevelScene(benchmark::State& state) {
    const int level = state.range(0) == 0 ? LastLevel() : static_cast<int>(state.range(0));
    std::unique_ptr<SimRun> run = StartLevel(level);
    for (int i = 0; i < 3; ++i) run->Frame();  // the loading scene, then the level
    const bool drawn = state.range(1) != 0;
    for (auto _ : state) {
        run->World().LoadScene(LevelSceneName(level));
        run->World().Tick(SimRun::kFrame);  // tears the old scene down, builds the new one, first frame
        if (drawn) engine::RenderState::Of(run->World()).WillDraw();
    }
    state.SetLabel("level " + std::to_string(level) + (drawn ? ", drawn" : ""));
}
BENCHMARK(BM_BuildLevelScene)->Args({1, 0})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

void BM_SimulateLevel(benchmark::State& state) {
    const int level = state.range(0) == 0 ? LastLevel() : static_cast<int>(state.range(0));
    double gameSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SimRun> run = StartLevel(level, "good", state.range(1) != 0);
        run->Frame();
        run->Frame();  // the level's scene is up
        const double startGame = run->Now();
        state.ResumeTiming();
        const double startCpu = CpuSeconds();
        run->Run();
        cpuSeconds += CpuSeconds() - startCpu;
        gameSeconds += run->Now() - startGame;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0.0;
    state.SetLabel("level " + std::to_string(level) + (state.range(1) ? ", layout every frame" : ""));
}
BENCHMARK(BM_SimulateLevel)->Args({1, 0})->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

/// The game's font, measuring the interface's texts as in a window; null (texts unpainted) when
/// none is found.
std::shared_ptr<const engine::Font> WindowFont() {
    static const std::shared_ptr<const engine::Font> font = [] {
        std::optional<std::filesystem::path> file = engine::Font::FindDefaultFile();
        std::shared_ptr<const engine::Font> loaded = file ? engine::Font::Load(*file) : nullptr;
        if (loaded) engine::SetTextMetrics(loaded);
        return loaded;
    }();
    return font;
}

void BM_RacingFrame(benchmark::State& state) {
    const int level = LastLevel();
    const std::shared_ptr<const engine::Font> font = WindowFont();
    engine::CanvasPainter painter;
    std::vector<engine::CanvasQuad> quads;
    std::unique_ptr<SimRun> run = StartLevel(level, "good", true);
    auto frame = [&] {
        run->Frame();
        quads.clear();
        painter.Paint(run->World(), font.get(), quads);
    };
    auto warm = [&] {
        // Through the start and two seconds of racing: every list at its size.
        while (!run->View().Player() || !run->View().Player()->startRace) frame();
        for (int i = 0; i < 120; ++i) frame();
    };
    warm();
    RaceEvents events;
    std::unique_ptr<bench::AllocationStacks> stacks;
    if (const char* path = std::getenv("RACER_ALLOCATION_STACKS")) stacks = std::make_unique<bench::AllocationStacks>(path);
    int framesSinceEvent = 0;
    long long steadyFrames = 0, steadyAllocations = 0, changes = 0, changeAllocations = 0, restarts = 0;
    for (auto _ : state) {
        if (run->Decided() > 0) {  // the race is over: play it again
            state.PauseTiming();
            run.reset();
            run = StartLevel(level, "good", true);
            warm();
            ++restarts;
            state.ResumeTiming();
        }
        const long long heardBefore = gRaces;
        const long long allocationsBefore = bench::Allocations();
        if (stacks) stacks->Arm();
        frame();
        if (stacks) stacks->Disarm();
        const long long allocations = bench::Allocations() - allocationsBefore;
        if (gRaces != heardBefore) framesSinceEvent = 0;
        const bool changed = framesSinceEvent++ <= 2 || run->Decided() > 0;
        if (stacks) stacks->Write(changed ? "event frame" : "steady frame");
        if (changed) {
            ++changes;
            changeAllocations += allocations;
        } else {
            ++steadyFrames;
            steadyAllocations += allocations;
        }
    }
    state.counters["allocs/steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["allocs/event_frame"] =
        changes ? static_cast<double>(changeAllocations) / static_cast<double>(changes) : 0.0;
    state.counters["event_frames"] = static_cast<double>(changes) / static_cast<double>(state.iterations());
    state.counters["restarts"] = static_cast<double>(restarts);
    state.SetLabel("level " + std::to_string(level) + (font ? ", painted" : ", painted without texts (no font)") + "; " +
                   bench::BulletCounting());
}
BENCHMARK(BM_RacingFrame)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
