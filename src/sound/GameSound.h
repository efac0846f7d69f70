#pragma once

#include <string_view>

/// Plays one of the game's sounds by name (content/sounds.json) at the moment it happens, on
/// the effects bus; does nothing while no sound is set up. A sound asked for again within
/// `minimumGap` game seconds of its last start is skipped (a grinding contact raises its
/// moment every physics step).
void PlayGameSound(std::string_view name, float pitch = 1.0f, float minimumGap = 0.0f);
