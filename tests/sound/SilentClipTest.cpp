// A mix that nothing hears keeps each sound's length only: its voices must keep the heard mix's
// clock exactly, whether the mix is skipped or rendered.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "content/ContentFixture.h"
#include "content/ContentLoader.h"
#include "platform/audio/Mixer.h"
#include "platform/storage/Preferences.h"
#include "sound/GameAudio.h"

namespace {

using engine::Mixer;
using engine::SoundClip;

// Sample frames in one sixtieth of a second, the block the mixers advance by on each pass. Clip
// lengths below are multiples of it, some with a remainder so that the clip's end falls inside a
// block instead of on its edge.
constexpr int kFrame = Mixer::kSampleRate / 60;

// The samples are a repeating ramp of 50 values from 0 up to 0.49, so the full clip is audible and
// differs plainly from a silent one.
SoundClip Tone(size_t frames, bool loop) {
    SoundClip clip;
    clip.name = "tone";
    clip.loop = loop;
    for (size_t i = 0; i < frames; ++i) clip.samples.push_back(0.5f * static_cast<float>(i % 50) / 50.0f);
    return clip;
}

TEST(SilentClip, EverySoundOfTheGameIsAsLongUnheardAsHeard) {
    ContentReport report;
    std::optional<Content> content = LoadContent(test::GameContentDir(), report);
    ASSERT_TRUE(content);
    ASSERT_FALSE(content->sounds.sounds.empty());
    engine::Preferences::OpenInMemory();  // the sound switches are read from it
    // Filled in recipe order, so index i here belongs to sounds[i] in the second loop.
    std::vector<size_t> heardFrames;
    {
        // The block ends this instance before the unheard one is built; only the lengths outlive
        // it, since the clip pointers come from its own system.
        GameAudio heard(content->sounds, true);
        for (const engine::SoundRecipe& r : content->sounds.sounds) {
            const SoundClip* clip = heard.System().Clip(r.name);
            ASSERT_NE(clip, nullptr) << r.name;
            ASSERT_FALSE(clip->samples.empty()) << r.name;
            heardFrames.push_back(clip->Frames());
        }
    }
    GameAudio unheard(content->sounds, false);
    for (size_t i = 0; i < content->sounds.sounds.size(); ++i) {
        const engine::SoundRecipe& r = content->sounds.sounds[i];
        const SoundClip* clip = unheard.System().Clip(r.name);
        ASSERT_NE(clip, nullptr) << r.name;
        EXPECT_TRUE(clip->samples.empty()) << r.name << ": nothing hears it, nothing to make";
        EXPECT_EQ(clip->Frames(), heardFrames[i]) << r.name;
        EXPECT_EQ(clip->loop, r.loop) << r.name;
    }
    engine::Preferences::CloseCurrent();
}

/// The same voices on a full clip and on one of its length alone end in the same frame,
/// skipped or rendered; rendered, the silent one adds nothing.
TEST(SilentClip, AVoiceOnItEndsInTheSameFrameAsOnTheFullClip) {
    struct Case {
        const char* what;
        size_t frames;
        bool loop;
        // Called before each block with the block's number, once per mixer, so both voices get the
        // same commands at the same moment.
        std::function<void(Mixer&, const SoundClip&, int frame)> script;
    };
    const Case cases[] = {
        {"a one-shot", kFrame * 5 + 17, false, [](Mixer& m, const SoundClip& c, int f) { if (f == 0) m.Play(c, {}); }},
        {"a one-shot at an odd pace under a time scale", kFrame * 4 + 1, false,
         [](Mixer& m, const SoundClip& c, int f) {
             if (f == 0) m.Play(c, {.pitch = 0.7f, .followsTimeScale = true});
             if (f == 2) m.SetTimeScale(1.3f);
         }},
        {"a one-shot held by a pause", kFrame * 3, false,
         [](Mixer& m, const SoundClip& c, int f) {
             // At half pace three blocks of sound last about six, so a pause from block 2 up to
             // block 9 catches the voice midway.
             if (f == 0) m.Play(c, {.pitch = 0.5f});
             if (f == 2) m.SetPaused(true);
             if (f == 9) m.SetPaused(false);
         }},
        {"a gliding loop faded out", 3001, true,
         [](Mixer& m, const SoundClip& c, int f) {
             // One id serves both mixers: the second Play overwrites what the first returned, so
             // the later calls count on two fresh mixers giving equal ids for equal calls.
             static engine::VoiceId v;
             if (f == 0) v = m.Play(c, {.pitch = 0.9f, .fadeIn = 0.05f});
             if (f == 3) m.Change(v, 0.6f, -0.3f, 1.7f, 0.2f);
             // A loop has no end of its own, so this Stop is what lets the voice count reach zero
             // within the 40 blocks.
             if (f == 11) m.Stop(v, 0.1f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundClip full = Tone(c.frames, c.loop);
        const SoundClip silent = SoundClip::Silent("tone", c.frames, c.loop);
        ASSERT_EQ(silent.Frames(), full.Frames());
        for (bool render : {false, true}) {
            SCOPED_TRACE(render ? "rendered" : "skipped");
            // New mixers for each pass, so no pause, time scale or voice carries over from the
            // pass before.
            Mixer onFull, onSilent;
            // Two floats for each sample frame, left and right.
            std::vector<float> a(kFrame * 2), b(kFrame * 2);
            int endedFull = -1, endedSilent = -1;
            float loudest = 0.0f;
            for (int f = 0; f < 40; ++f) {
                c.script(onFull, full, f);
                c.script(onSilent, silent, f);
                if (render) {
                    onFull.Render(a.data(), kFrame);
                    onSilent.Render(b.data(), kFrame);
                    for (float s : b) loudest = std::max(loudest, std::fabs(s));
                } else {
                    onFull.Skip(kFrame);
                    onSilent.Skip(kFrame);
                }
                // Keeps the first block after which no voice is left; -1 means the voice has not
                // ended yet.
                if (endedFull < 0 && onFull.ActiveVoices() == 0) endedFull = f;
                if (endedSilent < 0 && onSilent.ActiveVoices() == 0) endedSilent = f;
            }
            // Without this the next check would also pass if neither voice ever ended, as -1
            // equals -1.
            EXPECT_GE(endedFull, 1) << "the voice plays for a while";
            EXPECT_EQ(endedSilent, endedFull) << "the frame in which the voice ended";
            // This only tells something in the rendered pass; when skipping, nothing writes to
            // loudest.
            EXPECT_EQ(loudest, 0.0f);
        }
    }
}

TEST(SilentClip, OfNoLengthPlaysNothing) {
    Mixer m;
    // Play hands back an id that tests false, and no voice is taken up.
    EXPECT_FALSE(m.Play(SoundClip::Silent("none", 0, false), {}));
    EXPECT_EQ(m.ActiveVoices(), 0);
}

}  // namespace
