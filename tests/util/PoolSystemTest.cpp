/*
 * Checks the life cycle of pooled objects: a spawn takes a free object if there is one and
 * otherwise builds one from the template, the object switches itself off after two seconds, and
 * the pool then puts it on its free list. The fixture's world is advanced by hand, frame by frame.
 * The templates count how often they are built, which tells a reuse from a new object.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "platform/scene/Prefab.h"
#include "util/PoolEvent.h"
#include "util/PoolObject.h"
#include "util/PoolSystem.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// 1/64 has an exact binary form, so 128 frames add up to exactly 2 s and the frame of the return
// can be tested without a tolerance.
constexpr double kFrame = 1.0 / 64;
constexpr int kLifeFrames = 128;  // 2 s of game time

struct Pool : ::testing::Test {
    // Must stay the first member: the initialisers below create objects in it, and members are
    // built from top to bottom.
    engine::World world;
    PoolSystem* pool = GameObject::Create("Pool")->AddComponent<PoolSystem>();
    engine::Transform* effects = &GameObject::Create("Effects")->GetTransform();
    engine::Transform* elsewhere = &GameObject::Create("Elsewhere")->GetTransform();
    int sparksMade = 0, smokesMade = 0;
    // The callback runs when an object is built from the template, not when one is reused.
    engine::Prefab spark{"Spark", [this](GameObject&) { ++sparksMade; }};
    engine::Prefab smoke{"Smoke", [this](GameObject&) { ++smokesMade; }};

    GameObject* SpawnSpark(Vec3 pos = {}, Quat rot = Quat::Identity()) { return pool->Spawn(spark, pos, rot, effects); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
};

TEST_F(Pool, AFirstSpawnMakesAnObjectThatReturnsItselfTwoSecondsLater) {
    const Quat rot = Quat::Euler(0, 90, 0);
    GameObject* fx = SpawnSpark({1, 2, 3}, rot);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(sparksMade, 1);
    EXPECT_NE(fx->GetComponent<PoolObject>(), nullptr);
    EXPECT_EQ(fx->GetTransform().Parent(), effects);
    EXPECT_TRUE(engine::Approximately(fx->GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(engine::Approximately(fx->GetTransform().Rotation(), rot));

    // 127 frames are 1.984375 s, just short of the life time; the single frame further down
    // completes it.
    Run(kLifeFrames - 1);
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_TRUE(pool->objectPool.empty()) << "a live object is not free";
    Run(1);
    EXPECT_FALSE(fx->ActiveSelf());
    ASSERT_EQ(pool->objectPool.size(), 1u);
    EXPECT_EQ(pool->objectPool[0].Get(), fx);
}

TEST_F(Pool, ASecondSpawnWhileTheFirstLivesMakesAnother) {
    GameObject* first = SpawnSpark();
    Run(64);
    GameObject* second = SpawnSpark();
    EXPECT_NE(first, second);
    EXPECT_EQ(sparksMade, 2);
    // The first object is now 128 frames old and the second 64, so only the first has come back.
    Run(64);
    EXPECT_EQ(pool->objectPool.size(), 1u) << "the first is back, the second still lives";
    Run(64);
    EXPECT_EQ(pool->objectPool.size(), 2u);
}

TEST_F(Pool, ASpawnAfterTheReturnReusesTheObjectAtTheNewPlacementUnderItsOldParent) {
    GameObject* fx = SpawnSpark({1, 0, 0});
    Run(kLifeFrames);
    const Quat rot = Quat::Euler(30, 0, 0);
    GameObject* again = pool->Spawn(spark, {0, 5, 9}, rot, elsewhere);
    EXPECT_EQ(again, fx);
    EXPECT_EQ(sparksMade, 1);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_TRUE(pool->objectPool.empty());
    EXPECT_EQ(again->GetTransform().Parent(), effects) << "the parent is not consulted on reuse";
    EXPECT_TRUE(engine::Approximately(again->GetTransform().Position(), {0, 5, 9}));
    EXPECT_TRUE(engine::Approximately(again->GetTransform().Rotation(), rot));
    Run(kLifeFrames);
    EXPECT_FALSE(again->ActiveSelf()) << "the life timer starts again on reuse";
    EXPECT_EQ(pool->objectPool.size(), 1u);
}

TEST_F(Pool, AnotherTemplateTakesTheFreeObjectOfTheFirst) {
    GameObject* fx = SpawnSpark();
    Run(kLifeFrames);
    // The free list is not sorted by template: a request for smoke gets the old spark object, name
    // included, and nothing new is built.
    GameObject* got = pool->Spawn(smoke, {}, Quat::Identity(), effects);
    EXPECT_EQ(got, fx);
    EXPECT_EQ(got->Name(), "Spark");
    EXPECT_EQ(smokesMade, 0);
}

TEST_F(Pool, ADisabledPoolMissesReturnsAndTheObjectIsOnlySwitchedOff) {
    GameObject* fx = SpawnSpark();
    // The life timer runs on without the pool, but nobody takes the object back. Enabling the pool
    // later does not recover it, so the next spawn has to build a second one.
    pool->SetEnabled(false);
    Run(kLifeFrames);
    EXPECT_FALSE(fx->ActiveSelf());
    pool->SetEnabled(true);
    EXPECT_TRUE(pool->objectPool.empty());
    EXPECT_NE(SpawnSpark(), fx);
    EXPECT_EQ(sparksMade, 2);
}

TEST_F(Pool, AFreeObjectDestroyedElsewhereIsSkipped) {
    GameObject* gone = SpawnSpark();
    GameObject* kept = SpawnSpark();
    Run(kLifeFrames);
    ASSERT_EQ(pool->objectPool.size(), 2u);
    // The free list still has an entry for this object after it is gone, and the entry comes
    // before the one for the kept object, so a spawn must pass over it.
    engine::Destroy(gone);
    Run(1);
    EXPECT_EQ(SpawnSpark(), kept);
    EXPECT_EQ(sparksMade, 2);
}

TEST_F(Pool, DeactivatingALiveObjectCutsItsLifeWithoutAReturn) {
    GameObject* fx = SpawnSpark();
    Run(10);
    // Switching the object off early also ends its timer, so even a full life time later nothing
    // reaches the free list.
    fx->SetActive(false);
    Run(kLifeFrames);
    EXPECT_TRUE(pool->objectPool.empty());
}

}  // namespace
