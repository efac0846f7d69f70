// The frame loop's overhead against the plainest loop that does the same calls, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/runtime/World.h"
#include "support/AllocationCounter.h"
#include "support/Baseline.h"

namespace {

using namespace engine;

constexpr int kCount = 1000;

// Does nothing per frame, so BM_FrameLoop times the loop's own cost of reaching 1,000 behaviours,
// to set against the 1,000 calls of BM_VirtualCalls.
class EmptyFrame : public Behaviour {
protected:
    void OnFrame() override {}
};

// The baseline: 1,000 virtual calls on heap objects.
void BM_VirtualCalls(benchmark::State& state) {
    auto items = bench::MakeVirtualTargets(kCount);
    for (auto _ : state)
        for (auto& p : items) p->Call();
}
BENCHMARK(BM_VirtualCalls);

void BM_FrameLoop(benchmark::State& state) {
    World world;
    for (int i = 0; i < kCount; ++i) GameObject::Create("b")->AddComponent<EmptyFrame>();
    for (int i = 0; i < 10; ++i) world.Tick(1.0 / 60);  // warm: starts done, lists at size
    long long before = bench::Allocations();
    for (auto _ : state) world.Tick(1.0 / 60);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameLoop);

class Waiter : public Behaviour {
public:
    // Never returns: a resume runs from one co_await to the next, so all 1,000 sequences stay
    // waiting however many passes are timed.
    Sequence Loop() {
        for (;;) co_await NextFrame();
    }
};

void BM_ResumeSequences(benchmark::State& state) {
    World world;
    auto* owner = GameObject::Create("owner")->AddComponent<Waiter>();
    for (int i = 0; i < kCount; ++i) owner->StartSequence(owner->Loop());
    auto& scheduler = world.Scheduler();
    // Each pass gets a frame number of its own: 2 to 11 while warming, 12 onwards while timed.
    uint64_t frame = 1;
    for (int i = 0; i < 10; ++i) scheduler.ResumeFrame(++frame, 0, 0, true);
    long long before = bench::Allocations();
    for (auto _ : state) scheduler.ResumeFrame(++frame, 0, 0, true);
    // Per sequence, not per pass: 1,000 allocations in one pass read as 1 here, while the same
    // number in BM_FrameLoop's allocs/frame reads as 1,000.
    state.counters["allocs/resume"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations() * kCount);
}
BENCHMARK(BM_ResumeSequences);

}  // namespace

BENCHMARK_MAIN();
