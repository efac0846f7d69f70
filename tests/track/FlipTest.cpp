#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Rigidbody.h"
#include "track/Flip.h"
#include "track/ZoneScene.h"

using namespace engine;

namespace {

struct FlipTest : test::ZoneScene {
    /// A ramp's volume across both lanes from z = 29 to 31, flipping motorcycles; the landing test
    /// sees the ground layer.
    Flip* Ramp(float z = 30.0f) {
        Flip* flip = Zone<Flip>("ramp", {0.0f, 1.0f, z}, {20.0f, 2.0f, 2.0f});
        flip->vehicleType = VehicleType::Motorcycle;
        flip->maxMagnitude = 20.0f;
        flip->layerMask = LayerBit(test::kGroundLayer);
        return flip;
    }
    /// A ramp node at `at` with no volume, whose flip a test starts by hand.
    Flip* RampNode(Vec3 at) {
        GameObject* o = world->CreateObject("ramp node");
        o->GetTransform().SetPosition(at);
        Flip* flip = o->AddComponent<Flip>();
        flip->layerMask = LayerBit(test::kGroundLayer);
        return flip;
    }
    static bool InFlip(const Racer& r) { return !r.system->GetStabilizer(); }
    static void Hold(const Racer& r, Vec3 at) {
        r.root->GetTransform().SetPosition(at);
        r.root->GetTransform().SetRotation(Quat::Identity());
        r.rb->SetVelocity(Vec3::Zero());
        r.rb->SetAngularVelocity(Vec3::Zero());
    }
};

TEST_F(FlipTest, TakeOffCapsTheSpeedAndSpinsTheRacerNoseUpWithoutItsOwnControl) {
    Ground(-50.0f, 400.0f);
    Track({VehicleType::Motorcycle});
    Flip* ramp = Ramp();
    Racer player = AddPlayer("player", {2.0f, 0.5f, 0.0f}, kinds);
    Begin(VehicleType::Motorcycle);
    player.system->currentSpeed = 30.0f;
    EventManager::VehicleStartRace.Raise();
    start->GetPlatformData(VehicleType::Motorcycle)->speed = 30.0f;

    while (!InFlip(player) && player.Position().z < 40.0f) Step();
    ASSERT_TRUE(ramp->Fired());
    EXPECT_FALSE(player.system->GetVelocityCalculate());
    EXPECT_FALSE(player.system->GetSpeedCalculate());
    const Vec3 takeOff = player.rb->Velocity();
    EXPECT_NEAR(takeOff.Length(), 20.0f, 1e-3f);
    EXPECT_GT(takeOff.z, 19.9f);  // still along the track

    Step(3);
    EXPECT_NEAR(player.rb->AngularVelocity().x, Flip::kSpinRate, 0.05f);
    EXPECT_LT(Pitch(player.root->GetTransform()), -5.0f);  // nose up: a backflip along +z
    // Near the ground again past 3 units from the ramp: the flip ends and control comes back.
    for (int i = 0; i < 100 && InFlip(player); ++i) Step();
    EXPECT_FALSE(InFlip(player));
    EXPECT_TRUE(player.system->GetVelocityCalculate());
    EXPECT_GT(Distance(player.Position(), ramp->GetTransform().Position()), Flip::kNearDistance);
}

TEST_F(FlipTest, TheTakeOffKeepsTheDirectionAndCapsOnlyWhatIsAboveTheTopSpeed) {
    Track({VehicleType::Motorcycle});
    Racer player = AddPlayer("player", {2.0f, 100.0f, 0.0f}, kinds);  // high above any ground
    Begin(VehicleType::Motorcycle);
    player.rb->SetUseGravity(false);
    for (auto [before, after] : {std::pair{Vec3{0, 0, 30}, Vec3{0, 0, 20}}, {Vec3{0, 18, 24}, Vec3{0, 12, 16}},
                                 {Vec3{0, 12, 16}, Vec3{0, 12, 16}}, {Vec3{0, -6, 8}, Vec3{0, -6, 8}}}) {
        SCOPED_TRACE(before.Length());
        Flip* flip = RampNode({2.0f, 100.0f, 0.0f});
        flip->maxMagnitude = 20.0f;
        Hold(player, {2.0f, 100.0f, 0.0f});
        player.rb->SetVelocity(before);
        flip->StartSequence(flip->Rotate(player.system));
        EXPECT_TRUE(Approximately(player.rb->Velocity(), after, 1e-4f));
        flip->GetGameObject().SetActive(false);  // ends this flip
    }
}

TEST_F(FlipTest, TheFlipEndsFarFromTheRampOrLowOverTheGroundPastThreeUnits) {
    Ground(-20.0f, 20.0f);  // top at y = 0; nothing beyond z = 20
    Track({VehicleType::Motorcycle});
    Racer player = AddPlayer("player", {0.0f, 50.0f, 0.0f}, kinds);
    Begin(VehicleType::Motorcycle);
    player.rb->SetUseGravity(false);
    Step();  // the ground is in the physics scene
    struct Case {
        Vec3 at;  // from the ramp node at the origin, over ground at y = 0
        bool ends;
    };
    for (Case c : {Case{{0, 1, 2}, false},     // close to the ramp
                   Case{{0, 7, 4}, false},     // 8.1 away but 7 high
                   Case{{0, 5, 4}, true},      // 6.4 away, 5 high
                   Case{{0, 2, 3}, true},      // 3.6 away, 2 high
                   Case{{0, 9, 5}, true},      // 10.3 away, however high
                   Case{{0, 2, 60}, false}}) { // no ground below: the test says nothing
        SCOPED_TRACE(std::to_string(c.at.y) + " high at z " + std::to_string(c.at.z));
        Flip* flip = RampNode(Vec3::Zero());
        Hold(player, c.at);
        flip->StartSequence(flip->Rotate(player.system));
        EXPECT_TRUE(InFlip(player));
        Step();  // control comes back the frame after the flip ends
        EXPECT_EQ(InFlip(player), !c.ends);
        flip->GetGameObject().SetActive(false);  // a ramp switched off mid-flip gives control back
        EXPECT_FALSE(InFlip(player));
    }
}

TEST_F(FlipTest, ASwitchInTheAirSetsTheRacerUprightAtOnceAndEndsTheFlip) {
    Track({VehicleType::Motorcycle, VehicleType::SUV});
    Racer player = AddPlayer("player", {2.0f, 100.0f, 0.0f}, kinds);
    Begin(VehicleType::Motorcycle);
    player.rb->SetUseGravity(false);
    Flip* flip = RampNode({2.0f, 100.0f, 0.0f});
    flip->StartSequence(flip->Rotate(player.system));
    Step(5);
    ASSERT_LT(Pitch(player.root->GetTransform()), -5.0f);

    EventManager::VehicleChange.Raise(VehicleType::SUV);
    Step();
    EXPECT_TRUE(Approximately(player.root->GetTransform().Rotation(), Quat::Identity(), 1e-3f));
    EXPECT_EQ(player.rb->AngularVelocity(), Vec3::Zero());
    EXPECT_TRUE(InFlip(player));
    Step();
    EXPECT_FALSE(InFlip(player));
    EXPECT_EQ(flip->RunningSequenceCount(), 0u);
}

TEST_F(FlipTest, OnlyTheFirstRacerOfTheRampsKindIsFlipped) {
    Ground(-50.0f, 400.0f);
    Track({VehicleType::Motorcycle, VehicleType::SUV});
    Flip* ramp = Ramp();
    Racer player = AddPlayer("player", {2.0f, 0.5f, 0.0f}, kinds);
    Racer opponent = AddOpponent("opponent", {-2.0f, 0.5f, 15.0f}, kinds);
    Begin(VehicleType::Motorcycle);
    opponent.system->SetVehicle(VehicleType::SUV);
    player.system->currentSpeed = 20.0f;
    opponent.system->currentSpeed = 20.0f;
    EventManager::VehicleStartRace.Raise();

    // The opponent goes over first, on another kind: nothing.
    while (opponent.Position().z < 35.0f) {
        ASSERT_FALSE(InFlip(opponent));
        Step();
    }
    EXPECT_FALSE(ramp->Fired());
    // The player's motorcycle takes off.
    bool flipped = false;
    while (player.Position().z < 35.0f) {
        flipped = flipped || InFlip(player);
        Step();
    }
    EXPECT_TRUE(flipped);
    EXPECT_TRUE(ramp->Fired());
    // The opponent comes again on a motorcycle: the ramp has fired for the level.
    for (int i = 0; i < 100 && InFlip(player); ++i) Step();
    opponent.system->SetVehicle(VehicleType::Motorcycle);
    Hold(opponent, {-2.0f, 0.5f, 20.0f});
    while (opponent.Position().z < 35.0f) {
        ASSERT_FALSE(InFlip(opponent));
        Step();
    }
}

}  // namespace
