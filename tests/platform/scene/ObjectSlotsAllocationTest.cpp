// An object's death must not take memory from the heap, however many die at once: this program
// counts allocations (tests/support/AllocationCount.h is included here only).
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "support/AllocationCount.h"

namespace {

struct Plain : engine::Object {};

TEST(ObjectSlots, ObjectsBeyondEveryEarlierCountDieWithoutTakingMemory) {
    // More objects than the program has had alive at once so far: new slots, then all freed.
    std::vector<Plain*> made;
    const size_t count = engine::detail::gObjectSlots.size() + 1000;
    made.reserve(count);
    for (size_t i = 0; i < count; ++i) made.push_back(new Plain);
    const engine::Ref<Plain> watched(made.back());

    test::AllocationCount allocations;
    for (Plain* p : made) delete p;
    EXPECT_EQ(allocations.Made(), 0);
    EXPECT_EQ(watched.Get(), nullptr);
}

}  // namespace
