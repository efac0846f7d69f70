/*
 * Turns elapsed time into whole frames of the mix, which are either skipped or rendered into a
 * reused buffer, measured and passed to the capture.
 */
#include "platform/audio/OfflineOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/WavWriter.h"

namespace engine {

void OfflineOutput::Advance(double seconds) {
    if (seconds <= 0.0) return;
    owed += seconds * Mixer::kSampleRate;
    const int frames = static_cast<int>(std::floor(owed));
    if (frames <= 0) return;
    // With 100.75 frames owed, 100 are made and 0.75 waits for the next call.
    owed -= frames;
    if (!metering && !capture) {
        mixer->Skip(frames);
        return;
    }
    scratch.resize(static_cast<size_t>(frames) * 2);
    mixer->Render(scratch.data(), frames);
    lastPeak = 0.0f;
    for (float s : scratch) lastPeak = std::max(lastPeak, std::fabs(s));
    peak = std::max(peak, lastPeak);
    if (capture) capture->Append(scratch.data(), static_cast<size_t>(frames));
}

}  // namespace engine
