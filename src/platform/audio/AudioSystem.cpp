/*
 * Looks clips up by name and hands them to the mixer, noting each request in the recording when
 * that is on. Play resolves the name first, so a missing clip reaches neither the mixer nor the
 * recording. The installed system is a plain pointer that owns nothing.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/runtime/Time.h"

namespace engine {

namespace {
AudioSystem* current = nullptr;
}

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    // Destroying a system that is not the installed one leaves the pointer alone.
    if (current == this) current = nullptr;
}

void AudioSystem::AddClip(SoundClip clip) {
    // Copied first, because moving the clip takes its name along.
    std::string name = clip.name;
    clips.insert_or_assign(std::move(name), std::move(clip));
}

const SoundClip* AudioSystem::Clip(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

VoiceId AudioSystem::Play(std::string_view name, const VoiceSettings& settings) {
    const SoundClip* clip = Clip(name);
    if (!clip) {
        if (std::find(reportedMissing.begin(), reportedMissing.end(), name) == reportedMissing.end()) {
            reportedMissing.emplace_back(name);
            Log::Warning("sound: no sound named \"" + std::string(name) + "\" was made at start-up; it stays silent");
        }
        return {};
    }
    // Noted before the mixer answers, so a sound that gets no voice is recorded too.
    if (recording)
        played.push_back(PlayedSound{Time::GameTime(), std::string(name), settings.gain, settings.pan, settings.pitch});
    return mixer.Play(*clip, settings);
}

void AudioSystem::SetRecording(bool on) {
    recording = on;
    // Switching off keeps the entries readable.
    if (on) played.clear();
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::Install(AudioSystem* system) { current = system; }

bool AudioDeviceAllowedByEnvironment() {
    const char* value = std::getenv("RACER_AUDIO");
    if (!value) return true;
    return std::strcmp(value, "off") != 0 && std::strcmp(value, "mute") != 0 && std::strcmp(value, "0") != 0;
}

}  // namespace engine
