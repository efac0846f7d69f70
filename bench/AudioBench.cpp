// The audio callback's cost: one device block (512 frames, ~10.7 ms) mixed with every sound of
// the game playing at once. The core_share counter is the share of one core the callback takes
// (0.05 is 5 %). Also a headless frame's skipped mix, and the start-up's cost of making every sound.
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

/// A headless race frame's sound (a sixtieth of a second skipped, as nobody hears it): the music
/// loop, both engines gliding to a new pitch each frame, and a one-shot every half second.
void BM_SilentMixOfARaceFrame(benchmark::State& state) {
    constexpr int kFrame = engine::Mixer::kSampleRate / 60;
    engine::SoundClip music{"music", std::vector<float>(engine::Mixer::kSampleRate * 20), true};
    engine::SoundClip engineLoop{"engine", std::vector<float>(9000), true};
    engine::SoundClip chime{"chime", std::vector<float>(engine::Mixer::kSampleRate / 2), false};
    engine::Mixer mixer;
    mixer.Play(music, {.bus = engine::AudioBus::Music});
    const engine::VoiceId player = mixer.Play(engineLoop, {.followsTimeScale = true});
    const engine::VoiceId opponent = mixer.Play(engineLoop, {.gain = 0.6f, .pan = 0.3f, .followsTimeScale = true});
    int frame = 0;
    for (auto _ : state) {
        const float pitch = 0.8f + 0.004f * static_cast<float>(frame % 200);
        mixer.Change(player, 1.0f, 0.0f, pitch, 0.05f);
        mixer.Change(opponent, 0.6f, 0.3f - 0.001f * static_cast<float>(frame % 100), pitch * 0.97f, 0.05f);
        if (frame % 30 == 0) mixer.Play(chime, {.pitch = 1.2f});
        mixer.Skip(kFrame);
        ++frame;
    }
    state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_SilentMixOfARaceFrame)->Unit(benchmark::kMicrosecond);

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
