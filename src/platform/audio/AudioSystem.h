#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundClip.h"

namespace engine {

/// A sound the game asked for, as the recording keeps it.
struct PlayedSound {
    /// Game seconds (Time::GameTime) when it was asked for.
    double at = 0.0;
    std::string name;
    float gain = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
};

/// The game's sounds and its mixer: clips by name, played on the mixer, and (when asked) a log
/// of what was played and when, which tests read. Whatever plays the mix (a sound device, the
/// silent offline output) is separate: the system works the same with none.
///
/// The program installs one as Current(); game code plays through the static calls, which do
/// nothing while none is installed. Main thread only, but for the mixer's own Render.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Adds or replaces a clip. Replacing one while it plays is a bug of ours: voices point at it.
    void AddClip(SoundClip clip);
    const SoundClip* Clip(std::string_view name) const;
    size_t ClipCount() const { return clips.size(); }

    /// Plays the clip of that name (an unknown name plays nothing and logs once per name).
    VoiceId Play(std::string_view name, const VoiceSettings& settings = {});
    Mixer& GetMixer() { return mixer; }

    /// Keeps a log of every Play from now on (cleared when switched on).
    void SetRecording(bool on);
    const std::vector<PlayedSound>& Played() const { return played; }

    static AudioSystem* Current();
    /// Makes `system` the current one (null: none); the caller keeps it alive while current.
    static void Install(AudioSystem* system);

private:
    std::map<std::string, SoundClip, std::less<>> clips;
    std::vector<std::string> reportedMissing;
    std::vector<PlayedSound> played;
    bool recording = false;
    Mixer mixer;
};

/// Whether this run may open a sound device: not when RACER_AUDIO is "off" (tests, CI) or "mute".
bool AudioDeviceAllowedByEnvironment();

}  // namespace engine
