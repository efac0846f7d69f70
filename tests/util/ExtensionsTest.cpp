/*
 * Checks the shuffle and the helpers that clear an object's children. The order of a shuffle is
 * pinned down by giving ShuffleWith a source of constant draws, while the plain Shuffle is checked
 * only for keeping its elements. Child clearing goes through four entry points in a live world,
 * because the removal is completed by the frame's tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "util/Extensions.h"
#include "util/ObjectUtils.h"

namespace {

using Velmoran::Extensions;

// A source that returns the same draw each time: the lowest or the highest of every range.
class Fixed : public engine::RandomSource {
public:
    explicit Fixed(uint64_t v) : value(v) {}
    uint64_t Next() override { return value; }
    uint64_t value;
};

TEST(Extensions, ShuffleSwapsFromTheBackWithAPickFromZeroToIInclusive) {
    // Lowest draws pick k = 0 each time: i = 3, 2, 1 each swap with the front.
    std::vector<int> low{1, 2, 3, 4};
    Fixed lowest(0);
    Extensions::ShuffleWith(low, lowest);
    // Step by step: 1 2 3 4 becomes 4 2 3 1 at i = 3, then 3 2 4 1 at i = 2, then 2 3 4 1 at i =
    // 1.
    EXPECT_EQ(low, (std::vector<int>{2, 3, 4, 1}));
    // Highest draws pick k = i: nothing moves.
    std::array<int, 4> high{1, 2, 3, 4};
    Fixed highest(~uint64_t{0});
    Extensions::ShuffleWith(high, highest);
    EXPECT_EQ(high, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(Extensions, ShuffleLeavesEmptyAndSingleListsAndKeepsEveryElement) {
    std::vector<std::string> empty, one{"a"};
    Extensions::Shuffle(empty);
    Extensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<std::string>{"a"});
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[i] = i;
    Extensions::Shuffle(many);
    // Sorting undoes the random order, so a lost or doubled element shows up as a mismatch
    // whatever the draws were.
    std::sort(many.begin(), many.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(many[i], i);
}

TEST(Extensions, ClearAllChildKeepsTheChildrenUntilTheEndOfTheFrameInEveryForm) {
    for (int form = 0; form < 4; ++form) {
        engine::World world;
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        for (int i = 0; i < 3; ++i) engine::GameObject::Create("Child", &parent->GetTransform());
        switch (form) {
            case 0: Extensions::ClearAllChild(*parent); break;
            case 1: Extensions::ClearAllChild(parent->GetTransform()); break;
            case 2: Velmoran::Utils::ObjectUtils::ClearAllChild(*parent); break;
            case 3: Velmoran::Utils::ObjectUtils::ClearAllChild(static_cast<engine::Component&>(parent->GetTransform())); break;
        }
        // Code that counts the children right after clearing still sees the old ones; they leave
        // the count with the tick below.
        EXPECT_EQ(parent->GetTransform().ChildCount(), 3u) << form;
        world.Tick(1.0 / 60);
        EXPECT_EQ(parent->GetTransform().ChildCount(), 0u) << form;
    }
}

}  // namespace
