#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "platform/audio/SoundClip.h"

namespace engine {

/// Which of the player's switches a voice answers to.
enum class AudioBus { Effects = 0, Music = 1 };

/// How a voice starts.
struct VoiceSettings {
    float gain = 1.0f;
    /// −1 left … 1 right.
    float pan = 0.0f;
    /// Playback rate: 2 is an octave up.
    float pitch = 1.0f;
    AudioBus bus = AudioBus::Effects;
    /// The game's time scale multiplies the pitch (engines slow down in slow motion).
    bool followsTimeScale = false;
    /// Seconds of the ramp up from silence.
    float fadeIn = 0.005f;
};

/// A playing voice, or none (id 0). Stale handles (the voice ended, its slot reused) are ignored.
struct VoiceId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

/// A small fixed-voice mixer of mono clips into interleaved stereo floats. The game thread
/// starts, changes and stops voices; the audio thread calls Render. Every change of level is a
/// ramp (a voice's gain, pan and pitch, the switches, the ducking, pausing), so nothing clicks.
/// Render allocates nothing and holds the lock only while it mixes one block; the game side's
/// calls each hold it for a few assignments.
class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kVoices = 32;

    /// Starts `clip` (which must outlive the voice); with every voice busy, the oldest one-shot
    /// gives its slot up. A clip of no length plays nothing; one kept
    /// without samples (SoundClip::Silent) plays as silence for its length.
    VoiceId Play(const SoundClip& clip, const VoiceSettings& settings);
    /// Glides the voice to these values over `seconds`; false (and nothing changes) when it is
    /// not playing, as IsPlaying would say.
    bool Change(VoiceId voice, float gain, float pan, float pitch, float seconds = 0.03f);
    /// Fades the voice out over `seconds` and frees it.
    void Stop(VoiceId voice, float seconds = 0.02f);
    void StopAll(float seconds = 0.02f);
    bool IsPlaying(VoiceId voice) const;
    int ActiveVoices() const;

    /// Why the mix is paused; each reason is set and cleared on its own.
    enum PauseReason : unsigned { kGamePaused = 1u, kInBackground = 2u };
    /// Everything fades to silence and holds its place while any reason holds, then fades back in.
    void SetPaused(bool paused, PauseReason reason = kGamePaused);
    bool Paused() const;
    /// The whole mix's level under something else (the ad screen), reached over a quarter second.
    void SetDuck(float gain);
    /// A bus's level (the sound and music switches), reached over `seconds`.
    void SetBusGain(AudioBus bus, float gain, float seconds = 0.1f);
    /// Multiplies the pitch of the voices that follow it; kept within 0.25…4.
    void SetTimeScale(float scale);
    float TimeScale() const;
    void SetMasterGain(float gain);

    /// Mixes `frames` stereo frames into `out` (2 × frames floats, overwritten).
    void Render(float* out, int frames);
    /// Moves the mix on by `frames` as Render would (voices advance, ramps glide, fades and
    /// one-shots end, block by block) without making a sample: for a mix that nothing hears.
    void Skip(int frames);
    /// Frames rendered since the mixer was made: the audio clock.
    uint64_t FramesRendered() const;

private:
    /// A value that moves toward its target by at most `step` per frame.
    struct Ramp {
        float value = 0.0f;
        float target = 0.0f;
        float step = 1.0f;
        void Set(float to, float seconds);
        float Next() { return NextBy(step); }
        /// Next with a pace of `by` instead of `step`.
        float NextBy(float by) {
            const float d = target - value;
            value = d > by ? value + by : (d < -by ? value - by : target);
            return value;
        }
        bool Settled() const { return value == target; }
        /// `frames` calls of Next at once.
        void Advance(int frames) {
            const float d = target - value, reach = step * static_cast<float>(frames);
            value = d > reach ? value + reach : (d < -reach ? value - reach : target);
        }
    };
    struct Voice {
        const SoundClip* clip = nullptr;
        uint32_t id = 0;
        uint64_t startedAt = 0;
        double position = 0.0;
        Ramp gain;
        Ramp pan;
        Ramp pitch;
        AudioBus bus = AudioBus::Effects;
        bool followsTimeScale = false;
        bool stopping = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void MixVoice(Voice& voice, float* out, int frames, float busGain);
    /// MixVoice for a clip kept without samples: the voice moves on, nothing is added.
    void MixSilentVoice(Voice& voice, int frames);
    /// The block's pace of a voice (pan and pitch glide once per block).
    double GlideBlock(Voice& voice);
    /// Moves a voice on by `frames` as Render's blocks would, a steady voice in one step.
    void SkipVoiceFrames(Voice& voice, int frames);

    mutable std::mutex lock;
    std::array<Voice, kVoices> voices{};
    uint32_t nextId = 1;
    uint64_t rendered = 0;
    Ramp pause{1.0f, 1.0f, 1.0f};
    Ramp duck{1.0f, 1.0f, 1.0f};
    std::array<Ramp, 2> busGain{Ramp{1.0f, 1.0f, 1.0f}, Ramp{1.0f, 1.0f, 1.0f}};
    float master = 0.8f;
    float timeScale = 1.0f;
    unsigned pausedBy = 0;
};

}  // namespace engine
