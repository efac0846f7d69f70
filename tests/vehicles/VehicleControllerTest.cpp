/*
 * Checks how the player's controller turns game events into changes of its vehicle system: level
 * start, choice of kind, speed multiplier, win, loss, continue and perfects. The fixture's tests
 * call Build first, because it makes the racer and hands out the references that later events rely
 * on. They then raise events as the game does and read back the state, speed, platform and models.
 * The last test stands apart and compares the controller lookup with a full walk of the world.
 */
#include <gtest/gtest.h>

#include "vehicles/RaceScene.h"
#include "vehicles/VehicleKindStates.h"
#include "vehicles/VehicleRaceStates.h"

using namespace engine;
using test::Rows;

namespace {

struct VehicleControllerTest : test::RaceScene {
    Platform* start = nullptr;
    Platform* water = nullptr;
    Racer player;

    // Lays two platforms that meet at z 10 and puts the player at x 2. Each platform is fast for
    // one kind and slow for the other (20 against 5, then 22 against 6), so a wrong kind or
    // platform shows in the speed. HandOut comes last because it passes on the game manager, whose
    // player is set by AddPlayer.
    void Build() {
        Ground(-50.0f, 2000.0f);
        start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle,
                            Rows({{VehicleType::Motorcycle, 20.0f}, {VehicleType::SpeedBoat, 5.0f}}), -10.0f, 10.0f);
        water = AddPlatform("water", PlatfromType::Road, VehicleType::SpeedBoat,
                            Rows({{VehicleType::Motorcycle, 6.0f}, {VehicleType::SpeedBoat, 22.0f}}), 10.0f, 60.0f);
        player = AddPlayer("player", {2.0f, 0.5f, 0.0f}, {VehicleType::Motorcycle, VehicleType::SpeedBoat});
        HandOut({VehicleType::Motorcycle, VehicleType::SpeedBoat});
    }
    VehicleSystem& System() { return *player.system; }
};

TEST_F(VehicleControllerTest, LevelStartPutsTheRacerOnThePlatformBeforeSwitchingToTheStartKind) {
    Build();
    test::EventLog log;
    StartLevel(VehicleType::Motorcycle, start);
    // Both events follow from the one VehicleStart. The platform has to come first, because the
    // speed row for the new kind is looked up on the current platform.
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"SetPlatform(start)", "Change(Motorcycle)"}));
    EXPECT_EQ(System().currentPlatform, start);
    EXPECT_EQ(System().currentVehicleType, VehicleType::Motorcycle);
    EXPECT_EQ(System().currentPlatformData, start->GetPlatformData(VehicleType::Motorcycle));
    // The start kind is set through the same event as a player's choice, so it ticks too and the
    // counts in later tests begin at 1.
    EXPECT_EQ(HapticTicks(), 1u);
}

TEST_F(VehicleControllerTest, EveryChoiceTicksAndARepeatedKindChangesNothingElse) {
    Build();
    StartLevel(VehicleType::Motorcycle, start);
    State* riding = System().currentState.get();
    EventManager::VehicleChange.Raise(VehicleType::Motorcycle);
    EXPECT_EQ(HapticTicks(), 2u);
    // The same state object is still in place: a repeated kind does not restart the ride.
    EXPECT_EQ(System().currentState.get(), riding);
    EventManager::VehicleChange.Raise(VehicleType::SpeedBoat);
    EXPECT_EQ(HapticTicks(), 3u);
    EXPECT_EQ(System().currentVehicleType, VehicleType::SpeedBoat);
    const auto presets = services->recorder->CallsOf("haptics", "PlayPreset");
    EXPECT_EQ(presets.back()->ArgText("preset"), "soft_impact");
}

TEST_F(VehicleControllerTest, SpeedMultipliersAreLimitedToZeroToTwo) {
    Build();
    // 2.5 is cut to 2 and -1 is raised to 0, while the two limits themselves and a value between
    // them pass unchanged.
    for (auto [raised, kept] : {std::pair{2.5f, 2.0f}, {-1.0f, 0.0f}, {1.3f, 1.3f}, {0.0f, 0.0f}, {2.0f, 2.0f}}) {
        EventManager::VehicleSetSpeedMultiple.Raise(raised);
        EXPECT_EQ(System().speedMultiple, kept) << raised;
    }
}

TEST_F(VehicleControllerTest, AWinWithoutABonusBrakesAndWithOneRollsOnUntilTheRunEnds) {
    Build();
    StartLevel(VehicleType::Motorcycle, start);
    EventManager::VehicleStartRace.Raise();
    // A multiplier of exactly 1 counts as no bonus, so the win goes straight to braking.
    System().speedMultiple = 1.0f;
    EventManager::LevelManagerWin.Raise();
    ASSERT_NE(dynamic_cast<Vehicle_Stop*>(System().currentState.get()), nullptr);
    EXPECT_EQ(System().brakePower, 3.0f);

    // With a bonus: the scripted roll at 10 × 1.1.
    System().SetVehicle(VehicleType::SpeedBoat);
    System().speedMultiple = 1.1f;
    // A known starting speed makes the result of the single step below predictable.
    System().currentSpeed = 5.0f;
    EventManager::LevelManagerWin.Raise();
    ASSERT_NE(dynamic_cast<Vehicle_SetMove*>(System().currentState.get()), nullptr);
    // The win writes into the platform's own row, replacing the 5 set in Build, so later readers
    // of that row see 10 as well.
    EXPECT_EQ(start->GetPlatformData(VehicleType::SpeedBoat)->speed, 10.0f);
    Step();
    // One step closes 0.02 of the gap: 5 + 6 × 0.02 = 5.12.
    EXPECT_NEAR(System().currentSpeed, 5.0f + (11.0f - 5.0f) * 0.02f, 1e-4f);  // toward 10 × 1.1
    EventManager::PerfectManagerPerfectlyDone.Raise();
    ASSERT_NE(dynamic_cast<Vehicle_Stop*>(System().currentState.get()), nullptr);
    EXPECT_EQ(System().brakePower, 3.0f);
    // The end of the run also clears the bonus, so 1.1 does not carry over.
    EXPECT_EQ(System().speedMultiple, 1.0f);
}

TEST_F(VehicleControllerTest, ALossBrakesGently) {
    Build();
    StartLevel(VehicleType::Motorcycle, start);
    EventManager::LevelManagerLose.Raise();
    ASSERT_NE(dynamic_cast<Vehicle_Stop*>(System().currentState.get()), nullptr);
    // A third of the braking power used after a win.
    EXPECT_EQ(System().brakePower, 1.0f);
}

TEST_F(VehicleControllerTest, AContinueStandsTheRacerTwoAboveItsPlatformInThePlatformsKind) {
    Build();
    StartLevel(VehicleType::Motorcycle, start);
    EventManager::VehicleStartRace.Raise();
    EventManager::VehicleSetPlatform.Raise(water);
    Step(100);
    EventManager::LevelManagerLose.Raise();
    Step(20);
    // With these three off and the multiplier at 0 the racer could not drive on, so the continue
    // has to restore each of them and not only the position.
    System().SetVehcileState(false, false, false);  // as a flip ramp might have left it
    System().speedMultiple = 0.0f;

    EventManager::ContinuousGame.Raise();
    const Vec3 p = player.Position();
    // x stays at the racer's own 2 although the platform's middle is at x 0. The height is 0 + 2,
    // and z is the platform's middle, (10 + 60) / 2 = 35.
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, water->GetTransform().Position().y + 2.0f);
    EXPECT_FLOAT_EQ(p.z, water->GetTransform().Position().z);
    // The racer was still a Motorcycle when it lost; the new kind is the optimal type of the water
    // platform.
    EXPECT_EQ(System().currentVehicleType, VehicleType::SpeedBoat);
    EXPECT_NE(dynamic_cast<Vehicle_SpeedBoat*>(System().currentState.get()), nullptr);
    EXPECT_EQ(System().currentSpeed, 0.0f);
    EXPECT_EQ(System().speedMultiple, 1.0f);
    EXPECT_TRUE(System().GetStabilizer() && System().GetVelocityCalculate() && System().GetSpeedCalculate());
    EXPECT_FALSE(System().GetVehicleObject(VehicleType::Motorcycle)->mesh->GetGameObject().ActiveSelf());
    EXPECT_TRUE(System().GetVehicleObject(VehicleType::SpeedBoat)->mesh->GetGameObject().ActiveSelf());
    Step();
    // From a standstill, one step toward the water row's 22 at multiplier 1 gives 0.44.
    EXPECT_NEAR(System().currentSpeed, 22.0f * 0.02f, 1e-4f);
}

TEST_F(VehicleControllerTest, AContinueInTheKindItHadStillShowsItsModel) {
    Build();
    StartLevel(VehicleType::Motorcycle, start);
    EventManager::VehicleSetPlatform.Raise(water);
    EventManager::VehicleChange.Raise(VehicleType::SpeedBoat);
    EventManager::LevelManagerLose.Raise();
    EventManager::ContinuousGame.Raise();
    // The kind is the same before and after. Since a repeated choice is ignored, the continue
    // cannot rely on a change of kind to start the updates again and show the model.
    EXPECT_EQ(System().currentVehicleType, VehicleType::SpeedBoat);
    EXPECT_TRUE(System().runFixedUpdate);
    EXPECT_TRUE(System().GetVehicleObject(VehicleType::SpeedBoat)->mesh->GetGameObject().ActiveSelf());
}

TEST_F(VehicleControllerTest, PerfectsShowTheBoosterAndDisablingStopsListening) {
    Build();
    GameObject* fx = world->CreateObject("booster", &player.root->GetTransform());
    fx->SetActive(false);
    System().boosterFX = fx;
    EventManager::PerfectManagerAdd.Raise();
    EXPECT_TRUE(fx->ActiveSelf());

    // Disabling has to take the handlers off the events: the 1.7 is not applied, and no listener
    // is left on VehicleChange. An EventLog in this test would break the count, because it listens
    // to that event too.
    player.root->GetComponent<VehicleController>()->SetEnabled(false);
    EventManager::VehicleSetSpeedMultiple.Raise(1.7f);
    EXPECT_EQ(System().speedMultiple, 1.0f);
    EXPECT_EQ(EventManager::VehicleChange.Count(), 0u);
}

TEST(VehicleControllerLookup, FindsWhatAWalkOfTheWorldFinds) {
    // Compared with the world's own walk over its objects at every turn: none, inactive,
    // disabled, two in one world (the earlier object wins), another world's, destroyed.
    World world;
    World other;
    // Both worlds are compared at each turn, so a controller that leaks from one into the other is
    // noticed.
    auto same = [&](const char* when) {
        EXPECT_EQ(VehicleController::FindIn(world), world.FindFirst<VehicleController>()) << when;
        EXPECT_EQ(VehicleController::FindIn(other), other.FindFirst<VehicleController>()) << when;
    };
    same("empty");
    GameObject* front = world.CreateObject("front");
    GameObject* parent = world.CreateObject("parent");
    // As a child of parent, this object becomes inactive along with it, without being switched off
    // itself.
    GameObject* back = world.CreateObject("back", &parent->GetTransform());
    auto* elsewhere = other.CreateObject("elsewhere")->AddComponent<VehicleController>();
    same("only another world's");
    // The component on the later object is added first, so the order of components and the order
    // of objects disagree and the lookup has to follow the objects.
    auto* later = back->AddComponent<VehicleController>();
    same("one");
    auto* earlier = front->AddComponent<VehicleController>();
    EXPECT_EQ(VehicleController::FindIn(world), earlier) << "the object made first wins, not the component";
    same("two");
    front->SetActive(false);
    // An inactive object is passed over, unlike a disabled component, which is still found further
    // down.
    EXPECT_EQ(VehicleController::FindIn(world), later);
    front->SetActive(true);
    parent->SetActive(false);
    same("the later one's parent inactive");
    parent->SetActive(true);
    earlier->SetEnabled(false);
    EXPECT_EQ(VehicleController::FindIn(world), earlier) << "a disabled one still counts";
    back->AddComponent<VehicleController>();
    same("two on one object");
    // Destruction waits for the tick. Until then the lookup has to agree with the walk and must
    // not drop the controller early.
    world.Destroy(front);
    same("destroyed, until the end of the frame");
    world.Tick(0.02f);
    // Two controllers now sit on the back object, and the one added first is returned.
    EXPECT_EQ(VehicleController::FindIn(world), later);
    same("destroyed");
    EXPECT_EQ(VehicleController::FindIn(other), elsewhere);
}

}  // namespace
