// Cost of raising a bus event against plain std::function calls, and heap allocations per raise.
// Run: build/release/bench/EventBench  (prints both times, their ratio and allocations per raise)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/Event.h"

namespace {

// Every allocation of the program goes through these, so a benchmark can count its own.
size_t allocations = 0;

}  // namespace

// GCC pairs the replaced operators with its own idea of new/delete and warns about the free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kSubscribers = 10;

struct Subscriber {
    float sum = 0;
    // Not inlined, so both sides pay one real call per handler.
    [[gnu::noinline]] void OnSpeed(float value) { sum += value; }
};

void BM_EventRaise(benchmark::State& state) {
    std::vector<Subscriber> subscribers(kSubscribers);
    Event<float> event;
    for (Subscriber& s : subscribers) event.Add(&s, &Subscriber::OnSpeed);
    float value = 1.0f;
    size_t before = allocations;
    for (auto _ : state) {
        event.Raise(value);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_raise"] = double(allocations - before) / double(state.iterations());
    benchmark::DoNotOptimize(subscribers.data());
}
BENCHMARK(BM_EventRaise);

void BM_StdFunctionCalls(benchmark::State& state) {
    std::vector<Subscriber> subscribers(kSubscribers);
    std::vector<std::function<void(float)>> handlers;
    for (Subscriber& s : subscribers) handlers.emplace_back([&s](float v) { s.OnSpeed(v); });
    float value = 1.0f;
    size_t before = allocations;
    for (auto _ : state) {
        for (const auto& handler : handlers) handler(value);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_raise"] = double(allocations - before) / double(state.iterations());
    benchmark::DoNotOptimize(subscribers.data());
}
BENCHMARK(BM_StdFunctionCalls);

void BM_EventRaiseWithoutSubscribers(benchmark::State& state) {
    Event<float> event;
    for (auto _ : state) {
        event.Raise(1.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EventRaiseWithoutSubscribers);

// Subscribing builds a new list: one allocation per Add and per Remove (the last Remove frees).
void BM_EventAddRemove(benchmark::State& state) {
    std::vector<Subscriber> subscribers(kSubscribers + 1);
    Event<float> event;
    for (int i = 0; i < kSubscribers; ++i) event.Add(&subscribers[i], &Subscriber::OnSpeed);
    size_t before = allocations;
    for (auto _ : state) {
        event.Add(&subscribers.back(), &Subscriber::OnSpeed);
        event.Remove(&subscribers.back(), &Subscriber::OnSpeed);
    }
    state.counters["allocs_per_pair"] = double(allocations - before) / double(state.iterations());
}
BENCHMARK(BM_EventAddRemove);

// Keeps each run's time per iteration so that main can print the ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            auto it = run.counters.find("allocs_per_raise");
            if (it != run.counters.end()) allocsPerRaise[run.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
    std::map<std::string, double> allocsPerRaise;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // With --benchmark_repetitions the medians stand for the runs.
    auto find = [](const std::map<std::string, double>& m, const std::string& name) -> const double* {
        for (const std::string& key : {name + "_median", name})
            if (auto it = m.find(key); it != m.end()) return &it->second;
        return nullptr;
    };
    const double* raise = find(reporter.nanoseconds, "BM_EventRaise");
    const double* calls = find(reporter.nanoseconds, "BM_StdFunctionCalls");
    const double* allocs = find(reporter.allocsPerRaise, "BM_EventRaise");
    if (raise && calls && allocs) {
        std::printf("\nraise with %d subscribers: %.2f ns; %d std::function calls: %.2f ns; ratio %.2fx (target <= 2x)\n",
                    kSubscribers, *raise, kSubscribers, *calls, *raise / *calls);
        std::printf("heap allocations per raise: %.3f (target 0)\n", *allocs);
    }
    return 0;
}
