/*
 * Runs the hand prompts and gesture panels in a bare engine world that is ticked by hand, and
 * reads the results back from the objects' transforms and active flags. The fixture wires one
 * hidden hand and four hidden panels into the component; a test then starts a prompt, advances it
 * with Frames and looks again. Frame counts stand for real seconds, 60 to a second unless a test
 * passes its own step. The held pointer is static input state shared by the tests, so it is
 * released both before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Input.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tutorial/GG_UI_Tutorial.h"

using engine::Vec3;
using Type = GG_UI_Tutorial::TutorialType;

namespace {

struct HandPromptTest : ::testing::Test {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    GG_UI_Tutorial* prompts = nullptr;
    engine::GameObject* hand = nullptr;

    // Hand and panels start inactive, so whatever a test later finds shown was opened by the
    // component.
    void SetUp() override {
        engine::Input::SetPointerHeld(false);
        engine::GameObject* layer = world->CreateObject("tutorial");
        hand = world->CreateObject("hand", &layer->GetTransform());
        hand->SetActive(false);
        // The component sits on the hand's parent, so hiding the hand leaves the component's own
        // object active and its prompt able to run on.
        prompts = layer->AddComponent<GG_UI_Tutorial>();
        prompts->hand = &hand->GetTransform();
        prompts->tutorial_Swipe = Panel("swipe");
        prompts->tutorial_Horizontal = Panel("horizontal");
        prompts->tutorial_Vertical = Panel("vertical");
        prompts->tutorial_TapAndHold = Panel("tap and hold");
    }
    void TearDown() override { engine::Input::SetPointerHeld(false); }

    engine::GameObject* Panel(const char* name) {
        engine::GameObject* panel = world->CreateObject(name);
        panel->SetActive(false);
        return panel;
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world->Tick(seconds);
    }
    bool HandShown() const { return hand->ActiveInHierarchy(); }
    int PanelsShown() const {
        int shown = 0;
        for (const auto& p : {prompts->tutorial_Swipe, prompts->tutorial_Horizontal, prompts->tutorial_Vertical,
                              prompts->tutorial_TapAndHold})
            shown += p->ActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST(HandPulse, IsATriangleWaveFromOneToOnePointThreeOverSixTenths) {
    // One pulse lasts 0.6 s and repeats: 0.75 is 0.15 into the second pulse, hence 1.15, and 12.3
    // is twenty whole pulses plus 0.3, which is the peak of 1.3.
    const struct {
        float t, scale;
    } cases[] = {{0.0f, 1.0f}, {0.15f, 1.15f}, {0.3f, 1.3f}, {0.45f, 1.15f}, {0.6f, 1.0f}, {0.75f, 1.15f}, {12.3f, 1.3f}};
    for (const auto& c : cases) EXPECT_NEAR(GG_UI_Tutorial::PulseScale(c.t), c.scale, 1e-4f) << "t = " << c.t;
}

TEST_F(HandPromptTest, TapHandPulsesOnRealTimeUntilTheFirstTouch) {
    prompts->HandTapTutorial({300, 200, 0}, {0, 0, -10});
    EXPECT_TRUE(prompts->IsHandTapTutorial());
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(engine::Approximately(hand->GetTransform().Position(), {300, 200, 0}));
    // The prompt was given a z angle of -10, which reads back as -10 + 360 = 350.
    EXPECT_NEAR(hand->GetTransform().LocalEulerAngles().z, 350.0f, 0.01f);

    Frames(3, 0.05);  // 0.15 real seconds in
    EXPECT_NEAR(hand->GetTransform().LocalScale().x, 1.15f, 1e-3f);
    Frames(3, 0.05);
    EXPECT_NEAR(hand->GetTransform().LocalScale().y, 1.3f, 1e-3f);
    // 120 frames are two seconds, more than three whole pulses.
    Frames(120);  // no touch: it keeps going
    EXPECT_TRUE(prompts->IsHandTapTutorial());
    EXPECT_TRUE(HandShown());

    engine::Input::SetPointerHeld(true);
    Frames(1);
    EXPECT_FALSE(HandShown());  // hidden in the frame of the touch
    Frames(1);
    EXPECT_FALSE(prompts->IsHandTapTutorial());  // and over in the next
}

TEST_F(HandPromptTest, ATouchHeldAtTheStartEndsThePromptInItsFirstFrame) {
    engine::Input::SetPointerHeld(true);
    prompts->HandTapTutorial({0, 0, 0}, {0, 0, 0});
    // No frame has run yet: the start itself already looks at the touch and hides the hand, while
    // the flag waits for the next tick.
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(prompts->IsHandTapTutorial());
    Frames(1);
    EXPECT_FALSE(prompts->IsHandTapTutorial());
}

TEST_F(HandPromptTest, StopKeepsTheFlagAndStopVariableClearsIt) {
    prompts->HandTapTutorial({0, 0, 0}, {0, 0, 0});
    prompts->HandTutorialStop();
    EXPECT_FALSE(HandShown());
    Frames(5);
    EXPECT_TRUE(prompts->IsHandTapTutorial());  // stopped, not ended: nothing clears it

    prompts->HandTapTutorial({0, 0, 0}, {0, 0, 0});  // a new prompt replaces the stopped one
    EXPECT_TRUE(HandShown());
    prompts->HandTutorialStopVariable();
    EXPECT_FALSE(prompts->IsHandTapTutorial());
    EXPECT_FALSE(HandShown());
}

TEST_F(HandPromptTest, DragCoversNinetyFivePixelsInNineFramesThenRestsAndStartsOver) {
    // No camera in this world: the points are taken as screen points.
    prompts->HandMoveTutorial({0, 0, 0}, {95, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(HandShown());
    EXPECT_FLOAT_EQ(hand->GetTransform().Position().x, 0.0f);
    // The hand moves 10 pixels a frame. After 8 frames it is at 80 with 15 to go, and the ninth
    // brings it to 90 with 5 to go, which counts as arrived; it never reaches 95.
    Frames(8);
    EXPECT_FLOAT_EQ(hand->GetTransform().Position().x, 80.0f);  // still more than 10 away
    Frames(1);
    EXPECT_FLOAT_EQ(hand->GetTransform().Position().x, 90.0f);  // within 10: it rests here
    Frames(20);
    EXPECT_FLOAT_EQ(hand->GetTransform().Position().x, 90.0f);
    // With the 20 frames before, 32 have passed since it arrived, about 0.53 s. The rest takes 30
    // of them, so the hand can be at most a step or so from the start.
    Frames(12);  // 0.5 s of rest are over: back at the start, on its way again
    EXPECT_LE(hand->GetTransform().Position().x, 10.0f);

    // A touch hides it at once; the hidden hand still finishes its way.
    engine::Input::SetPointerHeld(true);
    Frames(2);
    EXPECT_FALSE(HandShown());
    EXPECT_GT(hand->GetTransform().Position().x, 0.0f);
}

TEST_F(HandPromptTest, GesturePanelsOpenAndCloseAsAsked) {
    prompts->OpenTutorial(Type::Swipe);
    // The second argument picks how a panel closes: a float is a time in seconds, a bool says
    // whether a touch closes it.
    prompts->OpenTutorial(Type::TapAndHold, 2.0f);
    EXPECT_EQ(PanelsShown(), 2);
    Frames(100);  // 1.67 s
    EXPECT_EQ(PanelsShown(), 2);
    Frames(25);
    EXPECT_EQ(PanelsShown(), 0);  // every panel, not only its own

    prompts->OpenTutorial(Type::SwipeVertical, true);
    Frames(10);
    EXPECT_TRUE(prompts->tutorial_Vertical->ActiveSelf());
    engine::Input::SetPointerHeld(true);
    Frames(1);
    EXPECT_EQ(PanelsShown(), 0);

    // The pointer is still held from the step above, so staying open for ten frames shows that
    // false ignores touches.
    prompts->OpenTutorial(Type::SwipeHorizontal, false);  // stays until closed
    Frames(10);
    EXPECT_TRUE(prompts->tutorial_Horizontal->ActiveSelf());
    prompts->CloseAllTutorial();
    EXPECT_EQ(PanelsShown(), 0);
}

}  // namespace
