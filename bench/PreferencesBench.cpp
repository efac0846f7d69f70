// Latency of one committed preference write, as the game saves (coins, progress, the game record):
// median, 99th percentile and worst of 5,000 writes into a fresh profile, each timed alone. The
// budget is a p99 of 2 ms, far below a frame. Also: what the checkpoint at a scene load costs.
// Run: build/release/bench/PreferencesBench   (RACER_BENCH_DIR picks the disk; default: the temp folder)

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 5000;

class TempProfile {
public:
    TempProfile() {
        const char* base = std::getenv("RACER_BENCH_DIR");
        const fs::path parent = base != nullptr ? fs::path(base) : fs::temp_directory_path();
        std::string pattern = (parent / "racer-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~TempProfile() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// About 200 bytes, shaped like the stored game record, with values that change per write.
std::string RecordText(int i) {
    char text[256];
    std::snprintf(text, sizeof text,
                  R"({"levelCount":20,"level":%d,"levelLoop":%d,"playGameCount":%d,"requestReview":false,)"
                  R"("randomLevelIndex":0,"randomLevelList":[5,9,12,3,7,14,18,2,11,16,4],"coin":%d,"bonus":[1,1,0],)"
                  R"("characterSelectedIndex":3})",
                  i % 20 + 1, i + 1, i, i * 35);
    return text;
}

// Times each call of `write(i)` on its own and reports the spread as counters and one line.
template <class Write>
void MeasureWrites(benchmark::State& state, const char* label, Write&& write) {
    std::vector<double> micros;
    micros.reserve(kWrites);
    int i = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        write(i++);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto rank = [&](double fraction) {  // nearest-rank percentile
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(micros.size()) + 0.999999) - 1;
        return micros[std::min(index, micros.size() - 1)];
    };
    const double median = rank(0.5), p99 = rank(0.99), worst = micros.back();
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["max_us"] = worst;
    std::printf("%-34s median %7.1f us   p99 %7.1f us   max %8.1f us   (%zu writes)%s\n", label, median, p99, worst,
                micros.size(), p99 <= 2000.0 ? "" : "   OVER THE 2 ms BUDGET");
}

void BM_SetIntCommitted(benchmark::State& state) {
    TempProfile profile;
    engine::Preferences prefs(profile.path);
    MeasureWrites(state, "SetInt (changing value)", [&](int i) { prefs.SetInt("coin", i); });
}
BENCHMARK(BM_SetIntCommitted)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

void BM_SetStringRecordCommitted(benchmark::State& state) {
    TempProfile profile;
    engine::Preferences prefs(profile.path);
    std::vector<std::string> texts;
    for (int i = 0; i < kWrites; ++i) texts.push_back(RecordText(i));
    state.counters["bytes"] = static_cast<double>(texts.front().size());
    MeasureWrites(state, "SetString (~200-byte JSON record)", [&](int i) { prefs.SetString("data", texts[i]); });
}
BENCHMARK(BM_SetStringRecordCommitted)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// A scene load's checkpoint after a level's worth of saves (a few dozen commits).
void BM_CheckpointAfterALevel(benchmark::State& state) {
    TempProfile profile;
    engine::Preferences prefs(profile.path);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < 30; ++k) prefs.SetString("data", RecordText(i++));
        state.ResumeTiming();
        prefs.Checkpoint();
    }
}
BENCHMARK(BM_CheckpointAfterALevel)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
