#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// One sound ready to mix: mono samples in −1…1 at the mixer's rate. A looping clip is made so
/// that its last sample runs on into its first without a step.
///
/// A clip for a mix that nothing will hear may keep only its length (`silentFrames`, no
/// samples): its voices start, fade and end exactly as the full clip's would, and mix as silence.
struct SoundClip {
    std::string name;
    std::vector<float> samples;
    bool loop = false;
    /// The length of a clip kept without samples; ignored once it has samples.
    size_t silentFrames = 0;

    /// A clip as long as `frames` samples, without making them.
    static SoundClip Silent(std::string name, size_t frames, bool loop) {
        SoundClip clip;
        clip.name = std::move(name);
        clip.loop = loop;
        clip.silentFrames = frames;
        return clip;
    }

    size_t Frames() const { return samples.empty() ? silentFrames : samples.size(); }
    double Seconds(int sampleRate) const { return static_cast<double>(Frames()) / sampleRate; }
};

}  // namespace engine
