/*
 * Checks how grass tufts and ice slabs react when a tagged body enters or stays in their volumes.
 * Each test builds a zone, parks kinematic boxes at a far point, moves them in by setting their
 * position, and reads the zone's transform after a number of fixed 0.02 s steps. A placement has
 * no effect until the next Step, so the step counts are what the expected timings rest on.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "track/GrassPhysic.h"
#include "track/RacerContact.h"
#include "track/ZamboniIcePhysic.h"
#include "track/ZoneScene.h"

using namespace engine;

namespace {

/// Grass tufts and ice patches, and hand-moved bodies carrying one collider each.
struct GrassPhysicTest : test::ZoneScene {
    // The body starts at kAway, outside the zones, so that its first move in counts as an entry.
    // Being kinematic, it does not fall or get pushed, and stays where a test puts it.
    GameObject* Mover(int layer, const std::string& tag) {
        GameObject* o = world->CreateObject("mover");
        o->SetLayer(layer);
        o->SetTag(tag);
        o->GetTransform().SetPosition(kAway);
        o->AddComponent<BoxCollider>(Vec3{1.0f, 1.0f, 1.0f});
        o->AddComponent<Rigidbody>()->SetKinematic(true);
        return o;
    }
    // Makes one entry and one exit: the first step finds the mover inside, the second finds it
    // gone. These two steps count toward any timing measured afterwards.
    void PassThrough(GameObject* mover, Vec3 at) {
        mover->GetTransform().SetPosition(at);
        Step();
        mover->GetTransform().SetPosition(kAway);
        Step();
    }
    static constexpr Vec3 kAway{0.0f, 0.0f, -50.0f};
};
using ZamboniIcePhysicTest = GrassPhysicTest;

TEST_F(GrassPhysicTest, TheMowerMowsTheGrassToNothingInFourTenthsOfASecond) {
    auto* grass = Zone<GrassPhysic>("grass", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    GameObject* mower = Mover(kTaggedLayer, GrassPhysic::kMowerTag);
    PassThrough(mower, {0.0f, 0.5f, 0.0f});
    // With the two steps of PassThrough this is 10 steps, 0.2 s into the mowing; 12 more reach
    // 0.44 s, just past its end. The shrinking goes on although the mower has already left.
    Step(8);
    const float mid = grass->GetTransform().LocalScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    Step(12);
    EXPECT_EQ(grass->GetTransform().LocalScale(), Vec3::Zero());
    EXPECT_EQ(grass->GetTransform().LocalRotation(), Quat::Identity());
    Step(20);  // a mowed tuft's volume has no size left; the scene runs on
}

TEST_F(GrassPhysicTest, EveryOtherTagBendsItAFurtherFiftyDegreesFromWhereItStands) {
    auto* grass = Zone<GrassPhysic>("grass", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const Quat standing = Quat::Euler(0.0f, 30.0f, 0.0f);  // turned on the platform
    grass->GetTransform().SetLocalRotation(standing);
    GameObject* tyre = Mover(kTaggedLayer, "SUV");
    for (int entries = 1; entries <= 3; ++entries) {
        SCOPED_TRACE(entries);
        PassThrough(tyre, {0.0f, 0.5f, 0.0f});
        Step(25);
        // Multiplying on the right turns the tuft about its own right axis, so the 30° yaw is kept
        // and the bends add up to -50, -100 and -150 degrees.
        const Quat expected = standing * Quat::AngleAxis(-50.0f * float(entries), Vec3::Right());
        EXPECT_TRUE(Approximately(grass->GetTransform().LocalRotation(), expected, 1e-2f));
        EXPECT_EQ(grass->GetTransform().LocalScale(), Vec3::One());
    }
    // 150° back: its top now points down and backwards.
    EXPECT_LT(grass->GetTransform().Up().y, -0.8f);
}

TEST_F(GrassPhysicTest, GrassAndIceIgnoreCollidersOffTheTaggedLayer) {
    auto* grass = Zone<GrassPhysic>("grass", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* ice = Zone<ZamboniIcePhysic>("ice", {5.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    // Both bodies carry the tag their zone reacts to, so the layer alone must keep them out.
    GameObject* racerBody = Mover(kRacerLayer, GrassPhysic::kMowerTag);
    GameObject* machine = Mover(kRacerLayer, ZamboniIcePhysic::kMachineTag);
    PassThrough(racerBody, {0.0f, 0.5f, 0.0f});
    machine->GetTransform().SetPosition({5.0f, 0.5f, 0.0f});
    Step(30);
    EXPECT_EQ(grass->GetTransform().LocalScale(), Vec3::One());
    EXPECT_EQ(grass->GetTransform().LocalRotation(), Quat::Identity());
    EXPECT_EQ(ice->GetTransform().Position(), (Vec3{5.0f, 0.5f, 0.0f}));
}

TEST_F(ZamboniIcePhysicTest, IceSinksAlongItsOwnDownAxisWhileTheResurfacerIsOnItAndStaysDown) {
    auto* ice = Zone<ZamboniIcePhysic>("ice", {0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    ice->GetTransform().SetRotation(Quat::Euler(0.0f, 0.0f, 10.0f));  // a tilted slab
    // Read after the tilt and before any sinking, because the slab moves along its own axis and
    // not along world down.
    const Vec3 down = -ice->GetTransform().Up();
    GameObject* machine = Mover(kTaggedLayer, ZamboniIcePhysic::kMachineTag);
    GameObject* other = Mover(kTaggedLayer, "SUV");

    other->GetTransform().SetPosition({0.0f, 0.2f, 0.0f});
    Step(25);
    EXPECT_EQ(ice->GetTransform().Position(), Vec3::Zero());
    other->GetTransform().SetPosition(kAway);

    // The slab sinks 0.01 in each of the 50 steps of staying. Its top ends about 0.5 high and the
    // machine's underside is at -0.3, so contact is kept throughout.
    machine->GetTransform().SetPosition({0.0f, 0.2f, 0.0f});
    Step(51);  // entered in the first step, inside for the 50 after: one second of staying
    EXPECT_TRUE(Approximately(ice->GetTransform().Position(), down * 0.5f, 1e-4f));
    machine->GetTransform().SetPosition(kAway);
    Step(25);
    EXPECT_TRUE(Approximately(ice->GetTransform().Position(), down * 0.5f, 1e-4f));
}

}  // namespace
