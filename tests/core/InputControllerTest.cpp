/*
 * Exercises the input gate that screens share through InputController::Instance: closing it,
 * reopening it after a delay, and keeping it across scene loads. Time moves only when a test ticks
 * the world, in frames of 1/64 s, so the frame in which the gate opens can be worked out exactly.
 * Tap() plays the part of a screen action, asking the gate first and closing it only when the tap
 * is accepted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/InputController.h"
#include "platform/runtime/World.h"

namespace {

// A power of two is exact in binary, so adding up frames brings no rounding drift into the
// comparison with the delay.
constexpr double kFrame = 1.0 / 64;
constexpr float kGate = 0.7f;

struct InputGate : ::testing::Test {
    engine::World world;
    InputController* gate = engine::GameObject::Create("Input")->AddComponent<InputController>();

    // A screen action as its users write it: proceed only through an open gate, closing it behind.
    bool Tap() {
        // A refused tap returns before touching the gate, so it can't push the reopening further
        // away.
        if (!InputController::Instance->IsInputAvailable()) return false;
        InputController::Instance->EnableInputAfterDelay(kGate);
        return true;
    }
    void RunSeconds(double seconds) {
        // Rounds to the nearest whole frame: 0.3 s is 19.2 frames and runs 19, while 0.125 s is
        // exactly 8.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Tick(kFrame);
    }
};

TEST_F(InputGate, TheFirstInstanceHoldsTheSlotUntilItIsGone) {
    EXPECT_EQ(InputController::Instance, gate);
    EXPECT_TRUE(gate->IsInputAvailable());
    auto* second = engine::GameObject::Create("Input2")->AddComponent<InputController>();
    EXPECT_EQ(InputController::Instance, gate);
    engine::Destroy(&gate->GetGameObject());
    // The slot is read after a frame has run. The second controller still exists then, but it does
    // not inherit the slot.
    world.Tick(kFrame);
    EXPECT_EQ(InputController::Instance, nullptr) << "a destroyed gate leaves no dangling slot";
    (void)second;
}

TEST_F(InputGate, ATapWithinTheGateTimeIsDroppedAndOneAfterItWorks) {
    std::vector<bool> accepted;
    accepted.push_back(Tap());
    RunSeconds(0.3);
    accepted.push_back(Tap());
    RunSeconds(0.3);
    accepted.push_back(Tap());  // 0.6 s: still closed by the first tap, not restarted by the dropped ones
    RunSeconds(0.125);
    // In whole frames this is 19 + 19 + 8 = 46, or 0.71875 s, just past the 0.7 s gate.
    accepted.push_back(Tap());  // 0.725 s
    EXPECT_EQ(accepted, (std::vector<bool>{true, false, false, true}));
}

TEST_F(InputGate, TheGateReopensInTheFirstFrameAtOrPastTheDelay) {
    gate->EnableInputAfterDelay(kGate);
    int firstOpenFrame = 0;
    for (int frame = 1; frame <= 60 && !firstOpenFrame; ++frame) {
        world.Tick(kFrame);
        if (gate->IsInputAvailable()) firstOpenFrame = frame;
    }
    EXPECT_EQ(firstOpenFrame, 45);  // 44/64 s = 0.6875 s is short of 0.7 s, 45/64 s is past it
}

TEST_F(InputGate, FrozenGameTimeKeepsTheGateClosed) {
    gate->EnableInputAfterDelay(kGate);
    world.GetTime().timeScale = 0.0f;
    // 128 frames pass with a time scale of zero and none of them counts towards the delay. The 48
    // frames run afterwards at normal scale are enough, since 45 suffice.
    RunSeconds(2.0);
    EXPECT_FALSE(gate->IsInputAvailable());
    world.GetTime().timeScale = 1.0f;
    RunSeconds(0.75);
    EXPECT_TRUE(gate->IsInputAvailable());
}

TEST_F(InputGate, DisableAndEnableActAtOnce) {
    gate->DisableInput();
    EXPECT_FALSE(gate->IsInputAvailable());
    RunSeconds(1.0);
    EXPECT_FALSE(gate->IsInputAvailable()) << "no delay was asked for";
    gate->EnableInput();
    EXPECT_TRUE(gate->IsInputAvailable());
}

TEST(InputGateAcrossScenes, TheGateAndItsPendingReopeningSurviveASceneLoad) {
    engine::World world;
    world.RegisterScene("First", 0, [] { engine::GameObject::Create("Input")->AddComponent<InputController>(); });
    world.RegisterScene("Second", 1, [] { engine::GameObject::Create("Scenery"); });
    world.LoadScene(0);
    world.Tick(kFrame);
    InputController* gate = InputController::Instance;
    ASSERT_NE(gate, nullptr);
    gate->EnableInputAfterDelay(kGate);

    world.LoadScene("Second");
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), "Second");
    EXPECT_EQ(InputController::Instance, gate);
    EXPECT_EQ(world.FindFirst<InputController>(), gate);
    EXPECT_FALSE(gate->IsInputAvailable());
    // With the frame spent on the scene change these make 46, one more than the delay needs, so a
    // reopening lost in the load would show here.
    for (int i = 0; i < 45; ++i) world.Tick(kFrame);
    EXPECT_TRUE(gate->IsInputAvailable());
}

}  // namespace
