#pragma once

#include <cstdint>

namespace engine {

/// A stream of raw 64-bit draws. The game's generator is Xoshiro256; tests put their own in
/// place through Random::ScopedSource to pin exact draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint64_t Next() = 0;
};

/// xoshiro256** seeded through SplitMix64: defined to the bit, so a seed gives the same stream on
/// every compiler and machine (the standard distributions are not, so none is used here).
class Xoshiro256 final : public RandomSource {
public:
    explicit Xoshiro256(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next() override;

private:
    uint64_t state[4];
};

/// The one seedable generator of the whole game, so that a run is repeatable from its seed.
/// Main thread only. Until Seed is called it runs as if seeded with 0.
///
/// Every call takes exactly one draw from the source, whatever its arguments, so a sequence of
/// calls stays aligned between runs. Ranges map the draw by multiplication (the high bits of
/// draw × span): no rejection loop, the smallest draw gives the lower bound and the largest the
/// highest value, with a bias below 2^-32 per value.
class Random {
public:
    static void Seed(uint64_t seed);

    /// Uniform in [min, maxExclusive); min == maxExclusive gives min. With min > maxExclusive
    /// the bounds are swapped: the result is in [maxExclusive, min).
    static int Range(int min, int maxExclusive);
    /// Uniform in [min, max], both ends reachable; reversed bounds are swapped.
    static float Range(float min, float max);
    /// Uniform in [0, 1], both ends reachable.
    static float Value();

    /// The same mappings over a generator of the caller's own (a shuffle seeded apart from the
    /// game's stream).
    static int Range(RandomSource& source, int min, int maxExclusive);
    static float Range(RandomSource& source, float min, float max);

    /// Draws come from `source` while this object lives; the previous source comes back after.
    /// The source must outlive the override.
    class ScopedSource {
    public:
        explicit ScopedSource(RandomSource& source);
        ~ScopedSource();
        ScopedSource(const ScopedSource&) = delete;
        ScopedSource& operator=(const ScopedSource&) = delete;

    private:
        RandomSource* previous;
    };
};

}  // namespace engine
