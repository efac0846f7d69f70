/*
 * Checks the mixer by rendering short blocks and reading the samples, and the synthesizer by
 * looking at the clips it makes. Time in the mixer moves only as frames are rendered, so the tests
 * set a voice or control, render far enough for a fade or clip to finish, and then compare levels.
 * Constant clips make the output show the gain alone, and a ramp shows the position in the clip.
 * Expected levels come from a full level of 0.8 shared between left and right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace {

using engine::Mixer;
using engine::SoundClip;

SoundClip Constant(float value, size_t frames, bool loop = false) {
    SoundClip clip;
    clip.name = "dc";
    // Every sample is the same, so any change in the output comes from the mixer and not from the
    // clip.
    clip.samples.assign(frames, value);
    clip.loop = loop;
    return clip;
}

std::vector<float> Render(Mixer& mixer, int frames) {
    // Two floats a frame, left then right: frame n is at 2n and 2n + 1. Each call also moves the
    // mixer's clock on.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

/// The largest change between neighbouring frames of one channel: a click is a big step.
float LargestStep(const std::vector<float>& stereo, int channel) {
    // Starts at the second frame and compares with two floats back: for channel 0 that is sample 2
    // against sample 0.
    float largest = 0.0f;
    for (size_t i = 2 + channel; i < stereo.size(); i += 2)
        largest = std::max(largest, std::fabs(stereo[i] - stereo[i - 2]));
    return largest;
}

TEST(Mixer, StartsAndStopsWithFadesInsteadOfSteps) {
    Mixer mixer;
    const SoundClip clip = Constant(1.0f, Mixer::kSampleRate, true);
    engine::VoiceId voice = mixer.Play(clip, {.gain = 1.0f, .fadeIn = 0.01f});
    std::vector<float> start = Render(mixer, 1000);
    // At 48000 frames a second the 0.01 s fade-in took 480 of the 1000 frames, and this 0.02 s
    // fade takes 960 of the next 2000, so both finish inside their blocks.
    mixer.Stop(voice, 0.02f);
    std::vector<float> stop = Render(mixer, 2000);
    // A unit step would jump by the whole level (0.8 × equal-power 0.707) in one frame.
    EXPECT_LT(LargestStep(start, 0), 0.01f);
    EXPECT_LT(LargestStep(stop, 0), 0.01f);
    // Frame 999 is past the fade-in, so the left side is near 0.8 × 0.707 = 0.566.
    EXPECT_GT(start[2 * 999], 0.5f);
    EXPECT_EQ(stop.back(), 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(Mixer, AChangeReachesOnlyAPlayingVoiceAndSaysSo) {
    Mixer mixer;
    const SoundClip loop = Constant(1.0f, 4800, true);
    const SoundClip shot = Constant(1.0f, 100);
    const engine::VoiceId playing = mixer.Play(loop, {});
    const engine::VoiceId stopping = mixer.Play(loop, {});
    const engine::VoiceId ended = mixer.Play(shot, {});
    // Half a second is 24000 frames, so after the 200 rendered below this voice is still fading,
    // while the 100-frame shot has ended.
    mixer.Stop(stopping, 0.5f);
    Render(mixer, 200);
    struct Case {
        const char* what;
        engine::VoiceId voice;
        bool changes;
    };
    for (const Case& c : {Case{"playing", playing, true}, Case{"fading out", stopping, false},
                          Case{"ended", ended, false}, Case{"none", engine::VoiceId{}, false}}) {
        EXPECT_EQ(mixer.Change(c.voice, 0.5f, 0.0f, 1.0f), c.changes) << c.what;
        // A voice that is fading out already counts as not playing, although it can still be
        // heard.
        EXPECT_EQ(mixer.IsPlaying(c.voice), c.changes) << c.what;
    }
}

TEST(Mixer, PansWithEqualPower) {
    struct Case {
        float pan, left, right;
    };
    // In the middle each side gets 0.8 × 0.7071 = 0.5657. The squares add up to 0.64, the same as
    // 0.8 on one side alone, so the loudness holds across the pan.
    for (const Case c : {Case{-1.0f, 0.8f, 0.0f}, Case{0.0f, 0.5657f, 0.5657f}, Case{1.0f, 0.0f, 0.8f}}) {
        Mixer mixer;
        const SoundClip clip = Constant(1.0f, 4000);
        mixer.Play(clip, {.pan = c.pan, .fadeIn = 0.0f});
        std::vector<float> out = Render(mixer, 100);
        EXPECT_NEAR(out[2 * 50], c.left, 1e-3) << "pan " << c.pan;
        EXPECT_NEAR(out[2 * 50 + 1], c.right, 1e-3) << "pan " << c.pan;
    }
}

TEST(Mixer, PauseHoldsThePlaceAndResumesWhereItWas) {
    Mixer mixer;
    SoundClip ramp;
    ramp.name = "ramp";
    // Each sample's value is its own time in seconds, so the output tells how far the clip has
    // played.
    for (int i = 0; i < 48000; ++i) ramp.samples.push_back(static_cast<float>(i) / 48000.0f);
    mixer.Play(ramp, {.fadeIn = 0.0f});
    Render(mixer, 4800);
    mixer.SetPaused(true);
    std::vector<float> fading = Render(mixer, 4800);
    std::vector<float> silent = Render(mixer, 48000);  // longer than the clip: it must not run out
    EXPECT_LT(LargestStep(fading, 0), 0.01f);
    // Exactly zero, not just quiet: the fade has to be over before this block starts.
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0.0f; }));
    mixer.SetPaused(false);
    std::vector<float> resumed = Render(mixer, 4800);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_LT(LargestStep(resumed, 0), 0.01f);
    // About 0.12 s in when paused (0.1 s + the 20 ms fade), so the ramp goes on from ~0.12.
    EXPECT_NEAR(resumed[2 * 4799] / (0.8f * 0.7071f), 0.22f, 0.02f);
}

TEST(Mixer, DuckAndBusesScaleTheMixAndTimeScaleBendsOnlyTheVoicesThatFollowIt) {
    Mixer mixer;
    const SoundClip clip = Constant(1.0f, Mixer::kSampleRate, true);
    mixer.Play(clip, {.bus = engine::AudioBus::Music, .fadeIn = 0.0f});
    // Asked again every game frame (as the window does), the duck still arrives on time.
    for (int frame = 0; frame < 30; ++frame) {
        // Setting the same duck again must not restart its glide, or it would never arrive. The 30
        // frames make half a second.
        mixer.SetDuck(0.25f);
        Render(mixer, Mixer::kSampleRate / 60);
    }
    EXPECT_NEAR(Render(mixer, 10)[0], 0.8f * 0.7071f * 0.25f, 1e-3);
    mixer.SetBusGain(engine::AudioBus::Music, 0.0f);
    // The bus gain glides as well, so 0.2 s is rendered before the level is expected to be exactly
    // zero.
    Render(mixer, Mixer::kSampleRate / 5);
    EXPECT_EQ(Render(mixer, 10)[0], 0.0f);

    // Pitch: a clip of one second lasts half a second at time scale 2 when it follows it.
    for (bool follows : {true, false}) {
        Mixer m;
        const SoundClip once = Constant(1.0f, Mixer::kSampleRate);
        m.SetTimeScale(2.0f);
        engine::VoiceId v = m.Play(once, {.followsTimeScale = follows});
        // 0.6 s lies between the two ends: at double speed the clip is over after 0.5 s, at normal
        // speed it has 0.4 s left.
        Render(m, Mixer::kSampleRate * 6 / 10);
        EXPECT_EQ(m.IsPlaying(v), !follows);
    }
}

TEST(Mixer, EveryVoiceBusyGivesTheOldestOneShotsSlotAndKeepsLoops) {
    Mixer mixer;
    const SoundClip loop = Constant(0.01f, 1000, true);
    const SoundClip shot = Constant(0.01f, 100000);
    engine::VoiceId engineVoice = mixer.Play(loop, {});
    std::vector<engine::VoiceId> shots;
    // With the loop already playing, this asks for one voice more than there are slots, so the
    // last Play has to take one.
    for (int i = 0; i < Mixer::kVoices; ++i) {
        shots.push_back(mixer.Play(shot, {}));
        // One frame between the starts gives each shot a different age, so the oldest is clear.
        // The shots are far too long to end by themselves.
        Render(mixer, 1);
    }
    EXPECT_TRUE(mixer.IsPlaying(engineVoice));
    EXPECT_FALSE(mixer.IsPlaying(shots.front()));  // the oldest gave way to the last
    EXPECT_TRUE(mixer.IsPlaying(shots.back()));
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoices);
}

TEST(Synth, SoundsStartAndEndAtZeroAndLoopsHaveNoSeam) {
    engine::SoundRecipe chime{"chime", false, 0.0f,
                              {{engine::Waveform::Square, 880.0f, 1320.0f, 0.0f, 0.3f, 0.01f, 0.1f, 0.9f},
                               {engine::Waveform::Noise, 3000.0f, 500.0f, 0.1f, 0.2f, 0.005f, 0.05f, 0.5f}}};
    SoundClip clip = engine::Synthesize(chime, 48000);
    // 0.3 s at 48000 samples a second is 14400.
    ASSERT_EQ(clip.samples.size(), 14400u);
    EXPECT_NEAR(clip.samples.front(), 0.0f, 1e-3);
    EXPECT_NEAR(clip.samples.back(), 0.0f, 1e-2);
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    // This holds for the noise part too, so its random-looking samples must come out the same on
    // each call.
    EXPECT_EQ(engine::Synthesize(chime, 48000).samples, clip.samples);  // the same every start-up

    // A plain 101.3 Hz sine makes 25.325 turns in 0.25 s, so it would jump when the loop wraps
    // unless the synthesizer fits it to the length.
    engine::SoundRecipe hum{"hum", true, 0.25f, {{engine::Waveform::Sine, 101.3f, 101.3f, 0.0f, 0.25f, 0, 0, 0.8f}}};
    SoundClip loop = engine::Synthesize(hum, 48000);
    // On wrapping, the last sample is followed by the first, so their difference is the step heard
    // at the seam. It may be at most 1% above the largest step inside the loop.
    const float seam = std::fabs(loop.samples.front() - loop.samples.back());
    float typical = 0.0f;
    for (size_t i = 1; i < loop.samples.size(); ++i)
        typical = std::max(typical, std::fabs(loop.samples[i] - loop.samples[i - 1]));
    EXPECT_LE(seam, typical * 1.01f);
}

}  // namespace
