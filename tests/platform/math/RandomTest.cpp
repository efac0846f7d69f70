/*
 * Checks the seeded generator and the Range and Value functions built on it. Random holds one
 * shared stream, which Seed restarts and a ScopedSource replaces for as long as it lives. Pinned
 * sources with the smallest and largest draw test the exact ends of each range; long seeded runs
 * test the spread between them. The number of draws per call is tested too, since it decides
 * whether a seed replays the same sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/math/Random.h"

namespace engine {
namespace {

// Returns the same draw every time: pins Range to one end.
class FixedSource final : public RandomSource {
public:
    explicit FixedSource(uint64_t draw) : draw(draw) {}
    uint64_t Next() override {
        ++calls;
        return draw;
    }
    uint64_t draw;
    // Counts the draws taken, so tests can check that a call consumes exactly one.
    int calls = 0;
};

constexpr uint64_t kSmallest = 0;
constexpr uint64_t kLargest = UINT64_MAX;

TEST(Random, GeneratorIsXoshiro256StarStarSeededBySplitMix64) {
    // Reference output of the published algorithm for seed 42; a recorded seed must replay the
    // same run on every build.
    Xoshiro256 generator(42);
    EXPECT_EQ(generator.Next(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(generator.Next(), 0x6104d9866d113a7eull);
    EXPECT_EQ(generator.Next(), 0xae17533239e499a1ull);
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    auto draws = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(float(Random::Range(0, 1000)));
            out.push_back(Random::Range(-40.0f, 40.0f));
            out.push_back(Random::Value());
        }
        return out;
    };
    Random::Seed(7);
    std::vector<float> first = draws();
    Random::Seed(7);
    EXPECT_EQ(draws(), first);
    Random::Seed(8);
    EXPECT_NE(draws(), first);
}

TEST(Random, ExtremeDrawsReachTheInclusiveEndsOnly) {
    struct Row {
        uint64_t draw;
        int intMin, intMax, intExpected;
        float floatMin, floatMax, floatExpected;
    };
    // The widest integer row spans more values than an int can count, so computing max - min in
    // int would overflow.
    const Row rows[] = {
        {kSmallest, 1, 4, 1, 0.8f, 1.3f, 0.8f},
        {kLargest, 1, 4, 3, 0.8f, 1.3f, 1.3f},  // 4 is excluded, 1.3 is reachable
        {kSmallest, 0, 10, 0, -40.0f, 40.0f, -40.0f},
        {kLargest, 0, 10, 9, -40.0f, 40.0f, 40.0f},
        {kLargest, 5, 5, 5, 2.5f, 2.5f, 2.5f},
        {kSmallest, 4, 1, 1, 1.3f, 0.8f, 0.8f},  // reversed bounds are swapped
        {kLargest, 4, 1, 3, 1.3f, 0.8f, 1.3f},
        {kSmallest, INT_MIN, INT_MAX, INT_MIN, -1e30f, 1e30f, -1e30f},
        {kLargest, INT_MIN, INT_MAX, INT_MAX - 1, -1e30f, 1e30f, 1e30f},
        {kLargest, -3, -1, -2, -3.0f, -1.0f, -1.0f},
    };
    for (const Row& row : rows) {
        FixedSource source(row.draw);
        // Declared after source and therefore destroyed first, so Random never points at a source
        // that is gone.
        Random::ScopedSource pin(source);
        EXPECT_EQ(Random::Range(row.intMin, row.intMax), row.intExpected) << row.intMin << ".." << row.intMax;
        EXPECT_EQ(Random::Range(row.floatMin, row.floatMax), row.floatExpected) << row.floatMin << ".." << row.floatMax;
        EXPECT_EQ(Random::Value(), row.draw == kLargest ? 1.0f : 0.0f);
        EXPECT_EQ(source.calls, 3);
    }
}

TEST(Random, EveryCallTakesExactlyOneDrawAndTheOverrideEnds) {
    Random::Seed(99);
    Xoshiro256 reference(99);
    FixedSource pinned(kLargest);
    {
        Random::ScopedSource pin(pinned);
        // An empty range has only one possible answer but still takes a draw. Skipping it would
        // shift every later value whenever two bounds happened to be equal.
        Random::Range(3, 3);
        Random::Range(9, 2);
        Random::Range(1.0f, 1.0f);
        Random::Value();
        EXPECT_EQ(pinned.calls, 4);
    }
    // The game's stream was not touched while pinned.
    FixedSource probe(reference.Next());
    EXPECT_EQ(Random::Range(0, 1 << 30), Random::Range(probe, 0, 1 << 30));
}

TEST(Random, IntegerRangeIsUniformOverItsValues) {
    Random::Seed(2024);
    std::array<int, 10> counts{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        int v = Random::Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++counts[v];
    }
    // Each value expects 10,000 draws with a standard deviation of about 95.
    for (int v = 0; v < 10; ++v) EXPECT_NEAR(counts[v], kDraws / 10, 500) << v;
}

TEST(Random, FloatRangeStaysWithinItsBoundsAndCoversThem) {
    Random::Seed(5);
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float lowest = 2, highest = 0;
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::Range(0.8f, 1.3f);
        ASSERT_GE(v, 0.8f);
        ASSERT_LE(v, 1.3f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    EXPECT_LT(lowest, 0.81f);
    EXPECT_GT(highest, 1.29f);
    // The midpoint is (0.8 + 1.3) / 2 = 1.05; the mean of 20,000 draws has a standard deviation
    // near 0.001, a tenth of the margin.
    EXPECT_NEAR(sum / kDraws, 1.05, 0.01);
}

}  // namespace
}  // namespace engine
