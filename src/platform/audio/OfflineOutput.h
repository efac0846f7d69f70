#pragma once

#include <vector>

#include "platform/audio/Mixer.h"

namespace engine {

class WavWriter;

/// The silent output of headless runs (and of a window without a sound device): the game's
/// frames pull the mix along in game-clock time, so voices start, fade and end as they would on
/// a device, and the mix can be written to a WAV file. Nothing is heard.
class OfflineOutput {
public:
    explicit OfflineOutput(Mixer& mixer) : mixer(&mixer) {}

    /// Renders the frames that `seconds` more of real time owe (fractions carry over).
    void Advance(double seconds);
    /// Each rendered block also goes here (null: none).
    void SetCapture(WavWriter* wav) { capture = wav; }
    /// Off: nothing hears or measures the mix, so only its clock runs (voices still start, fade
    /// and end in time) and no sample is made, unless a capture is set. On by default.
    void SetMetering(bool on) { metering = on; }
    /// The peak absolute sample of everything rendered so far, and of the last Advance alone
    /// (while metering or capturing).
    float Peak() const { return peak; }
    float LastPeak() const { return lastPeak; }

private:
    Mixer* mixer;
    WavWriter* capture = nullptr;
    bool metering = true;
    std::vector<float> scratch;
    double owed = 0.0;
    float peak = 0.0f;
    float lastPeak = 0.0f;
};

}  // namespace engine
