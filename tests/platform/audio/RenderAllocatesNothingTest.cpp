// The audio thread's Render must never allocate: a counting allocator for this program catches
// any allocation made while the mix is rendered.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"
#include "support/AllocationCount.h"

namespace {

// Two short clips, one looping and one not, are synthesized first; the mixer then gets twice as
// many play requests as it has voices. Those voices are changed, paused, resumed and stopped, with
// rendering in between, and one counter spans the whole sequence.
TEST(MixerRender, AllocatesNothingWhileEveryVoiceStartsPlaysGlidesAndEnds) {
    engine::SoundRecipe recipe{"blip", false, 0.0f, {{engine::Waveform::Saw, 300.0f, 600.0f, 0.0f, 0.05f}}};
    const engine::SoundClip shot = engine::Synthesize(recipe, engine::Mixer::kSampleRate);
    engine::SoundRecipe hum{"hum", true, 0.1f, {{engine::Waveform::Square, 90.0f, 90.0f, 0.0f, 0.1f}}};
    const engine::SoundClip loop = engine::Synthesize(hum, engine::Mixer::kSampleRate);
    engine::Mixer mixer;
    std::vector<float> out(2 * 512);
    std::vector<engine::VoiceId> voices;
    // Reserved before the counter starts, because a push_back that grew the vector would be
    // counted too.
    voices.reserve(engine::Mixer::kVoices * 2);
    test::AllocationCount count;
    for (int i = 0; i < engine::Mixer::kVoices * 2; ++i)
        voices.push_back(mixer.Play(i % 2 ? shot : loop, {.pitch = 1.0f + 0.01f * static_cast<float>(i)}));
    mixer.Render(out.data(), 512);
    for (engine::VoiceId v : voices) mixer.Change(v, 0.5f, -0.5f, 1.5f);
    mixer.SetPaused(true);
    mixer.Render(out.data(), 512);
    mixer.SetPaused(false);
    mixer.StopAll(0.005f);
    // Twenty blocks of 512 frames outlast the 0.005 s fade, so no voice may remain.
    for (int i = 0; i < 20; ++i) mixer.Render(out.data(), 512);
    EXPECT_EQ(count.Made(), 0);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
