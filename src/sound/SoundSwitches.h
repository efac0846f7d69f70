#pragma once

/// The player's sound and music switches, kept in the preferences like the vibration switch
/// (the stored ints "_SOUND" and "_MUSIC": -1 off, anything else or absent on) and so
/// remembered across runs. Setting one applies at once to the mix that plays.
namespace SoundSwitches {

inline constexpr const char* kSoundKey = "_SOUND";
inline constexpr const char* kMusicKey = "_MUSIC";
inline constexpr int kOff = -1;

bool IsSoundOn();
bool IsMusicOn();
void SetSoundOn(bool on);
void SetMusicOn(bool on);

}  // namespace SoundSwitches
