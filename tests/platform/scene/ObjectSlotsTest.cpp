#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace {

struct Plain : engine::Object {};

TEST(ObjectSlots, ObjectsMadeAfterATeardownTakeTheFreedSlotsInAscendingOrder) {
    // Freed in an order unlike the one they were made in, as a tree torn down children first.
    std::vector<std::unique_ptr<Plain>> old;
    for (int i = 0; i < 300; ++i) old.push_back(std::make_unique<Plain>());
    std::vector<uint32_t> freed;
    for (size_t i = 0; i < old.size(); i += 3) {
        freed.push_back(old[i]->SlotIndex());
        old[i].reset();
    }
    for (size_t i = old.size(); i-- > 0;)
        if (old[i]) {
            freed.push_back(old[i]->SlotIndex());
            old[i].reset();
        }
    std::sort(freed.begin(), freed.end());
    const size_t tableSize = engine::detail::gObjectSlots.size();

    std::vector<std::unique_ptr<Plain>> made;
    for (size_t i = 0; i < freed.size(); ++i) made.push_back(std::make_unique<Plain>());
    for (size_t i = 1; i < made.size(); ++i)
        EXPECT_LT(made[i - 1]->SlotIndex(), made[i]->SlotIndex()) << "object " << i;
    // Slots freed by earlier tests may come first; the highest one taken is one of ours at most.
    EXPECT_LE(made.back()->SlotIndex(), freed.back());
    EXPECT_EQ(engine::detail::gObjectSlots.size(), tableSize) << "a free slot was left for a new one";
}

TEST(ObjectSlots, AReusedSlotDoesNotBringBackARefToItsDeadObject) {
    auto first = std::make_unique<Plain>();
    const uint32_t slot = first->SlotIndex();
    const engine::Ref<Plain> toFirst(first.get());
    first.reset();
    EXPECT_EQ(toFirst.Get(), nullptr);

    // Take slots until the dead one is handed out again.
    std::vector<std::unique_ptr<Plain>> made;
    do made.push_back(std::make_unique<Plain>());
    while (made.back()->SlotIndex() != slot && made.size() < 100000);
    ASSERT_EQ(made.back()->SlotIndex(), slot);
    const engine::Ref<Plain> toSecond(made.back().get());
    EXPECT_EQ(toFirst.Get(), nullptr);
    EXPECT_EQ(toSecond.Get(), made.back().get());
    made.back().reset();
    EXPECT_EQ(toSecond.Get(), nullptr);
}

TEST(ObjectSlots, SlotsFreedBelowTheLowestFreeOneAreFoundAgain) {
    // A word of slots emptied, then one freed far below it: the low one is handed out first.
    std::vector<std::unique_ptr<Plain>> made;
    for (int i = 0; i < 200; ++i) made.push_back(std::make_unique<Plain>());
    const uint32_t high = made[150]->SlotIndex();
    const uint32_t low = made[10]->SlotIndex();
    made[150].reset();
    made[10].reset();
    auto again = std::make_unique<Plain>();
    EXPECT_LE(again->SlotIndex(), low);
    auto next = std::make_unique<Plain>();
    EXPECT_LE(next->SlotIndex(), high);
    EXPECT_NE(next->SlotIndex(), again->SlotIndex());
}

}  // namespace
