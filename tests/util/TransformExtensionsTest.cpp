/*
 * Checks the helpers that turn a node toward a target, set one axis of a position and clear a
 * node's children. The linear turn moves by a fixed angle per call, while the smooth one covers a
 * share of the remaining angle that depends on the frame time. Both are measured against the
 * rotation that looks from the node to the target, which the fixture works out anew at each call.
 */
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "util/TransformExtensions.h"

namespace {

using Munveth::TransformExtensions;

struct TurnFixture : ::testing::Test {
    engine::World world;
    engine::Transform& node = engine::GameObject::Create("Node")->GetTransform();
    engine::Transform& target = engine::GameObject::Create("Target")->GetTransform();
    // Move the target away from the node before calling this: a zero difference gives no direction
    // to look along.
    engine::Quat Goal() { return engine::Quat::LookRotation(target.Position() - node.Position()); }
};

TEST_F(TurnFixture, LinearTurnsTenDegreesPerCallAndLandsOnTheGoalOnTheNinth) {
    target.SetPosition({10, 0, 0});  // 90° to the right of the node's forward
    for (int call = 1; call <= 9; ++call) {
        TransformExtensions::SmoothLookAtLinear(node, target, 10);
        // After call 3, for example, 90 - 30 = 60 degrees are left.
        const float left = engine::PreciseAngle(node.Rotation(), Goal());
        EXPECT_NEAR(left, 90.0f - 10.0f * call, 1e-3f) << call;
    }
    EXPECT_EQ(engine::Angle(node.Rotation(), Goal()), 0.0f);
}

TEST_F(TurnFixture, LinearSnapsWhenAlreadyWithinTheThreshold) {
    target.SetPosition({0, 0, 10});
    node.SetRotation(engine::Quat::Euler(0, 0.05f, 0));
    // The node is 0.05 degrees off and the step is only 0.001, so a plain step would leave about
    // 0.049. Reaching the goal shows the snap.
    TransformExtensions::SmoothLookAtLinear(node, target, 0.001f);
    EXPECT_TRUE(engine::Approximately(node.Rotation(), Goal(), 1e-4f));
}

TEST_F(TurnFixture, SmoothBlendsByFrameTimeTimesSpeed) {
    target.SetPosition({10, 0, 0});
    world.Tick(0.25);  // the frame time SmoothLookAt reads
    TransformExtensions::SmoothLookAt(node, target, 2);  // t = 0.5
    // Half of the 90 degrees is covered, which leaves 45.
    EXPECT_NEAR(engine::PreciseAngle(node.Rotation(), Goal()), 45.0f, 0.5f);
    // 0.25 × 100 gives 25, which without the limit would carry the turn far past the goal.
    TransformExtensions::SmoothLookAt(node, target, 100);  // t clamped to 1
    EXPECT_TRUE(engine::Approximately(node.Rotation(), Goal(), 1e-3f));
}

TEST(TransformExtensions, SetOneAxisKeepsTheOthers) {
    engine::World world;
    engine::Transform& node = engine::GameObject::Create("Node")->GetTransform();
    node.SetPosition({1, 5, 3});
    TransformExtensions::SetYPos(node, 2);
    EXPECT_EQ(node.Position(), (engine::Vec3{1, 2, 3}));
    TransformExtensions::SetXPos(node, -1);
    TransformExtensions::SetZPos(node, 9);
    EXPECT_EQ(node.Position(), (engine::Vec3{-1, 2, 9}));
}

TEST(TransformExtensions, ClearAllChildrensLeavesNoChildWhenItReturns) {
    engine::World world;
    engine::Transform& node = engine::GameObject::Create("Node")->GetTransform();
    std::vector<engine::Ref<engine::GameObject>> children;
    for (int i = 0; i < 3; ++i) children.emplace_back(engine::GameObject::Create("Child", &node));
    TransformExtensions::ClearAllChildrens(node);
    // No tick has run yet: the children are already out of the count and out of the lookup by
    // name, unlike with Extensions::ClearAllChild, where they stay until the end of the frame.
    EXPECT_EQ(node.ChildCount(), 0u);
    EXPECT_EQ(world.FindObject("Child"), nullptr);
    world.Tick(1.0 / 60);
    for (const auto& c : children) EXPECT_FALSE(c);
}

}  // namespace
