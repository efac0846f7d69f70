/*
 * Supplies the particle settings of the built-in effect kinds and keeps an effect's play clock.
 * SetKind copies a kind's settings into the effect, and SizeAt and AlphaAt turn them into one
 * particle's look at a given age. The clock is the game time since enabling, frozen into
 * heldElapsed on disabling; NormalizedTime derives the play position from it.
 */
#include "platform/render/Effect.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/runtime/World.h"

namespace engine {

namespace {

using Emission = EffectAnimation::Emission;

// The animation values follow the field order of EffectAnimation, so reordering its members
// changes what the table means.
struct KindEntry {
    std::string_view kind;
    EffectAnimation animation;
};

// Looks chosen to read at a glance from the race camera, not to be physically exact.
const std::array<KindEntry, 8> kKinds{{
    {"sparks", {Emission::Stream, 40, 0.4f, 6.0f, 60.0f, 9.81f, 0.08f, 0.0f}},
    {"splash", {Emission::Burst, 30, 0.8f, 4.0f, 35.0f, 9.81f, 0.25f, 0.05f}},
    {"fireworks", {Emission::Burst, 80, 1.6f, 8.0f, 180.0f, 2.0f, 0.15f, 0.0f}},
    {"sparkle", {Emission::Stream, 12, 1.0f, 0.5f, 180.0f, 0.0f, 0.12f, 0.0f}},
    {"smoke", {Emission::Stream, 10, 2.0f, 1.0f, 20.0f, -0.5f, 0.3f, 1.2f}},
    {"booster", {Emission::Stream, 60, 0.3f, 5.0f, 10.0f, 0.0f, 0.3f, 0.05f}},
    {"dust", {Emission::Stream, 20, 0.8f, 1.5f, 45.0f, 1.0f, 0.2f, 0.6f}},
    {"confetti", {Emission::Burst, 60, 2.5f, 6.0f, 40.0f, 3.0f, 0.12f, 0.12f}},
}};

}  // namespace

float EffectAnimation::SizeAt(float age) const {
    if (age < 0.0f || age >= particleLife || particleLife <= 0.0f) return 0.0f;
    // Linear from birth to death: smoke grows from 0.3 to 1.2 over 2 s, so at age 1 it measures
    // 0.75.
    return startSize + (endSize - startSize) * (age / particleLife);
}

float EffectAnimation::AlphaAt(float age) const {
    if (age < 0.0f || age >= particleLife || particleLife <= 0.0f) return 0.0f;
    return 1.0f - age / particleLife;
}

bool IsBuiltInEffect(std::string_view kind) {
    for (const KindEntry& k : kKinds)
        if (k.kind == kind) return true;
    return false;
}

EffectAnimation BuiltInEffectAnimation(std::string_view kind) {
    for (const KindEntry& k : kKinds)
        if (k.kind == kind) return k.animation;
    Log::Error("effect kind '" + std::string(kind) +
               "' is not built in (sparks, splash, fireworks, sparkle, smoke, booster, dust, confetti); "
               "it plays as a plain burst");
    return {};
}

void Effect::SetKind(std::string_view value) {
    kind = std::string(value);
    // The clock is left alone, so changing the kind during play doesn't start the effect over.
    animation = BuiltInEffectAnimation(kind);
}

float Effect::NormalizedTime() const {
    // Returning early keeps a zero duration out of both divisions below; such an effect counts as
    // finished even when looping.
    if (duration <= 0.0f) return 1.0f;
    const float elapsed = Elapsed();
    // A loop of 2 s at 5 s elapsed is 1 s into its third round, giving 0.5.
    if (loop) return std::fmod(elapsed, duration) / duration;
    return Clamp01(elapsed / duration);
}

float Effect::Elapsed() const {
    if (playingSince < 0.0) return heldElapsed;
    return static_cast<float>(GetWorld().GetTime().gameTime - playingSince);
}

void Effect::OnEnable() {
    heldElapsed = 0.0f;
    playingSince = GetWorld().GetTime().gameTime;
}

void Effect::OnDisable() {
    // Must run while playingSince is still set, since Elapsed() returns the old heldElapsed once
    // it is negative.
    heldElapsed = Elapsed();
    playingSince = -1.0;
}

}  // namespace engine
