// What the track reuses in a race must not take memory from the heap mid-race: this program
// counts allocations (tests/support/AllocationCount.h is included here only).
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/BlockRecycler.h"
#include "support/AllocationCount.h"
#include "track/EffectPool.h"
#include "track/Flip.h"
#include "track/ZoneScene.h"
#include "util/PoolObject.h"

using namespace engine;

namespace {

struct ReuseTest : test::ZoneScene {
    /// Past the copies' 2 s of life.
    void Outlive() { Step(static_cast<int>(PoolObject::kLifeSeconds / test::kStep) + 2); }
};

TEST_F(ReuseTest, CopiesComingBackToAnEffectPoolFindRoomInItsFreeList) {
    auto* pool = world->CreateObject("effects")->AddComponent<EffectPool>();
    const Prefab sparks = EffectPrefab("sparks", "sparks");
    // A first showing of two, back in the pool: what a return touches has been used once.
    for (int i = 0; i < 2; ++i) pool->SpawnEffect(sparks, Vec3::Zero(), Quat::Identity());
    Outlive();
    ASSERT_EQ(pool->objectPool.size(), 2u);

    // Then more at once than ever before, made mid-race: all of them come back without the
    // free list growing.
    for (int i = 0; i < 9; ++i) pool->SpawnEffect(sparks, {static_cast<float>(i), 0, 0}, Quat::Identity());
    ASSERT_EQ(pool->MadeCount(), 9u);
    Step(static_cast<int>(PoolObject::kLifeSeconds / test::kStep) - 3);
    ASSERT_TRUE(pool->objectPool.empty());
    test::AllocationCount count;
    Step(6);
    const long long made = count.Made();
    EXPECT_EQ(pool->objectPool.size(), 9u);
    EXPECT_EQ(made, 0);
}

TEST_F(ReuseTest, ARampsFlipStartsWithoutTakingMemory) {
    if (!detail::kRecyclesBlocks) GTEST_SKIP() << "under the address sanitizer every sequence frame is a fresh block";
    Track({VehicleType::Motorcycle});
    Racer racer = AddPlayer("player", {2.0f, 100.0f, 0.0f}, kinds);  // high above any ground: no landing
    Begin(VehicleType::Motorcycle);
    racer.rb->SetUseGravity(false);
    auto rampAt = [&](float z) {
        GameObject* o = world->CreateObject("ramp node");
        o->GetTransform().SetPosition({2.0f, 100.0f, z});
        return o->AddComponent<Flip>();
    };
    // One flip run and ended first: its frame's block is then free for the next.
    Flip* first = rampAt(0.0f);
    first->StartSequence(first->Rotate(racer.system));
    Step(2);
    first->StopAllSequences();
    ASSERT_EQ(first->RunningSequenceCount(), 0u);

    Flip* second = rampAt(50.0f);
    test::AllocationCount count;
    second->StartSequence(second->Rotate(racer.system));
    const long long made = count.Made();
    EXPECT_EQ(second->RunningSequenceCount(), 1u);
    EXPECT_EQ(made, 0);
}

}  // namespace
