/*
 * Checks how effect copies are made, lent out, taken back and reused, by spawning from prefabs and
 * stepping the world past their life. A spawn takes a free copy of its template from objectPool or
 * makes a new one, and a copy whose life is over goes back to that list inactive. MadeCount stays
 * level when a spawn was served by reuse, which is how the tests tell the two apart. The last test
 * covers showing an effect with no pool at all.
 */
#include <gtest/gtest.h>

#include "track/EffectPool.h"
#include "track/ZoneScene.h"
#include "util/PoolObject.h"

using namespace engine;

namespace {

struct EffectPoolTest : test::ZoneScene {
    EffectPool* pool = nullptr;
    Prefab sparks = EffectPrefab("sparks", "sparks");
    Prefab splash = EffectPrefab("splash", "splash");

    void SetUp() override {
        // The base must run first, as the pool is created in the world it sets up.
        ZoneScene::SetUp();
        pool = world->CreateObject("effects")->AddComponent<EffectPool>();
    }
    /// Past the copies' 2 s of life.
    void Outlive() { Step(static_cast<int>(PoolObject::kLifeSeconds / test::kStep) + 2); }
};

TEST_F(EffectPoolTest, ASpawnReusesOnlyAReturnedCopyOfTheSameTemplate) {
    GameObject* spark = pool->SpawnEffect(sparks, {1, 0, 0}, Quat::Identity());
    Outlive();
    ASSERT_FALSE(spark->ActiveSelf());
    ASSERT_EQ(pool->objectPool.size(), 1u);

    // Only a spark is free: a splash is a new copy, and the spark stays free for the next spark.
    GameObject* water = pool->SpawnEffect(splash, {2, 0, 0}, Quat::Identity());
    EXPECT_NE(water, spark);
    EXPECT_EQ(water->Name(), "splash");
    EXPECT_EQ(pool->objectPool.size(), 1u);
    // The reused copy must take the new position and not keep the one from its first life.
    GameObject* again = pool->SpawnEffect(sparks, {3, 0, 5}, Quat::Euler(0, 90, 0));
    EXPECT_EQ(again, spark);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->GetTransform().Position(), (Vec3{3, 0, 5}));
    EXPECT_TRUE(pool->objectPool.empty());

    Outlive();
    EXPECT_EQ(pool->objectPool.size(), 2u);
    // Both copies are free now, and asking for the splash first shows that the template decides
    // which one comes back.
    EXPECT_EQ(pool->SpawnEffect(splash, Vec3::Zero(), Quat::Identity()), water);
    EXPECT_EQ(pool->SpawnEffect(sparks, Vec3::Zero(), Quat::Identity()), spark);
    // Five spawns in all were served by one spark and one splash.
    EXPECT_EQ(pool->MadeCount(), 2u);
}

TEST_F(EffectPoolTest, AReserveWaitsInactiveWhereAskedAndIsSpawnedWithoutNewCopies) {
    pool->SpawnEffect(splash, Vec3::Zero(), Quat::Identity());
    pool->Reserve(sparks, 3, {-3, 0, 8});
    pool->Reserve(sparks, 2, {9, 9, 9});  // already held: nothing more, nothing moved
    // One splash in use plus three reserved sparks; the second Reserve adds none because three
    // already cover two.
    ASSERT_EQ(pool->MadeCount(), 4u);
    ASSERT_EQ(pool->objectPool.size(), 3u);
    for (const Ref<GameObject>& copy : pool->objectPool) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->GetTransform().Position(), (Vec3{-3, 0, 8}));
    }

    GameObject* spark = nullptr;
    for (int i = 0; i < 3; ++i) spark = pool->SpawnEffect(sparks, {1, 0, 0}, Quat::Identity());
    EXPECT_EQ(pool->MadeCount(), 4u);
    EXPECT_TRUE(pool->objectPool.empty());
    // Its life starts at its spawn, not at the reserve.
    Step(static_cast<int>(PoolObject::kLifeSeconds / test::kStep) - 5);
    EXPECT_TRUE(spark->ActiveSelf());
    Outlive();
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_EQ(pool->objectPool.size(), 4u);  // the three sparks and the first splash
    pool->SpawnEffect(sparks, Vec3::Zero(), Quat::Identity());
    // Of the three sparks made one is out and two are free, yet a reserve of three is already met.
    pool->Reserve(sparks, 3, Vec3::Zero());  // made counts, free or not
    EXPECT_EQ(pool->MadeCount(), 4u);
}

TEST_F(EffectPoolTest, CopiesOfAnotherPoolNeverJoinItsFreeList) {
    auto* other = world->CreateObject("other pool")->AddComponent<PoolSystem>();
    GameObject* foreign = other->Spawn(sparks, Vec3::Zero(), Quat::Identity(), nullptr);
    Outlive();
    // The copy is back in its own pool by now, so a spare spark exists that this pool must not
    // take.
    ASSERT_FALSE(foreign->ActiveSelf());
    EXPECT_TRUE(pool->objectPool.empty());
    EXPECT_NE(pool->SpawnEffect(sparks, Vec3::Zero(), Quat::Identity()), foreign);
}

TEST_F(EffectPoolTest, WithoutAPoolAShowingIsAFreshCopyThatGoesAfterItsLife) {
    GameObject* shown = EffectPool::ShowEffect(nullptr, splash, {4, 1, 2});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTransform().Rotation(), Quat::Identity());
    // The raw pointer can't tell whether the object still exists; the Ref tests false once it is
    // destroyed.
    const Ref<GameObject> alive(shown);
    // Just short of the 2 s of life: 99 steps of 0.02 s are 1.98 s.
    Step(99);
    EXPECT_TRUE(alive);
    Outlive();
    EXPECT_FALSE(alive);
    EXPECT_EQ(EffectPool::ShowEffect(nullptr, Prefab(), Vec3::Zero()), nullptr);  // an empty template, logged
}

}  // namespace
