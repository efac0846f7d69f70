/*
 * Checks what a racer does besides plain driving: braking, the scripted move, the nose-down tilt,
 * the booster effect and the upward push. Build leaves the racer on the start platform, riding the
 * motorcycle with the race started, and each test goes on from there. The state tests look at the
 * ticks and flags a state turns on or off, then use Step to follow the speed or rotation. A state
 * is left through SetVehicle, which brings back a kind state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Tweens.h"
#include "vehicles/RaceScene.h"
#include "vehicles/VehicleKindStates.h"
#include "vehicles/VehicleRaceStates.h"

using namespace engine;
using test::Rows;

namespace {

struct VehicleRaceStatesTest : test::RaceScene {
    Platform* start = nullptr;
    Racer racer;

    void Build() {
        Ground(-50.0f, 2000.0f);
        start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle,
                            Rows({{VehicleType::Motorcycle, 20.0f}, {VehicleType::SUV, 8.0f}}), -10.0f, 10.0f);
        racer = AddRacer("racer", {0.0f, 0.5f, 0.0f}, {VehicleType::Motorcycle, VehicleType::SUV});
        HandOut({VehicleType::Motorcycle, VehicleType::SUV});
        System().SetPlatform(start);
        System().SetVehicle(VehicleType::Motorcycle);
        EventManager::VehicleStartRace.Raise();
    }
    VehicleSystem& System() { return *racer.system; }
};

TEST_F(VehicleRaceStatesTest, BrakingDecaysAtItsPowerPerFrameAndNeverGoesNegative) {
    Build();
    for (float power : {1.0f, 3.0f}) {
        // A switch to the kind already set is refused, so the loop goes by way of the SUV to be
        // sure of leaving the braking state of the pass before.
        System().SetVehicle(VehicleType::SUV);
        System().SetVehicle(VehicleType::Motorcycle);
        System().currentSpeed = 20.0f;
        System().speedMultiple = 1.4f;
        System().Stop(power);
        EXPECT_NE(dynamic_cast<Vehicle_Stop*>(System().currentState.get()), nullptr);
        EXPECT_EQ(System().speedMultiple, 1.0f);
        EXPECT_FALSE(System().runFixedUpdate);
        EXPECT_TRUE(System().runUpdate);
        EXPECT_FALSE(System().GetStabilizer());
        EXPECT_TRUE(System().GetVelocityCalculate());
        EXPECT_FALSE(System().GetSpeedCalculate());  // the speed model does not undo the braking
        for (int frame = 1; frame <= 30; ++frame) {
            Step();
            // Each frame keeps 1 − power × 0.02 of the speed: the first two frames give 19.6 and
            // 19.208 at power 1, but 18.8 and 17.672 at power 3.
            ASSERT_NEAR(System().currentSpeed, 20.0f * std::pow(1.0f - power * 0.02f, float(frame)), 1e-3f) << power;
        }
        EXPECT_NEAR(racer.rb->Velocity().z, System().currentSpeed, 0.05f);
    }
    // Power 3 loses about three times as much per frame as power 1: after 30 frames 20 → 3.2 against 10.9.
    System().Stop(60.0f);  // clamp01(60 × 0.02) = 1: zero at once, not negative
    Step();
    EXPECT_EQ(System().currentSpeed, 0.0f);
    Step();
    EXPECT_EQ(System().currentSpeed, 0.0f);
}

TEST_F(VehicleRaceStatesTest, BrakingStateLeavesItsFrameTickToTheNextState) {
    Build();
    System().Stop(1.0f);
    System().SetVehicle(VehicleType::SUV);  // a continue goes back to a kind state
    // Braking had these two flags the other way round, so the switch has to change both.
    EXPECT_FALSE(System().runUpdate);
    EXPECT_TRUE(System().runFixedUpdate);
}

TEST_F(VehicleRaceStatesTest, TheScriptedMoveOverwritesTheRowAndRollsAtItsSpeedTimesTheMultiplier) {
    Build();
    System().currentSpeed = 15.0f;
    System().speedMultiple = 1.1f;
    System().SetMove(10.0f);
    EXPECT_EQ(start->GetPlatformData(VehicleType::Motorcycle)->speed, 10.0f);  // for any racer reading it
    EXPECT_NE(dynamic_cast<Vehicle_SetMove*>(System().currentState.get()), nullptr);
    EXPECT_TRUE(System().runUpdate);
    EXPECT_FALSE(System().GetStabilizer());
    EXPECT_TRUE(System().GetSpeedCalculate());
    for (int i = 0; i < 600; ++i) Step();
    // The target is the overwritten row times the multiplier, 10 × 1.1 = 11; the old row of 20
    // would have led to 22.
    EXPECT_NEAR(System().currentSpeed, 11.0f, 0.01f);
}

TEST_F(VehicleRaceStatesTest, TheScriptedMoveWithoutARowTargetsItsOwnSpeedInsteadOfDrifting) {
    Build();
    Platform* boats = AddPlatform("water", PlatfromType::Road, VehicleType::SpeedBoat,
                                  Rows({{VehicleType::SpeedBoat, 25.0f}}), 500.0f, 520.0f);
    // The water has a row for the boat only and the racer rides a motorcycle, so it ends up with
    // no row.
    System().SetPlatform(boats);
    ASSERT_EQ(System().currentPlatformData, nullptr);
    System().currentSpeed = 4.0f;
    System().speedMultiple = 1.5f;
    System().SetMove(10.0f);
    for (int i = 0; i < 600; ++i) Step();
    // The target comes from the move's own speed, 10 × 1.5 = 15. The boat's row must stay at 25,
    // since a move may overwrite only the row of the racer's own kind.
    EXPECT_NEAR(System().currentSpeed, 15.0f, 0.01f);
    EXPECT_EQ(boats->GetPlatformData(VehicleType::SpeedBoat)->speed, 25.0f);
}

TEST_F(VehicleRaceStatesTest, TheTiltTurnsNoseDownOverThreeSecondsAndItsExitHandsControlBack) {
    Build();
    System().Fall();
    EXPECT_FALSE(System().runFixedUpdate);
    EXPECT_FALSE(System().GetStabilizer());
    EXPECT_TRUE(Tweens::IsTweening(racer.root->GetTransform()));
    System().SetVehcileState(false, false, false);  // hold the body still: only the tween turns it
    racer.rb->SetKinematic(true);
    // 155 steps of 0.02 make 3.1 seconds, just past the end of the tilt.
    for (int i = 0; i < 155; ++i) Step();
    EXPECT_NEAR(racer.root->GetTransform().EulerAngles().x, 45.0f, 0.1f);

    System().Fall();  // a fresh tilt, left before it ends
    Step(10);
    // Ten steps, or 0.2 seconds, leave the tween midway. The exit must stop it, or it would go on
    // turning the body while the stabiliser works against it.
    System().SetVehicle(VehicleType::SUV);
    EXPECT_FALSE(Tweens::IsTweening(racer.root->GetTransform()));
    EXPECT_TRUE(System().GetStabilizer());
    EXPECT_TRUE(System().GetVelocityCalculate());
    EXPECT_TRUE(System().GetSpeedCalculate());
}

TEST_F(VehicleRaceStatesTest, BoosterCalledAtZeroAndTwoSecondsHidesAtFive) {
    Build();
    GameObject* fx = world->CreateObject("booster", &racer.root->GetTransform());
    fx->SetActive(false);
    System().boosterFX = fx;
    const float t0 = Now();
    System().BoosterEffect();
    EXPECT_TRUE(fx->ActiveSelf());
    while (Now() - t0 < 2.0f) Step();
    // Each call lasts 3 seconds, so the two end at 3 and 5; the end of the first must not hide the
    // effect while the second still runs.
    System().BoosterEffect();
    while (Now() - t0 < 4.9f) Step();
    EXPECT_TRUE(fx->ActiveSelf());  // the first call's 3 s are over, the second's are not
    while (Now() - t0 < 5.04f) Step();
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_EQ(System().RunningSequenceCount(), 0u);
}

TEST_F(VehicleRaceStatesTest, PushUpPullsTheVerticalSpeedTowardTheLiftAndEasesUpright) {
    Build();
    racer.root->GetTransform().SetRotation(Quat::Euler(20.0f, 0.0f, 0.0f));
    racer.rb->SetVelocity({0.0f, -2.0f, 12.0f});
    // Called where the zones call it: inside a physics step, where the frame time is the step.
    struct Lifter : Behaviour {
        VehicleSystem* system = nullptr;
        Vec3 velocityAfter;
        Quat rotationAfter;
        void OnPhysicsStep() override {
            system->PushUp(5.0f);
            // The values are read straight after the push, before the physics step can change the
            // velocity through gravity.
            velocityAfter = system->rb->Velocity();
            rotationAfter = system->GetTransform().Rotation();
        }
    };
    System().SetVehcileState(false, false, false);
    auto* lifter = racer.root->AddComponent<Lifter>();
    lifter->system = racer.system;
    const Quat before = racer.root->GetTransform().Rotation();
    Step();
    // −2 + 7 × 0.06 = −1.58, so a single call only slows the fall.
    EXPECT_NEAR(lifter->velocityAfter.y, -2.0f + (5.0f + 2.0f) * 0.06f, 1e-4f);
    EXPECT_NEAR(lifter->velocityAfter.z, 12.0f, 1e-4f);
    // One call covers 0.02 of the way to upright, roughly from 20 to 19.6 degrees of pitch.
    EXPECT_TRUE(Approximately(lifter->rotationAfter, Lerp(before, Quat::Identity(), 0.02f), 1e-3f));
}

}  // namespace
