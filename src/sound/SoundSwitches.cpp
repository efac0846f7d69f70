/*
 * Reads and writes the switches straight through the current preferences, with no copy kept here.
 */
#include "sound/SoundSwitches.h"

#include "platform/storage/Preferences.h"
#include "sound/GameAudio.h"

namespace SoundSwitches {

namespace {
// A missing key reads as 1, so it counts as on; a stored 0 does too.
bool IsOn(const char* key) { return engine::Preferences::Current().GetInt(key, 1) != kOff; }
void Set(const char* key, bool on) {
    // Must come before ApplySwitches, which reads the stored switches back to choose the bus
    // gains.
    engine::Preferences::Current().SetInt(key, on ? 1 : kOff);
    if (GameAudio* audio = GameAudio::Current()) audio->ApplySwitches();
}
}  // namespace

bool IsSoundOn() { return IsOn(kSoundKey); }
bool IsMusicOn() { return IsOn(kMusicKey); }
void SetSoundOn(bool on) { Set(kSoundKey, on); }
void SetMusicOn(bool on) { Set(kMusicKey, on); }

}  // namespace SoundSwitches
