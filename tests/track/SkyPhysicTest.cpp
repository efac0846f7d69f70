#include <gtest/gtest.h>

#include "bonus/PerfectCounter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "track/SkyPhysic.h"
#include "track/ZoneScene.h"

using namespace engine;

namespace {

constexpr float kLift = 4.0f;

struct SkyPhysicTest : test::ZoneScene {
    SkyPhysic* sky = nullptr;

    /// A sky volume with no floor anywhere below, z from 0 to 200.
    void Sky() {
        sky = Zone<SkyPhysic>("sky", {0.0f, 0.0f, 100.0f}, {20.0f, 400.0f, 200.0f});
        sky->liftingForce = kLift;
        sky->vehicleType = VehicleType::Glider;
    }
    static void Hang(const Racer& r, float z) {
        r.root->GetTransform().SetPosition({r.Position().x, 0.0f, z});
        r.root->GetTransform().SetRotation(Quat::Identity());
        r.rb->SetVelocity(Vec3::Zero());
    }
    static bool Lifted(const Racer& r) { return r.rb->Velocity().y > 0.0f; }
    /// The start platform's perfect counter, a volume (when `size` is given) centred on `center`.
    PerfectCounter* Counter(Vec3 center, Vec3 size = Vec3::Zero()) {
        GameObject* o = world->CreateObject("counter", &start->GetTransform());
        o->SetLayer(test::kTriggerLayer);
        o->GetTransform().SetPosition(center);
        if (size != Vec3::Zero()) o->AddComponent<BoxCollider>(size, Vec3::Zero(), true);
        return o->AddComponent<PerfectCounter>();
    }
};

TEST_F(SkyPhysicTest, TheGliderIsLiftedAndOnlyThePlayersWrongKindNosesOverOnceOutOfTheCounter) {
    Sky();
    Track({VehicleType::Glider, VehicleType::Motorcycle});
    PerfectCounter* counter = Counter({0.0f, 0.0f, -100.0f});  // its flag set by hand here
    Racer player = AddPlayer("player", {2.0f, 0.0f, 50.0f}, kinds);
    Racer opponent = AddOpponent("opponent", {-2.0f, 0.0f, 50.0f}, kinds);
    Begin(VehicleType::Glider);

    struct Case {
        VehicleType kind;
        bool playerExit;
        bool withCounter;
        bool lifted;         // both racers
        bool playerTilted;   // the opponent never is
    };
    for (Case c : {Case{VehicleType::Glider, false, true, true, false}, Case{VehicleType::Glider, true, true, true, false},
                   Case{VehicleType::Motorcycle, false, true, false, false},
                   Case{VehicleType::Motorcycle, true, true, false, true},
                   Case{VehicleType::Motorcycle, false, false, false, true}}) {  // no counter to wait for
        SCOPED_TRACE(std::string(ToString(c.kind)) + (c.playerExit ? ", out of the counter" : ", in the counter") +
                     (c.withCounter ? "" : ", none wired"));
        EventManager::VehicleChange.Raise(c.kind);
        opponent.system->SetVehicle(c.kind);
        counter->playerExit = c.playerExit;
        sky->perfectCounter = c.withCounter ? counter : nullptr;
        Hang(player, 50.0f);
        Hang(opponent, 50.0f);
        Step();
        const float firstPitch = Pitch(player.root->GetTransform());
        Step(100);
        EXPECT_EQ(Lifted(player), c.lifted);
        EXPECT_EQ(Lifted(opponent), c.lifted);
        EXPECT_NEAR(Pitch(opponent.root->GetTransform()), 0.0f, 1e-3f);
        if (c.playerTilted) {
            // The first step turns 0.5 × 0.02 of the way to 60° nose-down; the stabiliser, which
            // eases toward upright over a gap, holds it at a visible nose-down pitch after that.
            EXPECT_NEAR(firstPitch, 0.6f, 0.05f);
            EXPECT_GT(Pitch(player.root->GetTransform()), 5.0f);
            EXPECT_LT(Pitch(player.root->GetTransform()), SkyPhysic::kNoseDownDegrees);
        } else {
            EXPECT_NEAR(Pitch(player.root->GetTransform()), 0.0f, 1e-3f);
        }
    }
}

TEST_F(SkyPhysicTest, APlayerCrossingOnAWrongKindTiltsOnlyAfterLeavingTheCounterVolume) {
    Sky();
    Track({VehicleType::Motorcycle, VehicleType::Glider});
    // The counter covers the first 10 units of the sky, over the player's lane.
    PerfectCounter* counter = Counter({2.0f, 0.0f, 5.0f}, {2.0f, 400.0f, 10.0f});
    sky->perfectCounter = counter;
    Racer player = AddPlayer("player", {2.0f, 0.0f, 2.0f}, kinds);
    Begin(VehicleType::Motorcycle);
    player.system->currentSpeed = 20.0f;
    EventManager::VehicleStartRace.Raise();

    int steps = 0;
    while (!counter->playerExit && steps < 200) {
        EXPECT_NEAR(Pitch(player.root->GetTransform()), 0.0f, 1e-3f) << "at z " << player.Position().z;
        Step();
        ++steps;
    }
    ASSERT_TRUE(counter->playerExit);
    EXPECT_GT(player.Position().z - 1.0f, 10.0f);  // the body's back has left the counter
    Step(50);
    EXPECT_GT(Pitch(player.root->GetTransform()), 5.0f);
    EXPECT_LT(player.rb->Velocity().y, 0.0f);  // no lift for a wrong kind
}

}  // namespace
