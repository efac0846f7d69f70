#include "platform/audio/Mixer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

constexpr int kBlock = 64;

float Clamp(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

/// A voice's place once it has moved: past its clip's end a loop wraps round, and a one-shot
/// has ended (false).
bool WrapsRound(double& position, double size, bool loop) {
    if (!(position >= size)) return true;
    if (!loop) return false;
    position = std::fmod(position, size);
    return true;
}

/// For a positive finite `x`: the power of two of its lowest set bit, and of its highest.
int LowestBitPower(double x) {
    const auto bits = std::bit_cast<uint64_t>(x);
    const int biased = static_cast<int>(bits >> 52);
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (biased ? uint64_t{1} << 52 : 0);
    return std::max(biased, 1) - 1075 + std::countr_zero(mantissa);
}
int HighestBitPower(double x) {
    const auto bits = std::bit_cast<uint64_t>(x);
    return static_cast<int>(bits >> 52) - 1023;
}

/// Whether stepping `position` by `rate` × whole frames, block by block, wrapping at `size`
/// (a whole number), and stepping it by `step` at once (a whole multiple of `rate`) make no
/// rounding: every value on the way is then a multiple of the finest of their lowest bits and
/// stays below 2^53 of them, so each sum is exact and both ways land on the same value.
bool SumsAreExact(double position, double rate, double step, double size) {
    int unit = std::min(0, LowestBitPower(rate));
    if (position > 0.0) unit = std::min(unit, LowestBitPower(position));
    return HighestBitPower(position + step + size + rate * kBlock) < unit + 53;
}

}  // namespace

void Mixer::Ramp::Set(float to, float seconds) {
    if (seconds <= 0.0f) value = to;  // at once: for levels set before anything sounds
    // The same target again (asked for every frame) keeps its pace: a fresh pace from where the
    // ramp stands would only ever cover part of the way.
    if (to == target && seconds > 0.0f) return;
    target = to;
    const float frames = std::max(1.0f, seconds * static_cast<float>(kSampleRate));
    step = std::max(std::fabs(to - value) / frames, 1e-7f);
}

VoiceId Mixer::Play(const SoundClip& clip, const VoiceSettings& settings) {
    if (clip.Frames() == 0) return {};
    std::lock_guard hold(lock);
    Voice* slot = nullptr;
    for (Voice& v : voices)
        if (!v.clip) {
            slot = &v;
            break;
        }
    if (!slot) {
        for (Voice& v : voices)
            if (!v.clip->loop && (!slot || v.startedAt < slot->startedAt)) slot = &v;
        if (!slot) return {};
    }
    Voice& v = *slot;
    v = Voice{};
    v.clip = &clip;
    v.id = nextId++;
    if (nextId == 0) nextId = 1;
    v.startedAt = rendered;
    v.gain.Set(Clamp(settings.gain, 0.0f, 4.0f), settings.fadeIn);
    v.pan.value = v.pan.target = Clamp(settings.pan, -1.0f, 1.0f);
    v.pitch.value = v.pitch.target = Clamp(settings.pitch, 0.05f, 8.0f);
    v.bus = settings.bus;
    v.followsTimeScale = settings.followsTimeScale;
    return VoiceId{v.id};
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    if (!voice) return nullptr;
    for (Voice& v : voices)
        if (v.clip && v.id == voice.value) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const { return const_cast<Mixer*>(this)->Find(voice); }

bool Mixer::Change(VoiceId voice, float gain, float pan, float pitch, float seconds) {
    std::lock_guard hold(lock);
    Voice* v = Find(voice);
    if (!v || v->stopping) return false;
    v->gain.Set(Clamp(gain, 0.0f, 4.0f), seconds);
    v->pan.Set(Clamp(pan, -1.0f, 1.0f), seconds);
    v->pitch.Set(Clamp(pitch, 0.05f, 8.0f), seconds);
    return true;
}

void Mixer::Stop(VoiceId voice, float seconds) {
    std::lock_guard hold(lock);
    if (Voice* v = Find(voice)) {
        v->stopping = true;
        v->gain.Set(0.0f, seconds);
    }
}

void Mixer::StopAll(float seconds) {
    std::lock_guard hold(lock);
    for (Voice& v : voices)
        if (v.clip) {
            v.stopping = true;
            v.gain.Set(0.0f, seconds);
        }
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard hold(lock);
    const Voice* v = Find(voice);
    return v && !v->stopping;
}

int Mixer::ActiveVoices() const {
    std::lock_guard hold(lock);
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.clip; }));
}

void Mixer::SetPaused(bool paused, PauseReason reason) {
    std::lock_guard hold(lock);
    pausedBy = paused ? (pausedBy | reason) : (pausedBy & ~static_cast<unsigned>(reason));
    pause.Set(pausedBy ? 0.0f : 1.0f, 0.02f);
}

bool Mixer::Paused() const {
    std::lock_guard hold(lock);
    return pausedBy != 0;
}

void Mixer::SetDuck(float gain) {
    std::lock_guard hold(lock);
    duck.Set(Clamp(gain, 0.0f, 1.0f), 0.25f);
}

void Mixer::SetBusGain(AudioBus bus, float gain, float seconds) {
    std::lock_guard hold(lock);
    busGain[static_cast<size_t>(bus)].Set(Clamp(gain, 0.0f, 1.0f), seconds);
}

void Mixer::SetTimeScale(float scale) {
    std::lock_guard hold(lock);
    timeScale = Clamp(scale, 0.25f, 4.0f);
}

float Mixer::TimeScale() const {
    std::lock_guard hold(lock);
    return timeScale;
}

void Mixer::SetMasterGain(float gain) {
    std::lock_guard hold(lock);
    master = Clamp(gain, 0.0f, 1.0f);
}

uint64_t Mixer::FramesRendered() const {
    std::lock_guard hold(lock);
    return rendered;
}

double Mixer::GlideBlock(Voice& v) {
    // Pan and pitch glide per block (slow changes); gain per frame (fades must be smooth).
    v.pan.NextBy(v.pan.step * kBlock);
    const float pitch = v.pitch.NextBy(v.pitch.step * kBlock);
    return pitch * (v.followsTimeScale ? timeScale : 1.0f);
}

void Mixer::MixVoice(Voice& v, float* out, int frames, float bus) {
    const std::vector<float>& s = v.clip->samples;
    if (s.empty()) {
        MixSilentVoice(v, frames);
        return;
    }
    const double size = static_cast<double>(s.size());
    const double rate = GlideBlock(v);
    const float angle = (v.pan.value + 1.0f) * 0.7853982f;
    const float left = std::cos(angle) * bus, right = std::sin(angle) * bus;
    for (int i = 0; i < frames; ++i) {
        if (!WrapsRound(v.position, size, v.clip->loop)) {
            v.clip = nullptr;
            return;
        }
        const size_t at = static_cast<size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(at));
        const size_t next = at + 1 < s.size() ? at + 1 : (v.clip->loop ? 0 : at);
        const float sample = (s[at] + (s[next] - s[at]) * frac) * v.gain.Next();
        out[2 * i] += sample * left;
        out[2 * i + 1] += sample * right;
        v.position += rate;
        if (v.stopping && v.gain.value <= 0.0f) {
            v.clip = nullptr;
            return;
        }
    }
}

void Mixer::MixSilentVoice(Voice& v, int frames) {
    // MixVoice's steps without a sample to read or add: the voice ends on the same frame.
    const double size = static_cast<double>(v.clip->Frames());
    const double rate = GlideBlock(v);
    for (int i = 0; i < frames; ++i) {
        if (!WrapsRound(v.position, size, v.clip->loop)) {
            v.clip = nullptr;
            return;
        }
        v.gain.Next();
        v.position += rate;
        if (v.stopping && v.gain.value <= 0.0f) {
            v.clip = nullptr;
            return;
        }
    }
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard hold(lock);
    for (int done = 0; done < frames;) {
        const int n = std::min(kBlock, frames - done);
        float* block = out + 2 * done;
        // A paused mix holds every voice where it is once its fade-out has run.
        if (pausedBy && pause.value <= 0.0f) {
            done += n;
            continue;
        }
        const float music = busGain[1].value, effects = busGain[0].value;
        for (Voice& v : voices)
            if (v.clip) MixVoice(v, block, n, v.bus == AudioBus::Music ? music : effects);
        for (int i = 0; i < n; ++i) {
            const float level = pause.Next() * duck.Next() * master;
            busGain[0].Next();
            busGain[1].Next();
            block[2 * i] = Clamp(block[2 * i] * level, -1.0f, 1.0f);
            block[2 * i + 1] = Clamp(block[2 * i + 1] * level, -1.0f, 1.0f);
        }
        done += n;
    }
    rendered += static_cast<uint64_t>(frames);
}

void Mixer::Skip(int frames) {
    std::lock_guard hold(lock);
    // No voice starts while the lock is held: the voices playing now are the only ones to move.
    // The mix's own levels never touch a voice, so the voices move through the frames before
    // the pause's fade-out holds the mix (the blocks Render would mix) each on its own.
    int moving = 0;
    while (moving < frames) {
        if (pausedBy && pause.value <= 0.0f) break;  // held from here on: nothing moves
        if (pause.Settled() && duck.Settled() && busGain[0].Settled() && busGain[1].Settled()) {
            moving = frames;
            break;
        }
        const int n = std::min(kBlock, frames - moving);
        pause.Advance(n);
        duck.Advance(n);
        busGain[0].Advance(n);
        busGain[1].Advance(n);
        moving += n;
    }
    if (moving > 0)
        for (Voice& v : voices)
            if (v.clip) SkipVoiceFrames(v, moving);
    rendered += static_cast<uint64_t>(std::max(frames, 0));
}

void Mixer::SkipVoiceFrames(Voice& v, int frames) {
    const double size = static_cast<double>(v.clip->Frames());
    const bool loop = v.clip->loop;
    const float pace = v.followsTimeScale ? timeScale : 1.0f;
    // Block by block while a ramp glides or a fade-out runs, as Render's blocks do (pan and
    // pitch once per block, the gain per frame); kept in locals so the loop stays in registers.
    Ramp gain = v.gain, pan = v.pan, pitch = v.pitch;
    double position = v.position;
    int done = 0;
    bool ended = false;
    while (done < frames && (v.stopping || !gain.Settled() || !pan.Settled() || !pitch.Settled())) {
        const int n = std::min(kBlock, frames - done);
        done += n;
        pan.NextBy(pan.step * kBlock);
        const double rate = pitch.NextBy(pitch.step * kBlock) * pace;
        // Where in the block a fade-out reaches silence, if it does.
        if (v.stopping && gain.target <= 0.0f && gain.value - gain.target <= gain.step * static_cast<float>(n)) {
            ended = true;
            break;
        }
        gain.Advance(n);
        position += rate * n;
        if (!WrapsRound(position, size, loop)) {
            ended = true;
            break;
        }
    }
    v.gain = gain;
    v.pan = pan;
    v.pitch = pitch;
    v.position = position;
    if (ended) {
        v.clip = nullptr;
        return;
    }
    if (done == frames) return;
    // A steady voice keeps one pace, so the blocks left add up to one step, when that sum is
    // exact: then it ends (or wraps) exactly where block by block would have.
    const double rate = pitch.value * pace;
    const double step = rate * static_cast<double>(frames - done);
    if (SumsAreExact(position, rate, step, size)) {
        v.position += step;
        if (!WrapsRound(v.position, size, loop)) {
            v.clip = nullptr;
            return;
        }
        return;
    }
    for (; done < frames; done += kBlock) {
        v.position += rate * std::min(kBlock, frames - done);
        if (!WrapsRound(v.position, size, loop)) {
            v.clip = nullptr;
            return;
        }
    }
}

}  // namespace engine
