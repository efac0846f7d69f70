#pragma once

#include <string>
#include <vector>

namespace engine {

/// One sound ready to mix: mono samples in −1…1 at the mixer's rate. A looping clip is made so
/// that its last sample runs on into its first without a step.
struct SoundClip {
    std::string name;
    std::vector<float> samples;
    bool loop = false;

    double Seconds(int sampleRate) const { return static_cast<double>(samples.size()) / sampleRate; }
};

}  // namespace engine
