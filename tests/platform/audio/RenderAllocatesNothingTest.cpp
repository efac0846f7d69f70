// The audio thread's Render must never allocate: a counting allocator for this program catches
// any allocation made while the mix is rendered.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(MixerRender, AllocatesNothingWhileEveryVoiceStartsPlaysGlidesAndEnds) {
    engine::SoundRecipe recipe{"blip", false, 0.0f, {{engine::Waveform::Saw, 300.0f, 600.0f, 0.0f, 0.05f}}};
    const engine::SoundClip shot = engine::Synthesize(recipe, engine::Mixer::kSampleRate);
    engine::SoundRecipe hum{"hum", true, 0.1f, {{engine::Waveform::Square, 90.0f, 90.0f, 0.0f, 0.1f}}};
    const engine::SoundClip loop = engine::Synthesize(hum, engine::Mixer::kSampleRate);
    engine::Mixer mixer;
    std::vector<float> out(2 * 512);
    std::vector<engine::VoiceId> voices;
    voices.reserve(engine::Mixer::kVoices * 2);
    counting = true;
    for (int i = 0; i < engine::Mixer::kVoices * 2; ++i)
        voices.push_back(mixer.Play(i % 2 ? shot : loop, {.pitch = 1.0f + 0.01f * static_cast<float>(i)}));
    mixer.Render(out.data(), 512);
    for (engine::VoiceId v : voices) mixer.Change(v, 0.5f, -0.5f, 1.5f);
    mixer.SetPaused(true);
    mixer.Render(out.data(), 512);
    mixer.SetPaused(false);
    mixer.StopAll(0.005f);
    for (int i = 0; i < 20; ++i) mixer.Render(out.data(), 512);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
