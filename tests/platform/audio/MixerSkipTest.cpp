#include <gtest/gtest.h>

#include <algorithm>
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

/// Skipping many blocks in one call moves a steady voice in one step: it must land exactly
/// where moving it block by block does (Skip of one block at a time), end in the same frame,
/// and sound the same sample for sample once heard again.
TEST(MixerSkip, ALongSkipLandsExactlyWhereBlockByBlockDoes) {
    constexpr int kBlock = 64;
    const SoundClip edge = Ramp(kFrame * 3, false);        // ends exactly at the third frame's end
    const SoundClip pastEdge = Ramp(kFrame * 3 + 1, false);  // one sample more: one frame later
    const SoundClip shortLoop = Ramp(37, true);             // wraps several times in each block
    const SoundClip loop = Ramp(3001, true);
    struct Case {
        const char* what;
        std::function<void(Mixer&, int frame)> script;
    };
    const Case cases[] = {
        {"a one-shot at odd pace ends inside a skip",
         [&](Mixer& m, int f) {
             if (f == 0) m.Play(pastEdge, {.pitch = 0.7f, .followsTimeScale = true});
             if (f == 0) m.SetTimeScale(1.3f);
         }},
        {"a one-shot ends at the skip's very edge", [&](Mixer& m, int f) { if (f == 0) m.Play(edge, {}); }},
        {"one sample more ends a frame later", [&](Mixer& m, int f) { if (f == 0) m.Play(pastEdge, {}); }},
        {"a loop shorter than a block",
         [&](Mixer& m, int f) {
             if (f == 0) m.Play(shortLoop, {.pitch = 1.37f});
         }},
        {"a loop that glides, holds, glides again",
         [&](Mixer& m, int f) {
             static engine::VoiceId v;
             if (f == 0) v = m.Play(loop, {.pitch = 0.9f, .followsTimeScale = true});
             if (f == 2) m.Change(v, 0.6f, -0.3f, 1.7f, 0.01f);
             if (f == 6) m.SetTimeScale(0.75f);
             if (f == 11) m.Change(v, 0.9f, 0.2f, 0.55f, 0.3f);
             if (f == 25) m.Stop(v, 0.05f);
         }},
        {"a pause fades and holds mid-skip",
         [&](Mixer& m, int f) {
             if (f == 0) m.Play(loop, {.pitch = 1.1f});
             if (f == 4) m.SetPaused(true);
             if (f == 9) m.SetPaused(false);
             if (f == 12) m.SetDuck(0.3f);
         }},
    };
    // A frame that is not a whole number of blocks, so each skip ends in a short block.
    constexpr int kSkip = kFrame + 27;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer atOnce, blockByBlock;
        for (int f = 0; f < 30; ++f) {
            c.script(atOnce, f);
            c.script(blockByBlock, f);
            atOnce.Skip(kSkip);
            for (int done = 0; done < kSkip; done += kBlock) blockByBlock.Skip(std::min(kBlock, kSkip - done));
            ASSERT_EQ(atOnce.ActiveVoices(), blockByBlock.ActiveVoices()) << "frame " << f;
        }
        std::vector<float> a(kFrame * 2), b(kFrame * 2);
        atOnce.Render(a.data(), kFrame);
        blockByBlock.Render(b.data(), kFrame);
        for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "sample " << i;
    }
}

TEST(MixerSkip, AOneShotEndsInTheFrameItsLastSampleIsPassed) {
    const SoundClip edge = Ramp(kFrame * 3, false);
    const SoundClip pastEdge = Ramp(kFrame * 3 + 1, false);
    for (const SoundClip* clip : {&edge, &pastEdge}) {
        Mixer m;
        m.Play(*clip, {});
        int ended = -1;
        for (int f = 0; f < 6 && ended < 0; ++f) {
            m.Skip(kFrame);
            if (m.ActiveVoices() == 0) ended = f;
        }
        EXPECT_EQ(ended, clip == &edge ? 2 : 3) << clip->samples.size() << " samples";
    }
}

}  // namespace
