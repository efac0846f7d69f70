#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "track/Obstacle.h"
#include "track/ZoneScene.h"

using namespace engine;

namespace {

struct ObstacleTest : test::ZoneScene {
    Obstacle* obstacle = nullptr;
    std::vector<Rigidbody*> pieces;

    /// Ground, a platform whose optimal kind is the SUV, and an obstacle over both lanes from
    /// z = 20 to 40 with two kinematic pieces in the player's lane just behind it.
    void Build() {
        Ground(-50.0f, 400.0f);
        Track({VehicleType::SUV, VehicleType::Motorcycle});
        obstacle = Zone<Obstacle>("boulders", {0.0f, 1.0f, 30.0f}, {20.0f, 4.0f, 20.0f});
        obstacle->platform = start;
        for (float x : {1.5f, 2.5f}) {
            GameObject* piece = world->CreateObject("boulder", &obstacle->GetTransform());
            piece->GetTransform().SetPosition({x, 0.5f, 44.0f});
            piece->AddComponent<BoxCollider>(Vec3{1.0f, 1.0f, 1.0f});
            auto* body = piece->AddComponent<Rigidbody>();
            body->SetKinematic(true);
            obstacle->rigidbodies.emplace_back(body);
            pieces.push_back(body);
        }
    }
    static void Drive(const Racer& r) { r.system->currentSpeed = 20.0f; }
    bool Held(const Racer& r) const { return r.system->speedMultiple == 0.0f && r.rb->Drag() == Obstacle::kHoldDrag; }
    bool Intact() const {
        for (const Rigidbody* p : pieces)
            if (!p->IsKinematic()) return false;
        return !obstacle->stay;
    }
};

TEST_F(ObstacleTest, TheWrongKindIsHeldEveryStepUntilTheRightKindSmashesThrough) {
    Build();
    Racer player = AddPlayer("player", {2.0f, 0.5f, 0.0f}, kinds);
    Begin(VehicleType::Motorcycle);
    Drive(player);
    EventManager::VehicleStartRace.Raise();

    while (player.Position().z + 1.0f < 20.0f) {
        ASSERT_FALSE(Held(player));
        Step();
    }
    Step();
    // Held for as long as it stays, again at every step (a multiplier set in between is undone),
    // and brought to rest inside the volume, short of the pieces.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(Held(player)) << i;
        if (i == 50) player.system->speedMultiple = 1.0f;
        Step();
    }
    EXPECT_TRUE(Intact());
    EXPECT_LT(player.system->currentSpeed, 1.0f);
    EXPECT_LT(player.Position().z, 40.0f);

    EventManager::VehicleChange.Raise(VehicleType::SUV);  // the right button
    Step();
    EXPECT_EQ(player.system->speedMultiple, 1.0f);
    EXPECT_EQ(player.rb->Drag(), 0.0f);
    EXPECT_TRUE(obstacle->stay);
    for (const Rigidbody* p : pieces) EXPECT_FALSE(p->IsKinematic());

    // Smashed for good: the racer drives on through the loose pieces, and the obstacle's object
    // goes 5 s after the smash.
    const Ref<GameObject> remains(&obstacle->GetGameObject());
    Step(245);
    EXPECT_TRUE(remains);
    EXPECT_FALSE(Held(player));
    EXPECT_GT(player.Position().z, 50.0f);
    Step(6);
    EXPECT_FALSE(remains);
}

TEST_F(ObstacleTest, TheRightKindSmashesAtOnceAndTheOpponentPassesThroughUnheld) {
    Build();
    Racer player = AddPlayer("player", {2.0f, 0.5f, 0.0f}, kinds);
    Racer opponent = AddOpponent("opponent", {-2.0f, 0.5f, 0.0f}, kinds);
    Begin(VehicleType::Motorcycle);
    opponent.system->SetVehicle(VehicleType::Motorcycle);  // the wrong kind
    const float opponentMultiple = opponent.system->speedMultiple;
    Drive(opponent);
    EventManager::VehicleStartRace.Raise();
    player.rb->SetUseGravity(false);
    player.root->GetTransform().SetPosition({2.0f, 30.0f, 0.0f});  // out of the way, above

    Step(150);
    EXPECT_GT(opponent.Position().z, 45.0f);
    EXPECT_EQ(opponent.system->speedMultiple, opponentMultiple);
    EXPECT_EQ(opponent.rb->Drag(), 0.0f);
    EXPECT_EQ(obstacle->vehicle, opponent.system);  // seen, and nothing more
    EXPECT_TRUE(Intact());

    // The player arrives on the platform's optimal kind: no hold at all.
    EventManager::VehicleChange.Raise(VehicleType::SUV);
    player.root->GetTransform().SetPosition({2.0f, 0.5f, 25.0f});
    player.rb->SetUseGravity(true);
    player.system->speedMultiple = 1.0f;
    Step(2);
    EXPECT_TRUE(obstacle->stay);
    EXPECT_EQ(player.system->speedMultiple, 1.0f);
    EXPECT_EQ(obstacle->vehicle, player.system);
}

}  // namespace
