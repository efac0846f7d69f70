#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

/// One tone of a sound: a waveform whose frequency slides from `startHz` to `endHz` over its
/// `duration`, shaped by a linear attack and release (so it starts and ends at zero, without a
/// click). Noise is white noise through a low-pass filter whose cut-off slides the same way.
struct ToneLayer {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    /// Seconds from the sound's start.
    float start = 0.0f;
    float duration = 0.1f;
    float attack = 0.005f;
    float release = 0.05f;
    float gain = 0.5f;
    /// A slow wobble of the frequency: rate in Hz and depth as a fraction of it.
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;
};

/// What a sound is made of. A looping sound lasts exactly `loopSeconds`; its steady layers are
/// tuned to a whole number of cycles and play without envelope, so the loop has no seam.
struct SoundRecipe {
    std::string name;
    bool loop = false;
    float loopSeconds = 0.0f;
    std::vector<ToneLayer> layers;
};

/// Renders the recipe at `sampleRate`; the same recipe always gives the same samples (the
/// noise is seeded by the sound's name). Peaks are kept within ±1.
SoundClip Synthesize(const SoundRecipe& recipe, int sampleRate);

/// How many samples Synthesize makes of the recipe at `sampleRate`, without making them.
size_t SynthesizedLength(const SoundRecipe& recipe, int sampleRate);

/// Note number to frequency (69 = 440 Hz, 12 per octave).
float NoteHz(float note);

}  // namespace engine
