/*
 * Hands the request to whichever GameAudio is alive, so callers hold no reference.
 */
#include "sound/GameSound.h"

#include "sound/GameAudio.h"

void PlayGameSound(std::string_view name, float pitch, float minimumGap) {
    if (GameAudio* audio = GameAudio::Current()) audio->PlayEffect(name, pitch, minimumGap);
}
