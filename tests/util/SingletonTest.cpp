/*
 * Checks a component meant to exist once per world: Instance returns the one found in the scene or
 * creates an object to carry it, and a second component removes the object it sits on. Each test
 * brings its own world, since the instance lives and dies with it.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "util/Singleton.h"

namespace Velmoran::Sample {
class Counter : public Singleton<Counter> {};
}  // namespace Velmoran::Sample

namespace {

using Velmoran::Sample::Counter;

TEST(Singleton, InstanceCreatesOneObjectNamedAfterTheFullTypeAndReturnsItAfterwards) {
    engine::World world;
    Counter* first = Counter::Instance();
    ASSERT_NE(first, nullptr);
    // The name is the full type name with dots in place of the C++ double colons.
    EXPECT_EQ(first->GetGameObject().Name(), "Velmoran.Sample.Counter");
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(world.FindAll<Counter>().size(), 1u);
}

TEST(Singleton, InstanceFindsOneAlreadyInTheScene) {
    engine::World world;
    Counter* placed = engine::GameObject::Create("Placed")->AddComponent<Counter>();
    EXPECT_EQ(Counter::Instance(), placed);
}

TEST(Singleton, ASecondOneDestroysItsOwnObjectAtTheEndOfTheFrame) {
    engine::World world;
    Counter* first = Counter::Instance();
    engine::GameObject* second = engine::GameObject::Create("Second");
    second->AddComponent<Counter>();
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<engine::GameObject> secondRef(second);
    EXPECT_TRUE(secondRef);
    world.Tick(1.0 / 60);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Counter::Instance(), first);
}

TEST(Singleton, AnInstanceGoneWithItsWorldIsReplacedByANewOne) {
    {
        // This world ends with the block and takes its instance along; a pointer remembered from
        // it must not be handed out in the next world.
        engine::World world;
        Counter::Instance();
    }
    engine::World next;
    Counter* fresh = Counter::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(&fresh->GetWorld(), &next);
}

}  // namespace
