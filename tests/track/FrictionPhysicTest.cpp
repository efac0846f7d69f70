#include <gtest/gtest.h>

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "track/EffectPool.h"
#include "track/FrictionPhysic.h"
#include "track/ZoneScene.h"

using namespace engine;

namespace {

struct FrictionPhysicTest : test::ZoneScene {
    FrictionPhysic* surface = nullptr;

    /// A solid friction floor under both lanes, its top at y = 0, z from −50 to 400.
    void Surface() {
        surface = Zone<FrictionPhysic>("kerb", {0.0f, -0.5f, 175.0f}, {20.0f, 1.0f, 450.0f}, false);
        surface->frictionFX = EffectPrefab("sparks", "sparks");
    }
    /// What the physics tells the surface about a racer touching it at `point`.
    static Collision Touch(const Racer& r, const ContactPoint& contact) {
        Collision c;
        c.collider = r.root->GetComponent<Collider>();
        c.rigidbody = r.rb;
        c.contacts = std::span<const ContactPoint>(&contact, 1);
        return c;
    }
};

TEST_F(FrictionPhysicTest, SparksAndATickForEachStepOfTheFastPlayerAboveTwoUnitsPerSecond) {
    Surface();
    Track({VehicleType::Formula1});
    Racer player = AddPlayer("player", {2.0f, 40.0f, 0.0f}, kinds);  // far above: no real contact
    Racer opponent = AddOpponent("opponent", {-2.0f, 40.0f, 0.0f}, kinds);
    Begin(VehicleType::Formula1);
    const size_t ticksBefore = Presets("selection");
    player.rb->SetUseGravity(false);
    opponent.rb->SetUseGravity(false);

    const ContactPoint contact{{2.0f, 0.0f, 7.0f}, Vec3::Up(), 0.0f};
    struct Case {
        const Racer* racer;
        Vec3 velocity;
        bool sparks;
    };
    const Case cases[] = {
        {&player, {0.0f, 0.0f, 2.0f}, false},     // exactly 2: nothing
        {&player, {0.0f, 0.0f, 2.01f}, true},
        {&player, {1.2f, 0.0f, -1.6f}, false},    // length 2, any direction
        {&player, {0.0f, -1.5f, 1.5f}, true},     // length 2.12
        {&opponent, {0.0f, 0.0f, 30.0f}, false},  // the opponent never
    };
    size_t sparks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity.Length());
        c.racer->rb->SetVelocity(c.velocity);
        surface->OnCollisionStay(Touch(*c.racer, contact));
        if (c.sparks) ++sparks;
        EXPECT_EQ(CountObjects("sparks"), sparks);
        EXPECT_EQ(Presets("selection"), ticksBefore + sparks);
    }
    const GameObject* spark = world->FindObject("sparks");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetTransform().Position(), contact.point);
    EXPECT_EQ(spark->GetTransform().Rotation(), Quat::Identity());
}

TEST_F(FrictionPhysicTest, AFastPlayerDrivingOnItLeavesATrailAtTheStepRateThatThePoolKeepsAtTwoSeconds) {
    Surface();
    surface->pool = world->CreateObject("pool")->AddComponent<EffectPool>();
    Track({VehicleType::Formula1});
    Racer player = AddPlayer("player", {2.0f, 0.5f, 0.0f}, kinds);
    Racer opponent = AddOpponent("opponent", {-2.0f, 0.5f, 0.0f}, kinds);
    Begin(VehicleType::Formula1);
    player.system->currentSpeed = 20.0f;
    opponent.system->currentSpeed = 20.0f;
    EventManager::VehicleStartRace.Raise();
    const size_t ticksBefore = Presets("selection");

    Step(50);
    // One spark per physics step of contact, all at the player's side of the floor, none from the
    // opponent.
    const size_t firstSecond = ActiveObjects("sparks");
    EXPECT_EQ(firstSecond, 50u);
    EXPECT_EQ(Presets("selection") - ticksBefore, firstSecond);
    for (const auto& o : world->Objects()) {
        if (o && o->Name() == "sparks") {
            EXPECT_GT(o->GetTransform().Position().x, 0.0f);
        }
    }

    // From 2 s on each spark goes back as a new one shows: the trail holds at 2 s of sparks, made
    // from the copies of the first 2 s (one more, as the spark of a step shows before the one of 2 s
    // earlier has gone back in that frame).
    Step(150);
    const size_t made = surface->pool->MadeCount();
    EXPECT_LE(made, 101u);
    EXPECT_EQ(ActiveObjects("sparks"), 100u);
    EXPECT_GT(player.Position().z, 50.0f);
}

TEST_F(FrictionPhysicTest, AKerbOfThePlayersLaneHoldsAGrindsWorthOfSparksAtItselfFromTheStart) {
    Surface();
    surface->pool = world->CreateObject("pool")->AddComponent<EffectPool>();
    surface->playersLane = true;
    Track({VehicleType::Formula1});
    Racer player = AddPlayer("player", {2.0f, 0.5f, 0.0f}, kinds);
    Racer opponent = AddOpponent("opponent", {-2.0f, 0.5f, 0.0f}, kinds);
    Begin(VehicleType::Formula1);
    Step(1);  // the level's first frame starts the kerb
    const size_t reserve = surface->pool->MadeCount();
    EXPECT_EQ(reserve, 101u) << "a spark a step for a spark's life, and one more";
    EXPECT_EQ(ActiveObjects("sparks"), 0u);
    EXPECT_EQ(CountObjects("sparks"), reserve);
    for (const auto& o : world->Objects())
        if (o && o->Name() == "sparks") {
            EXPECT_EQ(o->GetTransform().Position(), surface->GetTransform().Position());
        }

    // The whole trail, held at 2 s of sparks, is made of the reserve.
    player.system->currentSpeed = 20.0f;
    opponent.system->currentSpeed = 20.0f;
    EventManager::VehicleStartRace.Raise();
    Step(200);
    EXPECT_EQ(ActiveObjects("sparks"), 100u);
    EXPECT_EQ(surface->pool->MadeCount(), reserve);
}

}  // namespace
