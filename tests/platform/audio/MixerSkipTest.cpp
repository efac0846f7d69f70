#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/audio/Mixer.h"

namespace {

using engine::Mixer;
using engine::SoundClip;

SoundClip Ramp(size_t frames, bool loop) {
    SoundClip clip;
    clip.name = "ramp";
    for (size_t i = 0; i < frames; ++i) clip.samples.push_back(static_cast<float>(i % 100) / 100.0f);
    clip.loop = loop;
    return clip;
}

constexpr int kFrame = Mixer::kSampleRate / 60;

/// A mix nobody hears must keep the same clock as one that is rendered: the same voices end in
/// the same game frame, and a mix heard again after a silent stretch sounds where it would have.
TEST(MixerSkip, KeepsTheClockOfTheRenderedMix) {
    const SoundClip shortShot = Ramp(kFrame * 5 + 17, false);
    const SoundClip loop = Ramp(3001, true);
    struct Case {
        const char* what;
        std::function<void(Mixer&, int frame)> script;
    };
    const Case cases[] = {
        {"a one-shot ends", [&](Mixer& m, int f) { if (f == 0) m.Play(shortShot, {}); }},
        {"a faded-out loop ends",
         [&](Mixer& m, int f) {
             static engine::VoiceId v;
             if (f == 0) v = m.Play(loop, {.fadeIn = 0.05f});
             if (f == 7) m.Stop(v, 0.1f);
         }},
        {"a loop glides in pitch under a time scale",
         [&](Mixer& m, int f) {
             static engine::VoiceId v;
             if (f == 0) v = m.Play(loop, {.pitch = 0.7f, .followsTimeScale = true});
             if (f == 3) m.Change(v, 0.5f, 0.4f, 1.9f, 0.2f);
             if (f == 9) m.SetTimeScale(0.5f);
         }},
        {"pausing holds the place",
         [&](Mixer& m, int f) {
             if (f == 0) m.Play(shortShot, {.pitch = 0.5f});
             if (f == 2) m.SetPaused(true);
             if (f == 12) m.SetPaused(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer rendered, skipped;
        std::vector<float> out(kFrame * 2);
        int endedRendered = -1, endedSkipped = -1;
        for (int f = 0; f < 30; ++f) {
            c.script(rendered, f);
            rendered.Render(out.data(), kFrame);
            if (endedRendered < 0 && rendered.ActiveVoices() == 0) endedRendered = f;
        }
        for (int f = 0; f < 30; ++f) {
            c.script(skipped, f);
            skipped.Skip(kFrame);
            if (endedSkipped < 0 && skipped.ActiveVoices() == 0) endedSkipped = f;
        }
        EXPECT_EQ(endedSkipped, endedRendered) << "the frame in which the last voice ended";
        EXPECT_EQ(skipped.FramesRendered(), rendered.FramesRendered());
        // Heard again: the next block sounds the same (up to rounding of the glides).
        std::vector<float> a(kFrame * 2), b(kFrame * 2);
        rendered.Render(a.data(), kFrame);
        skipped.Render(b.data(), kFrame);
        for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 2e-3f) << "sample " << i;
    }
}

}  // namespace
