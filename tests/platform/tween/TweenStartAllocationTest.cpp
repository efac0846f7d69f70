// Starting a tween while the world's records have room must not take memory from the heap (a
// kerb's grass bends mid-race): this program counts allocations (tests/support/AllocationCount.h
// is included here only).
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

TEST(TweenStartAllocation, TweensFillingTheRecordsAWorldHasStartWithoutTakingMemory) {
    World world;
    std::vector<Transform*> nodes;
    for (size_t i = 0; i < TweenSystem::kBlockSize; ++i) nodes.push_back(&world.CreateObject("node")->GetTransform());
    // The first start makes the world's records; the others, all alive together, take the rest.
    std::vector<Tween> tweens;
    tweens.reserve(nodes.size());
    tweens.push_back(Tweens::ScaleLocal(*nodes[0], Vec3::Zero(), 1.0f));

    test::AllocationCount count;
    for (size_t i = 1; i < nodes.size(); ++i) tweens.push_back(Tweens::RotateLocalBy(*nodes[i], {30, 0, 0}, 1.0f));
    const long long made = count.Made();
    EXPECT_EQ(made, 0);
    for (const Tween& t : tweens) EXPECT_TRUE(t.IsActive());
}

}  // namespace
