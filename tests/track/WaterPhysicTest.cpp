#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "track/EffectPool.h"
#include "track/WaterPhysic.h"
#include "track/ZoneScene.h"

using namespace engine;

namespace {

constexpr float kLift = 5.0f;
constexpr float kGravity = 9.81f;
/// The vertical speed a racer lifted toward `lift` settles at: each step gravity takes g·dt, then
/// the lift closes the fraction k = 3·dt of the gap, so v = (v − g·dt)(1 − k) + lift·k.
float SettledLiftSpeed(float lift) {
    const float k = 3.0f * test::kStep;
    return lift - kGravity * test::kStep * (1.0f - k) / k;
}

struct WaterPhysicTest : test::ZoneScene {
    WaterPhysic* water = nullptr;

    /// Deep water, its surface at y = 0, over both lanes.
    void Water() {
        water = Zone<WaterPhysic>("water", {0.0f, -100.0f, 0.0f}, {20.0f, 200.0f, 60.0f});
        water->liftingForce = kLift;
        water->vehicleType = VehicleType::SpeedBoat;
        water->waterShaprFX = EffectPrefab("splash", "splash");
    }
};

TEST_F(WaterPhysicTest, TheBoatFloatsAndEveryOtherKindSinksInTheSameWater) {
    Water();
    Track({VehicleType::SpeedBoat, VehicleType::Motorcycle});
    Racer player = AddPlayer("player", {2.0f, -50.0f, 0.0f}, kinds);
    Racer opponent = AddOpponent("opponent", {-2.0f, -50.0f, 0.0f}, kinds);
    Begin(VehicleType::SpeedBoat);
    // Each side drives each kind once, deep in the same water, so the lift follows the kind and
    // not the side.
    for (bool playerInBoat : {true, false}) {
        SCOPED_TRACE(playerInBoat ? "player in the boat" : "opponent in the boat");
        EventManager::VehicleChange.Raise(playerInBoat ? VehicleType::SpeedBoat : VehicleType::Motorcycle);
        opponent.system->SetVehicle(playerInBoat ? VehicleType::Motorcycle : VehicleType::SpeedBoat);
        for (const Racer* r : {&player, &opponent}) {
            r->root->GetTransform().SetPosition({r->Position().x, -50.0f, 0.0f});
            r->rb->SetVelocity(Vec3::Zero());
        }
        const Racer& boat = playerInBoat ? player : opponent;
        const Racer& sinker = playerInBoat ? opponent : player;
        ASSERT_EQ(boat.system->currentVehicleType, VehicleType::SpeedBoat);
        ASSERT_EQ(sinker.system->currentVehicleType, VehicleType::Motorcycle);

        Step(200);
        EXPECT_NEAR(boat.rb->Velocity().y, SettledLiftSpeed(kLift), 1e-3f);
        EXPECT_GT(boat.Position().y, -50.0f);  // rising
        EXPECT_NEAR(sinker.rb->Velocity().y, -kGravity * 200 * test::kStep, 1e-2f);  // free fall, no lift at all
        EXPECT_LT(sinker.Position().y, -100.0f);
    }
}

TEST_F(WaterPhysicTest, ThePlayerSplashesAndTicksOnEntryWhileTheOpponentEntersSilently) {
    Water();
    Track({VehicleType::Motorcycle});  // sinks, so each racer enters once
    Racer player = AddPlayer("player", {2.0f, 3.0f, 5.0f}, kinds);
    Racer opponent = AddOpponent("opponent", {-2.0f, 1.0f, -4.0f}, kinds);  // lower: in first
    Begin(VehicleType::Motorcycle);
    const size_t ticksBefore = Presets("selection");

    // The opponent's body reaches the surface first: nothing is shown or felt.
    while (opponent.Position().y - 0.5f > 0.0f) Step();
    Step();
    EXPECT_EQ(CountObjects("splash"), 0u);
    EXPECT_EQ(Presets("selection"), ticksBefore);

    Vec3 entry;
    for (int i = 0; i < 200 && CountObjects("splash") == 0; ++i) {
        entry = player.Position();
        Step();
    }
    ASSERT_EQ(CountObjects("splash"), 1u);
    EXPECT_EQ(Presets("selection"), ticksBefore + 1);
    const GameObject* splash = world->FindObject("splash");
    ASSERT_NE(splash, nullptr);
    // On the surface at the racer's x and z, whatever the racer's height.
    EXPECT_FLOAT_EQ(splash->GetTransform().Position().y, WaterPhysic::kSplashHeight);
    EXPECT_NEAR(splash->GetTransform().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(splash->GetTransform().Position().z, entry.z, 0.05f);
    EXPECT_EQ(splash->GetTransform().Rotation(), Quat::Identity());

    // Staying in the water neither splashes again nor ticks; the splash is gone after its 2 s.
    Step(98);
    EXPECT_EQ(CountObjects("splash"), 1u);
    Step(3);
    EXPECT_EQ(CountObjects("splash"), 0u);
    EXPECT_EQ(Presets("selection"), ticksBefore + 1);
}

TEST_F(WaterPhysicTest, WithThePoolTheSplashLivesTwoSecondsAndIsReusedForTheNextEntry) {
    Water();
    water->pool = world->CreateObject("pool")->AddComponent<EffectPool>();
    // A kind that sinks, so that it stays in once in (a floating boat that bobs out and back in
    // splashes at every entry).
    Track({VehicleType::Motorcycle});
    Racer player = AddPlayer("player", {2.0f, 0.3f, 0.0f}, kinds);  // already touching the water
    Begin(VehicleType::Motorcycle);
    Step(2);
    ASSERT_EQ(ActiveObjects("splash"), 1u);
    Step(97);
    EXPECT_EQ(ActiveObjects("splash"), 1u);  // 1.98 s after the entry
    Step(3);
    EXPECT_EQ(ActiveObjects("splash"), 0u);
    EXPECT_EQ(CountObjects("splash"), 1u);  // kept for reuse

    // Out of the water and back in: the same splash object shows again where the racer enters.
    player.root->GetTransform().SetPosition({2.0f, 5.0f, 30.0f});
    player.rb->SetVelocity(Vec3::Zero());
    Step();
    while (ActiveObjects("splash") == 0 && player.Position().y > -5.0f) Step();
    EXPECT_EQ(ActiveObjects("splash"), 1u);
    EXPECT_EQ(water->pool->MadeCount(), 1u);
    EXPECT_NEAR(world->FindObject("splash")->GetTransform().Position().z, 30.0f, 0.05f);
}

}  // namespace
