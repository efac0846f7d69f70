// What a running tween costs per update, against updating the same floats by hand with the same
// easing. Both run in one program so that the ratio printed at the end compares like with like.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {

size_t gAllocations = 0;

constexpr int kCount = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween ends, however many iterations the library picks.
constexpr float kDuration = 1.0e7f;

/// A component for the bound tweens to target, as the interface widgets are.
class Dial : public engine::Behaviour {};

void TweenUpdate(benchmark::State& state, bool bound) {
    engine::World world;
    Dial& dial = *engine::GameObject::Create("dial")->AddComponent<Dial>();
    std::vector<float> values(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[i];
        auto get = [v] { return *v; };
        auto set = [v](float x) { *v = x; };
        const float end = 1.0f + static_cast<float>(i);
        const float duration = kDuration * (1.0f + 0.001f * static_cast<float>(i));
        if (bound) engine::Tweens::To(dial, get, set, end, duration);
        else engine::Tweens::To(get, set, end, duration);
    }
    world.Tick(kFrame);  // every tween has read its start
    const size_t before = gAllocations;
    for (auto _ : state) {
        world.Tick(kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs/update"] =
        benchmark::Counter(static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations()));
}

void BM_TweenUpdate(benchmark::State& state) { TweenUpdate(state, false); }
void BM_TweenUpdateBound(benchmark::State& state) { TweenUpdate(state, true); }

/// A float that starts its next tween from the completion of the last, as the camera's zoom
/// pulse does: once the records are pooled, ending and starting tweens takes nothing from the heap.
struct Relay {
    float value = 0;
    void Start() {
        engine::Tweens::To([this] { return value; }, [this](float x) { value = x; }, value + 1.0f, kFrame)
            .OnComplete([this] { Start(); });
    }
};

void BM_TweenCompletions(benchmark::State& state) {
    engine::World world;
    std::vector<Relay> relays(kCount);
    for (Relay& relay : relays) relay.Start();
    for (int i = 0; i < 3; ++i) world.Tick(kFrame);  // the pool at its size
    const size_t before = gAllocations;
    for (auto _ : state) {
        world.Tick(kFrame);  // every tween completes and starts its successor
        benchmark::DoNotOptimize(relays.data());
    }
    state.counters["allocs/completion"] = benchmark::Counter(static_cast<double>(gAllocations - before) /
                                                             static_cast<double>(state.iterations() * kCount));
}

/// What a game would write instead: each float keeps its own clock and duration.
struct HandFloat {
    float value = 0, start = 0, end = 0;
    double elapsed = 0, duration = 0;
};

std::vector<HandFloat> MakeHandFloats() {
    std::vector<HandFloat> floats(kCount);
    for (int i = 0; i < kCount; ++i) {
        floats[i].end = 1.0f + static_cast<float>(i);
        floats[i].duration = kDuration * (1.0 + 0.001 * i);
    }
    return floats;
}

void BM_HandUpdate(benchmark::State& state) {
    std::vector<HandFloat> floats = MakeHandFloats();
    for (auto _ : state) {
        for (HandFloat& h : floats) {
            h.elapsed += kFrame;
            const double f = engine::Evaluate(engine::kDefaultEase, h.elapsed / h.duration);
            h.value = static_cast<float>(h.start + (h.end - h.start) * f);
        }
        benchmark::DoNotOptimize(floats.data());
        benchmark::ClobberMemory();
    }
}

/// The floor: the same loop with the out-quad curve written out, which the compiler can inline
/// and vectorise; no general easing call can match it.
void BM_HandUpdateInlineCurve(benchmark::State& state) {
    std::vector<HandFloat> floats = MakeHandFloats();
    for (auto _ : state) {
        for (HandFloat& h : floats) {
            h.elapsed += kFrame;
            double t = h.elapsed / h.duration;
            t = t < 1.0 ? t : 1.0;
            const double f = 1.0 - (1.0 - t) * (1.0 - t);
            h.value = static_cast<float>(h.start + (h.end - h.start) * f);
        }
        benchmark::DoNotOptimize(floats.data());
        benchmark::ClobberMemory();
    }
}

// Medians of five runs: the machine is shared, and one slow run should not move the ratio.
BENCHMARK(BM_TweenUpdate)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TweenUpdateBound)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HandUpdate)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HandUpdateInlineCurve)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TweenCompletions);

/// Prints as usual and keeps each benchmark's time per iteration (the median when repeated)
/// for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                nanoseconds[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !nanoseconds.count(name))
                nanoseconds[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

// Counts every allocation of the program. Kept out of line so that the compiler does not pair a
// free() it can see with the operator new it assumes is the library's.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& ns = reporter.nanoseconds;
    if (ns.count("BM_TweenUpdate") && ns.count("BM_HandUpdate")) {
        std::printf("\n%d tweens, one update: %.0f ns (bound to a component: %.0f ns); by hand: %.0f ns "
                    "(curve inlined: %.0f ns)\n",
                    kCount, ns["BM_TweenUpdate"], ns["BM_TweenUpdateBound"], ns["BM_HandUpdate"],
                    ns["BM_HandUpdateInlineCurve"]);
        std::printf("tween / by hand with the same easing: %.2fx (bound %.2fx; target <= 3x); "
                    "tween / inlined curve: %.2fx\n",
                    ns["BM_TweenUpdate"] / ns["BM_HandUpdate"], ns["BM_TweenUpdateBound"] / ns["BM_HandUpdate"],
                    ns["BM_TweenUpdate"] / ns["BM_HandUpdateInlineCurve"]);
    }
    return 0;
}
