/*
 * Maps raw 64-bit draws onto integer and float ranges. Calls without a source argument draw
 * through the pointer in Global, which starts at the built-in generator and is swapped and
 * restored by ScopedSource. Seed reaches only the built-in generator, even while another source is
 * in place.
 */
#include "platform/math/Random.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct GlobalRandom {
    Xoshiro256 generator;
    RandomSource* source = &generator;
};

GlobalRandom& Global() {
    static GlobalRandom global;
    return global;
}

// The top 24 bits over 2^24 − 1: the smallest draw gives exactly 0 and the largest exactly 1.
double UnitFromDraw(uint64_t draw) {
    constexpr double kSteps = double((1u << 24) - 1);
    return double(draw >> 40) / kSteps;
}

}  // namespace

void Xoshiro256::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Each call advances x, so the four words come out different and cannot all be zero, a state
    // Next would never leave.
    for (uint64_t& s : state) s = SplitMix64(x);
}

uint64_t Xoshiro256::Next() {
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    // Both result and t must be taken before the updates below change state[1], or the stream
    // would differ.
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

void Random::Seed(uint64_t seed) { Global().generator.Seed(seed); }

int Random::Range(int min, int maxExclusive) { return Range(*Global().source, min, maxExclusive); }

float Random::Range(float min, float max) { return Range(*Global().source, min, max); }

float Random::Value() { return static_cast<float>(UnitFromDraw(Global().source->Next())); }

int Random::Range(RandomSource& source, int min, int maxExclusive) {
    const uint64_t draw = source.Next();
    if (min > maxExclusive) std::swap(min, maxExclusive);
    // Up to 2^32 − 1 values; the 128-bit product keeps the mapping exact.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    // The offset stays below span: a draw of 2^63 with span 6 gives 3. A span of 0 gives 0, hence
    // min.
    const uint64_t offset = uint64_t((unsigned __int128)draw * span >> 64);
    return int(int64_t(min) + int64_t(offset));
}

float Random::Range(RandomSource& source, float min, float max) {
    const double t = UnitFromDraw(source.Next());
    if (min > max) std::swap(min, max);
    // (1 − t)·min + t·max gives min and max exactly at the ends.
    const float value = static_cast<float>((1.0 - t) * min + t * max);
    // Rounding must not carry the value past a bound; clamp needs min ≤ max, which the swap
    // ensures.
    return std::clamp(value, min, max);
}

Random::ScopedSource::ScopedSource(RandomSource& source) : previous(Global().source) { Global().source = &source; }

// Nested overrides must end in reverse order of creation, or an earlier source would be put back
// too soon.
Random::ScopedSource::~ScopedSource() { Global().source = previous; }

}  // namespace engine
