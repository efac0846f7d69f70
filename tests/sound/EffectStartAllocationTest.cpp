// A sound effect's first start in a race (a ramp's flip) takes no memory from the heap: this
// program counts allocations (tests/support/AllocationCount.h is included here only).
#include <gtest/gtest.h>

#include "content/Content.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/World.h"
#include "platform/storage/Preferences.h"
#include "sound/GameAudio.h"
#include "support/AllocationCount.h"

namespace {

engine::SoundRecipe Blip(const char* name) {
    engine::SoundRecipe recipe;
    recipe.name = name;
    recipe.layers.push_back({});
    return recipe;
}

TEST(EffectStartAllocation, EverySoundsFirstAndLaterStartsTakeNoMemory) {
    SoundsContent sounds;
    // Names longer than a string keeps inline, so that a fresh key would be a heap block.
    for (const char* name : {"flip", "a.sound.with.a.long.name", "another.long.sound.name"}) sounds.sounds.push_back(Blip(name));
    engine::Preferences::OpenInMemory();  // the sound switches are read from it
    {
        engine::World world;  // its clock
        GameAudio audio(sounds, false);
        test::AllocationCount count;
        for (int round = 0; round < 2; ++round)
            for (const engine::SoundRecipe& recipe : sounds.sounds) audio.PlayEffect(recipe.name, 1.0f, 0.0f);
        EXPECT_EQ(count.Made(), 0);
        EXPECT_EQ(audio.System().GetMixer().ActiveVoices(), 6);  // each started twice, none over
    }
    engine::Preferences::CloseCurrent();
}

}  // namespace
