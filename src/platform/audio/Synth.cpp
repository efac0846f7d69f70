/*
 * Builds a clip by summing tone layers into one zero-filled mono buffer. Synthesize sizes it with
 * SynthesizedLength, seeds the noise state from the recipe's name and has AddLayer add the layers
 * in list order. They share that noise state, so reordering noise layers changes their samples.
 * Scaling comes last, because only the finished sum shows the peak.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr double kTau = 6.283185307179586;

float Oscillate(Waveform wave, double phase, uint32_t& noise) {
    // Only the fraction of the phase counts, so callers may let it grow: 2.25 gives p = 0.25,
    // where the sine is at its top.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTau * p));
        case Waveform::Square: return p < 0.5 ? 0.7f : -0.7f;
        case Waveform::Saw: return static_cast<float>(2.0 * p - 1.0) * 0.8f;
        case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Waveform::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0.0f;
}

uint32_t Seed(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Zero is the one state the xorshift in Oscillate could not leave, so it is replaced by 1.
    return h ? h : 1u;
}

void AddLayer(const ToneLayer& layer, const SoundRecipe& recipe, int sampleRate, std::vector<float>& out,
              uint32_t& noise) {
    const size_t first = static_cast<size_t>(std::lround(layer.start * sampleRate));
    const size_t count = static_cast<size_t>(std::lround(layer.duration * sampleRate));
    // Only a layer that fills the whole loop at one frequency may drop its envelope; any other
    // layer in a looping recipe keeps its attack and release.
    const bool steadyLoop = recipe.loop && layer.startHz == layer.endHz && layer.start == 0.0f &&
                            layer.duration >= recipe.loopSeconds;
    float startHz = layer.startHz, endHz = layer.endHz;
    if (steadyLoop && layer.wave != Waveform::Noise) {
        // A whole number of cycles over the loop, so the end meets the start.
        const double cycles = std::max(1.0, std::round(static_cast<double>(startHz) * recipe.loopSeconds));
        // For 100.4 Hz over 0.5 s, 50.2 cycles round to 50 and the layer plays at 100 Hz. The
        // minimum of one cycle keeps a very low tone from becoming 0 Hz.
        startHz = endHz = static_cast<float>(cycles / recipe.loopSeconds);
    }
    double phase = 0.0;
    float low = 0.0f;
    // A layer may outlast the loop; what falls past the buffer's end is dropped.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        double hz = startHz + (endHz - startHz) * along;
        if (layer.vibratoHz > 0.0f) hz *= 1.0 + layer.vibratoDepth * std::sin(kTau * layer.vibratoHz * t);
        float envelope = 1.0f;
        if (!steadyLoop) {
            const double left = layer.duration - t;
            if (layer.attack > 0.0f && t < layer.attack) envelope = static_cast<float>(t / layer.attack);
            // Where attack and release overlap in a short layer, the lower of the two ramps wins.
            if (layer.release > 0.0f && left < layer.release)
                envelope = std::min(envelope, static_cast<float>(std::max(0.0, left) / layer.release));
        }
        float value;
        if (layer.wave == Waveform::Noise) {
            // One-pole low-pass: the cut-off is the layer's frequency.
            const float k = static_cast<float>(1.0 - std::exp(-kTau * hz / sampleRate));
            low += k * (Oscillate(Waveform::Noise, 0.0, noise) - low);
            value = low;
        } else {
            value = Oscillate(layer.wave, phase, noise);
            // Adding up steps keeps the wave continuous while hz slides; hz × t would apply the
            // current frequency to all the time already played.
            phase += hz / sampleRate;
        }
        out[first + i] += value * envelope * layer.gain;
    }
}

}  // namespace

float NoteHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

size_t SynthesizedLength(const SoundRecipe& recipe, int sampleRate) {
    float seconds = recipe.loop ? recipe.loopSeconds : 0.0f;
    if (!recipe.loop)
        for (const ToneLayer& layer : recipe.layers) seconds = std::max(seconds, layer.start + layer.duration);
    return static_cast<size_t>(std::lround(seconds * sampleRate));
}

SoundClip Synthesize(const SoundRecipe& recipe, int sampleRate) {
    SoundClip clip;
    clip.name = recipe.name;
    clip.loop = recipe.loop;
    clip.samples.assign(SynthesizedLength(recipe, sampleRate), 0.0f);
    uint32_t noise = Seed(recipe.name);
    for (const ToneLayer& layer : recipe.layers) AddLayer(layer, recipe, sampleRate, clip.samples, noise);
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    // Only sums that exceed 1 are scaled, so quieter sounds keep their level.
    if (peak > 1.0f)
        for (float& s : clip.samples) s /= peak;
    return clip;
}

}  // namespace engine
