/*
 * Plays a small teaching level and checks how the tutorial, its triggers, the hand prompt, the
 * opponent's list and the clock act on each other. SetVariable hands out the references and has to
 * be raised before the rest; StartGame then takes the taught kinds from the opponent. A player
 * entering a trigger on a wrong kind gets that trigger's kind returned to the opponent and a
 * prompt in slow motion, which ends on a touch, after three real seconds, at the level's end or
 * when the tutorial is switched off. Time scale, fixed step and held pointer are global, so tests
 * check that they return to normal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Input.h"
#include "platform/physics/BoxCollider.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "tutorial/GG_UI_Tutorial.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialTrigger.h"
#include "ui/UIManager.h"
#include "vehicles/RaceScene.h"

using engine::Vec3;
using Kinds = std::vector<VehicleType>;
constexpr VehicleType M = VehicleType::Motorcycle;
constexpr VehicleType Boat = VehicleType::SpeedBoat;
constexpr VehicleType Suv = VehicleType::SUV;

namespace {

/// A teaching level in miniature: a row of Motorcycle and SpeedBoat buttons, the hand prompts,
/// the opponent reading the level manager's list, and a tutorial with a trigger for the road
/// (Motorcycle) and one for the water (SpeedBoat).
struct TutorialTest : test::RaceScene {
    // Real seconds per tick; game time advances by this times the time scale, so slow motion
    // stretches game time but not the count of frames.
    static constexpr double kFrame = 1.0 / 60;
    GG_UI_Tutorial* prompts = nullptr;
    engine::GameObject* hand = nullptr;
    AIVehicleController* opponent = nullptr;
    Tutorial* tutorial = nullptr;
    Platform* road = nullptr;
    Platform* water = nullptr;
    TutorialTrigger* roadTrigger = nullptr;
    TutorialTrigger* waterTrigger = nullptr;
    Racer player;

    void SetUp() override {
        // The base fixture goes first, since the lines below already use its gm, world and level.
        RaceScene::SetUp();
        engine::Input::SetPointerHeld(false);
        gm->uIManager = gm->GetGameObject().AddComponent<UIManager>();

        engine::GameObject* row = world->CreateObject("row");
        auto* panel = row->AddComponent<ControlPanel>();
        // The two buttons stand at different x positions so that the hand's position tells which
        // one it points at.
        for (auto [kind, x] : {std::pair{M, 200.0f}, std::pair{Boat, 500.0f}}) {
            engine::GameObject* b = world->CreateObject("button", &row->GetTransform());
            b->GetTransform().SetPosition({x, 120.0f, 0.0f});
            auto* button = b->AddComponent<SelectButton>();
            button->vehicleType = kind;
            panel->selectButtons.emplace_back(button);
        }
        gm->uIManager->controlPanel = panel;

        engine::GameObject* layer = world->CreateObject("prompts");
        hand = world->CreateObject("hand", &layer->GetTransform());
        hand->SetActive(false);
        prompts = layer->AddComponent<GG_UI_Tutorial>();
        prompts->hand = &hand->GetTransform();
        gm->uIManager->tutorialPanel = prompts;

        engine::GameObject* ai = world->CreateObject("opponent");
        ai->SetActive(false);  // only its list is looked at here
        opponent = ai->AddComponent<AIVehicleController>();
        // The opponent gets the address of the level's list, not a copy, so what the tutorial
        // takes or returns through the opponent shows up in level->optimalTypes, where the tests
        // read it.
        opponent->SetOptimalTypes(&level->optimalTypes);

        // Each platform is fast for one kind and slow for the other: 20 against 3 on the road, 22
        // against 4 on the water.
        road = AddPlatform("road", PlatfromType::Road, M, test::Rows({{M, 20.0f}, {Boat, 3.0f}}), 100.0f, 200.0f);
        water = AddPlatform("water", PlatfromType::Road, Boat, test::Rows({{M, 4.0f}, {Boat, 22.0f}}), 200.0f, 300.0f);
        engine::GameObject* root = world->CreateObject("Tutorial");
        tutorial = root->AddComponent<Tutorial>();
        tutorial->enemy = opponent;
        // Triggers are created as children of the tutorial's object; one outside it opens no
        // prompt.
        roadTrigger = AddTrigger(*root, road, M);
        waterTrigger = AddTrigger(*root, water, Boat);

        player = AddPlayer("player", {-50.0f, 0.5f, 0.0f}, {M, Boat});
    }
    void TearDown() override {
        engine::Input::SetPointerHeld(false);
        RaceScene::TearDown();
    }

    // Two kinds matter to a trigger: `withheld` is the one taken from the opponent and given back,
    // while the platform's optimalType decides which button the hand points at.
    TutorialTrigger* AddTrigger(engine::GameObject& root, Platform* platform, VehicleType withheld) {
        engine::GameObject* o = world->CreateObject("trigger", &root.GetTransform());
        o->SetLayer(test::kTriggerLayer);
        o->AddComponent<engine::BoxCollider>(Vec3{4, 6, 2}, Vec3::Zero(), true);
        auto* trigger = o->AddComponent<TutorialTrigger>();
        trigger->platform = platform;
        trigger->vehicleType = withheld;
        return trigger;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick(kFrame);
    }
    /// The player's racer reaching `trigger` on `kind`.
    void Enter(TutorialTrigger& trigger, VehicleType kind) {
        // The kind is set directly and the callback called by hand, so the player stays parked at
        // z = -50 and no physics step is needed for an entry.
        player.system->currentVehicleType = kind;
        trigger.OnTriggerEnter(*player.root->GetComponent<engine::BoxCollider>());
    }
    float Scale() const { return engine::Time::TimeScale(); }
    float Step() const { return engine::Time::FixedStep(); }
};

TEST_F(TutorialTest, TheOpponentLosesEachTaughtKindOnceAtTheStartAndGetsItBackPerPrompt) {
    // Each of the two triggers removes one entry, so of the two Motorcycles one remains, as does
    // the SUV that nobody teaches.
    level->optimalTypes = {M, Boat, M, Suv};
    EventManager::SetVariable.Raise(gm);
    EventManager::StartGame.Raise();
    EXPECT_EQ(level->optimalTypes, (Kinds{M, Suv}));  // one Motorcycle, one SpeedBoat

    // The kind given back is the trigger's own and goes to the end of the list, so the order of
    // the entries sets the order of the list.
    Enter(*waterTrigger, M);
    EXPECT_EQ(level->optimalTypes, (Kinds{M, Suv, Boat}));
    Enter(*roadTrigger, Boat);
    EXPECT_EQ(level->optimalTypes, (Kinds{M, Suv, Boat, M}));
}

TEST_F(TutorialTest, AKindMissingFromTheListIsSkippedAndNoOpponentWithholdsNothing) {
    level->optimalTypes = {Suv};
    EventManager::SetVariable.Raise(gm);
    EventManager::StartGame.Raise();
    EXPECT_EQ(level->optimalTypes, (Kinds{Suv}));

    // The start is raised again with a full list: without an opponent nothing is taken out, and
    // the wrong entry that follows adds nothing either.
    tutorial->enemy = nullptr;
    level->optimalTypes = {M, Boat};
    EventManager::StartGame.Raise();
    Enter(*waterTrigger, M);
    EXPECT_EQ(level->optimalTypes, (Kinds{M, Boat}));
}

TEST_F(TutorialTest, OnTheRightKindNothingHappens) {
    level->optimalTypes = {M, Boat};
    EventManager::SetVariable.Raise(gm);
    EventManager::StartGame.Raise();
    Enter(*waterTrigger, Boat);
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(tutorial->PromptRunning());
    EXPECT_TRUE(level->optimalTypes.empty());  // both kinds still withheld: nothing was given back
}

TEST_F(TutorialTest, AWrongKindSlowsTheNextFrameAndATouchBringsFullSpeedBack) {
    EventManager::SetVariable.Raise(gm);
    Enter(*waterTrigger, M);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);  // from the next frame on
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), Tutorial::kSlowTimeScale);
    // The fixed step shrinks along with the time scale, 0.02 x 0.2 = 0.004, so the number of
    // physics steps per real second stays the same.
    EXPECT_FLOAT_EQ(Step(), 0.004f);
    ASSERT_TRUE(hand->ActiveSelf());
    EXPECT_TRUE(engine::Approximately(hand->GetTransform().Position(), {500, 120, 0}));  // the SpeedBoat button

    Frames(30);
    EXPECT_FLOAT_EQ(Scale(), Tutorial::kSlowTimeScale);
    engine::Input::SetPointerHeld(true);
    Frames(1);
    EXPECT_FALSE(hand->ActiveSelf());  // at once
    // The hand goes in the frame of the touch, but the prompt needs a few frames more to notice
    // and restore the speed.
    Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Step(), 0.02f);
    EXPECT_FALSE(tutorial->PromptRunning());
}

TEST_F(TutorialTest, UntouchedThePromptEndsAfterThreeRealSecondsAndSixTenthsOfGameTime) {
    EventManager::SetVariable.Raise(gm);
    Enter(*roadTrigger, Boat);
    Frames(1);
    const float start = Now();
    // The frame that started the slow motion is counted too. The limit of 600 frames, ten seconds,
    // turns a prompt that never ends into a failure instead of an endless loop.
    int frames = 1;
    while (Scale() != 1.0f && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 3.0, 0.05);
    // Three real seconds at a fifth of the speed are 3 x 0.2 = 0.6 s of game time.
    EXPECT_NEAR(Now() - start, 0.6f, 0.02f);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FLOAT_EQ(Step(), 0.02f);
}

TEST_F(TutorialTest, TheLevelEndingDuringAPromptStopsItWithinAFrameOrTwo) {
    EventManager::SetVariable.Raise(gm);
    Enter(*waterTrigger, M);
    Frames(10);
    ASSERT_FLOAT_EQ(Scale(), Tutorial::kSlowTimeScale);
    EventManager::Ads_GamePause.Raise();
    // The event hides the hand and clears its flag within the call, before any tick; only the
    // speed takes up to two frames.
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(prompts->IsHandTapTutorial());
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(TutorialTest, ReEnteringOnAWrongKindPromptsAgain) {
    EventManager::SetVariable.Raise(gm);
    for (int entry = 0; entry < 2; ++entry) {
        Enter(*waterTrigger, M);
        Frames(1);
        EXPECT_FLOAT_EQ(Scale(), Tutorial::kSlowTimeScale) << "entry " << entry;
        EXPECT_TRUE(hand->ActiveSelf()) << "entry " << entry;
        engine::Input::SetPointerHeld(true);
        Frames(3);
        // The pointer must be released before the next entry, because a touch held at the start
        // would end the new prompt in its first frames.
        engine::Input::SetPointerHeld(false);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "entry " << entry;
    }
}

TEST_F(TutorialTest, WithoutAButtonOrSlowMotionThePromptStillEndsAfterThreeSeconds) {
    EventManager::SetVariable.Raise(gm);
    water->optimalType = Suv;  // no button of the row
    waterTrigger->slowMotion = false;
    Enter(*waterTrigger, M);
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_TRUE(tutorial->PromptRunning());
    // With the two frames above this makes 187, about 3.1 s, just past the limit of three. No hand
    // was shown, so the prompt's own time limit has to end it.
    Frames(185);
    EXPECT_FALSE(tutorial->PromptRunning());

    Enter(*waterTrigger, M);  // the level's end cuts a prompt without a hand short as well
    Frames(2);
    // Only two frames have passed since the entry, far from three seconds, so the end can only
    // come from this event.
    EventManager::Ads_GamePause.Raise();
    Frames(2);
    EXPECT_FALSE(tutorial->PromptRunning());
}

TEST_F(TutorialTest, OnlyThePlayerUnderATutorialOpensAPrompt) {
    EventManager::SetVariable.Raise(gm);
    Racer other = AddRacer("bystander", {50.0f, 0.5f, 0.0f}, {M});  // a racer without the player's controller
    other.system->currentVehicleType = M;
    waterTrigger->OnTriggerEnter(*other.root->GetComponent<engine::BoxCollider>());
    engine::GameObject* loose = world->CreateObject("loose trigger");
    auto* orphan = loose->AddComponent<TutorialTrigger>();
    // The orphan knows the water platform and is entered on a wrong kind, so all it lacks is a
    // tutorial above it.
    orphan->platform = water;
    Enter(*orphan, M);
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(tutorial->PromptRunning());
}

TEST_F(TutorialTest, ATutorialRemovedMidPromptLeavesTheGameAtFullSpeed) {
    EventManager::SetVariable.Raise(gm);
    Enter(*waterTrigger, M);
    Frames(2);
    ASSERT_FLOAT_EQ(Scale(), Tutorial::kSlowTimeScale);
    // Speed and step must return within this call: an inactive tutorial runs no more frames in
    // which it could restore them.
    tutorial->GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Step(), 0.02f);
}

}  // namespace
