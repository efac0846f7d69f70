/*
 * Steps a small race world one fixed step at a time and checks how the vehicle system changes
 * speed, wheels, lane, tilt and spin. Each test places a platform and a racer, hands out vehicles,
 * starts the level, then sets state directly and compares it with a hand-computed value. The 0.02
 * in the formulas is the step length, so the expected numbers depend on it. Build must run, or its
 * steps be repeated by the test, before System() is used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Scalar.h"
#include "platform/render/RenderState.h"
#include "vehicles/RaceScene.h"
#include "vehicles/VehicleKindStates.h"

using namespace engine;
using test::Rows;

namespace {

struct VehicleSystemTest : test::RaceScene {
    // Null until Build or the test itself assigns it. GoogleTest makes a new fixture object for
    // each test, so nothing carries over.
    Platform* start = nullptr;
    Racer racer;

    /// A player on a start platform of speed 20 for motorcycles, set up and switched to it.
    void Build(float speed = 20.0f, bool withGround = true, float y = 0.5f) {
        // The order matters: StartLevel takes the platform and a kind the racer was already
        // handed. Passing withGround as false leaves the racer over empty space, for tests where
        // contact would disturb the result.
        if (withGround) Ground(-50.0f, 400.0f);
        start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle,
                            Rows({{VehicleType::Motorcycle, speed}, {VehicleType::SUV, 8.0f}}), -10.0f, 10.0f);
        racer = AddPlayer("player", {2.0f, y, 0.0f}, {VehicleType::Motorcycle, VehicleType::SUV});
        HandOut({VehicleType::Motorcycle, VehicleType::SUV});
        StartLevel(VehicleType::Motorcycle, start);
    }
    // Dereferences the racer's system, so AddPlayer must have filled racer first.
    VehicleSystem& System() { return *racer.system; }
};

TEST_F(VehicleSystemTest, SpeedClosesOnThePlatformSpeedWhileWaitingAndDrivesTheBodyFromTheStart) {
    Build();
    ASSERT_EQ(System().currentVehicleType, VehicleType::Motorcycle);
    ASSERT_EQ(System().currentPlatform, start);

    Step();
    EXPECT_NEAR(System().currentSpeed, 0.4f, 1e-5f);  // 20 × clamp01(0.02)
    float expected = 0.4f;
    for (int step = 2; step <= 100; ++step) {
        Step();
        // The same easing as the system: each step closes 2% of the remaining gap, so 0.4 becomes
        // 0.4 + 19.6 × 0.02 = 0.792.
        expected += (20.0f - expected) * 0.02f;
        ASSERT_NEAR(System().currentSpeed, expected, 1e-3f) << step;
    }
    // Waiting: the body is not driven, it stays on its mark.
    EXPECT_NEAR(racer.Position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(racer.rb->Velocity().z, 0.0f, 1e-3f);

    // Until this event the speed only builds up as a number; after it the next step passes it to
    // the body.
    EventManager::VehicleStartRace.Raise();
    Step();
    expected += (20.0f - expected) * 0.02f;
    EXPECT_NEAR(racer.rb->Velocity().z, expected, 1e-3f);  // jumps to the speed built up
    // The speed is about 17.4 by now, so one step of 0.02 moves the body about 0.35.
    EXPECT_GT(racer.Position().z, 0.2f);
}

TEST_F(VehicleSystemTest, MultiplierScalesTheTargetAndZeroDecaysTheSpeedGeometrically) {
    Build();
    System().currentSpeed = 10.0f;
    // A zero multiplier makes the target 0, so each step keeps 98% of the speed.
    System().speedMultiple = 0.0f;
    for (int step = 1; step <= 20; ++step) {
        Step();
        ASSERT_NEAR(System().currentSpeed, 10.0f * std::pow(0.98f, float(step)), 1e-4f) << step;
    }
    // The target becomes 20 × 1.5 = 30. From about 6.68 the step adds 2% of the gap, giving about
    // 7.14.
    System().speedMultiple = 1.5f;
    const float before = System().currentSpeed;
    Step();
    EXPECT_NEAR(System().currentSpeed, before + (30.0f - before) * 0.02f, 1e-4f);
}

TEST_F(VehicleSystemTest, WheelsBrakeBelowOneUnitPerSecondAndTakeTheColliderPose) {
    Build();
    VehicleObject* model = System().currentVehicle.Get();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->WheelCount(), 2);
    const Vec3 authored = model->wheelMeshs[0]->LocalPosition();
    // The brake follows the speed held before the step's easing: 0.99 still brakes although easing
    // lifts it to about 1.37, while exactly 1.0 does not.
    for (auto [speed, torque] : {std::pair{0.9f, 100.0f}, {0.99f, 100.0f}, {1.0f, 0.0f}, {0.0f, 100.0f}, {15.0f, 0.0f}}) {
        System().currentSpeed = speed;
        Step();
        for (const auto& wheel : model->wheelColliders) EXPECT_EQ(wheel->BrakeTorque(), torque) << speed;
    }
    // The meshes are posed when the world is drawn, from the colliders as they stand then.
    EXPECT_EQ(model->wheelMeshs[0]->LocalPosition(), authored);
    // Stepping alone leaves the meshes at their authored pose, so the draw hook has to be called
    // by hand.
    RenderState::Of(*world).WillDraw();
    for (int i = 0; i < model->WheelCount(); ++i) {
        Vec3 p;
        Quat q;
        model->wheelColliders[i]->GetWorldPose(p, q);
        EXPECT_LT(Distance(model->wheelMeshs[i]->Position(), p), 0.5f) << i;
        EXPECT_LT(Distance(model->wheelMeshs[i]->Position(), p), 1e-4f) << i;
        // The dot product is squared because q and -q are the same rotation.
        EXPECT_GT(Dot(model->wheelMeshs[i]->Rotation(), q) * Dot(model->wheelMeshs[i]->Rotation(), q), 1.0f - 1e-6f) << i;
    }
}

TEST_F(VehicleSystemTest, OverAGapTheBodyEasesUprightAndStaysInItsLane) {
    // No ground under the racer at all.
    start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle, Rows({{VehicleType::Motorcycle, 20.0f}}),
                        -10.0f, 10.0f);
    racer = AddPlayer("player", {2.0f, 30.0f, 0.0f}, {VehicleType::Motorcycle});
    HandOut({VehicleType::Motorcycle});
    StartLevel(VehicleType::Motorcycle, start);
    ASSERT_FLOAT_EQ(System().posX, 2.0f);

    racer.root->GetTransform().SetRotation(Quat::Euler(30.0f, 0.0f, 0.0f));
    racer.root->GetTransform().SetPosition({3.5f, 30.0f, 0.0f});  // shoved sideways
    Step();
    // The tolerance is tight enough to tell nlerp from a constant-angle slerp, which would give
    // 28.8.
    EXPECT_NEAR(racer.root->GetTransform().EulerAngles().x, 28.8121f, 1e-2f);  // nlerp by 2 × 0.02
    EXPECT_NEAR(racer.Position().x, 2.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(racer.Position(), Vec3::Down(), 10.0f, System().stabilizerLayerMask));
}

TEST_F(VehicleSystemTest, OverGroundTheUpAxisTurnsTowardTheGroundNormalByTheStep) {
    GameObject* slope = Ground(-100.0f, 100.0f, 0.0f, -10.0f);  // rises along +z
    const Vec3 normal = slope->GetTransform().Up();
    start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle, Rows({{VehicleType::Motorcycle, 20.0f}}),
                        -10.0f, 10.0f);
    racer = AddPlayer("player", {0.0f, 3.0f, 0.0f}, {VehicleType::Motorcycle});
    HandOut({VehicleType::Motorcycle});
    StartLevel(VehicleType::Motorcycle, start);

    Step();
    // A linear blend of 2% toward the normal, normalised afterwards.
    const Vec3 expected = (Vec3::Up() + (normal - Vec3::Up()) * 0.02f).Normalized();
    EXPECT_TRUE(Approximately(racer.root->GetTransform().Up(), expected, 1e-4f));
    // After 151 steps about 5% of the initial gap is left, which fits the wider tolerance.
    Step(150);
    EXPECT_TRUE(Approximately(racer.root->GetTransform().Up(), normal, 1e-2f));
}

TEST_F(VehicleSystemTest, APlatformWithoutRowsIsIgnoredAndOneWithoutTheKindHoldsTheSpeed) {
    Build();
    Step(50);
    Platform* empty = AddPlatform("empty", PlatfromType::Road, VehicleType::SpeedBoat, {}, 100.0f, 120.0f);
    // With no rows the call changes nothing, so the old platform and its data both stay.
    System().SetPlatform(empty);
    EXPECT_EQ(System().currentPlatform, start);
    ASSERT_NE(System().currentPlatformData, nullptr);

    Platform* boatsOnly = AddPlatform("water", PlatfromType::Road, VehicleType::SpeedBoat,
                                      Rows({{VehicleType::SpeedBoat, 25.0f}}), 120.0f, 140.0f);
    // This platform has rows but none for the motorcycle: it becomes current, the data turns null,
    // and with no target the speed stays put.
    System().SetPlatform(boatsOnly);
    EXPECT_EQ(System().currentPlatform, boatsOnly);
    EXPECT_EQ(System().currentPlatformData, nullptr);
    const float held = System().currentSpeed;
    Step(10);
    EXPECT_NEAR(System().currentSpeed, held, 1e-5f);

    System().SetPlatform(nullptr);
    EXPECT_EQ(System().currentPlatform, boatsOnly);
}

TEST_F(VehicleSystemTest, TheSpinIsDampedAboutXAndStoppedAboutY) {
    Build(20.0f, /*withGround=*/false, /*y=*/30.0f);
    System().SetVehcileState(false, true, true);  // no stabiliser turning the body meanwhile
    racer.rb->SetAngularVelocity({2.0f, 1.0f, 0.0f});
    Step();
    // Damped by clamp01(3 × 0.02) before the physics step, then the engine's own angular drag.
    const Vec3 w = racer.rb->AngularVelocity();
    // 2 × 0.94 × 0.999 gives about 1.878 after one step.
    EXPECT_NEAR(w.x, 2.0f * 0.94f * (1.0f - 0.05f * 0.02f), 1e-3f);
    EXPECT_NEAR(w.y, 0.0f, 1e-5f);
    Step();
    // Both factors apply again on the second step, hence the square.
    EXPECT_NEAR(racer.rb->AngularVelocity().x, 2.0f * std::pow(0.94f * (1.0f - 0.05f * 0.02f), 2.0f), 1e-3f);
}

}  // namespace
