// The audio callback's cost: one device block (512 frames, ~10.7 ms) mixed with every sound of
// the game playing at once. The core_share counter is the share of one core the callback takes
// (0.05 is 5 %). Also the start-up's cost of making every sound.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "content/ContentLoader.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace {

constexpr int kBlockFrames = 512;

void BM_AudioCallbackWithEverySoundPlaying(benchmark::State& state) {
    ContentReport report;
    std::optional<Content> content = LoadContent(DefaultContentDir(), report);
    if (!content) {
        state.SkipWithError("the game's content does not load (set RACER_CONTENT_DIR)");
        return;
    }
    std::vector<engine::SoundClip> clips;
    for (const engine::SoundRecipe& recipe : content->sounds.sounds)
        clips.push_back(engine::Synthesize(recipe, engine::Mixer::kSampleRate));
    engine::Mixer mixer;
    // Every sound, the one-shots as loops so that none runs out, and both racers' engines twice
    // over: more than a race ever plays.
    for (engine::SoundClip& clip : clips) clip.loop = true;
    for (const engine::SoundClip& clip : clips)
        mixer.Play(clip, {.gain = 0.3f, .pan = 0.4f, .pitch = 1.3f, .followsTimeScale = true});
    for (int i = 0; mixer.ActiveVoices() < engine::Mixer::kVoices; ++i)
        mixer.Play(clips[static_cast<size_t>(i) % clips.size()], {.gain = 0.2f, .pitch = 0.8f});
    mixer.SetDuck(0.5f);
    std::vector<float> out(2 * kBlockFrames);
    for (auto _ : state) {
        mixer.Render(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["voices"] = mixer.ActiveVoices();
    state.counters["core_share"] =
        benchmark::Counter(static_cast<double>(kBlockFrames) / engine::Mixer::kSampleRate,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AudioCallbackWithEverySoundPlaying)->Unit(benchmark::kMicrosecond);

/// What the game's start-up pays to make every sound of sounds.json.
void BM_SynthesiseEverySound(benchmark::State& state) {
    ContentReport report;
    std::optional<Content> content = LoadContent(DefaultContentDir(), report);
    if (!content) {
        state.SkipWithError("the game's content does not load (set RACER_CONTENT_DIR)");
        return;
    }
    for (auto _ : state)
        for (const engine::SoundRecipe& recipe : content->sounds.sounds) {
            engine::SoundClip clip = engine::Synthesize(recipe, engine::Mixer::kSampleRate);
            benchmark::DoNotOptimize(clip.samples.data());
        }
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
