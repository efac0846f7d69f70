#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vehicles/LaneReturn.h"
#include "vehicles/RaceScene.h"

using namespace engine;

namespace {

constexpr float kRide = 0.5f;  // the test racer's body is 1 high and 2 long

struct LaneReturnTest : test::RaceScene {
    /// Drives a racer at `speed` along z for `seconds`, as the speed model does (the vertical speed
    /// is the body's own), and returns its heights along the way.
    std::vector<Vec3> Drive(Racer& r, float speed, float seconds) {
        std::vector<Vec3> path;
        for (int i = 0; i < static_cast<int>(seconds / test::kStep); ++i) {
            r.rb->SetVelocity({0.0f, r.rb->Velocity().y, speed});
            Step();
            path.push_back(r.Position());
        }
        return path;
    }
    Racer Add(Vec3 at, bool withReturn) {
        Racer r = AddRacer("racer", at, {});
        r.system->SetVehcileState(false, true, true);  // no stabiliser: the ground alone holds it
        if (withReturn) {
            auto* lane = r.root->AddComponent<LaneReturn>();
            lane->racer = r.system;
            lane->rideHeight = kRide;
            lane->halfLength = 1.0f;
            lane->roadLayers = LayerBit(test::kGroundLayer);
        }
        return r;
    }
};

TEST_F(LaneReturnTest, ARacerBelowTheNextRoadIsPutOnItAndCarriesOn) {
    // Out of water, or riding a little low: a lower floor runs up to the next road's edge at z 20.
    for (float below : {0.05f, 0.5f, 8.0f}) {
        SCOPED_TRACE(below);
        world = std::make_unique<World>();
        world->GetTime().fixedStep = test::kStep;
        Ground(0, 20, -below);
        Ground(20, 80, 0.0f);
        Racer r = Add({0, kRide - below, 14}, true);
        Step(5);
        const std::vector<Vec3> path = Drive(r, 20.0f, 1.5f);
        float highest = -100.0f;
        for (const Vec3& p : path) highest = std::max(highest, p.y);
        EXPECT_GT(r.Position().z, 35.0f) << "stalled at the edge";
        EXPECT_NEAR(r.Position().y, kRide, 0.05f);
        EXPECT_LT(highest, kRide + 0.2f) << "thrown";
        EXPECT_LT(r.rb->AngularVelocity().Length(), 0.1f);
    }
}

TEST_F(LaneReturnTest, ARacerOnTheRoadOrUpARampIsLeftToThePhysics) {
    // The same drive with and without it: flat road, then a ramp rising 0.5 over 5 onto a lip at
    // z 35, its foot buried a unit back under the road as the track builder lays it.
    auto drive = [this](bool withReturn) {
        world = std::make_unique<World>();
        world->GetTime().fixedStep = test::kStep;
        Ground(0, 80, 0.0f);
        Ground(29, 35, 0.2f, -5.71f);
        Racer r = Add({0, kRide, 10}, withReturn);
        Step(5);
        return Drive(r, 15.0f, 3.0f);
    };
    const std::vector<Vec3> alone = drive(false);
    const std::vector<Vec3> watched = drive(true);
    ASSERT_EQ(alone.size(), watched.size());
    float highest = 0.0f;
    // Up to the lip; a hard landing after it may be set down at ride height.
    for (size_t i = 0; i < alone.size() && alone[i].z < 35.0f; ++i) {
        EXPECT_NEAR(watched[i].y, alone[i].y, 1e-4f) << "step " << i;
        EXPECT_NEAR(watched[i].z, alone[i].z, 1e-4f) << "step " << i;
        highest = std::max(highest, alone[i].y);
    }
    EXPECT_GT(highest, kRide + 0.3f) << "the ramp was not ridden";
    EXPECT_NEAR(watched.back().y, kRide, 0.05f);
}

TEST_F(LaneReturnTest, ANoseSunkIntoAFallingPlankIsLiftedThoughTheRoadAheadIsLower) {
    // A plank falling 30 degrees: the road just ahead of the nose is lower than the nose, but the
    // nose has sunk into the plank it is over, so the racer is set on the plank at ride height
    // where the ray ahead met it. The body does not collide here, so one step shows the placement
    // alone.
    Physics::IgnoreLayerCollision(kRacerLayer, test::kGroundLayer);
    const float pitch = 30.0f, speed = 20.0f, sunk = 0.2f;
    Ground(0, 80, 0.0f, pitch);
    const float fall = std::tan(pitch * kDegToRad);
    auto surface = [&](float z) { return (40.0f - z) * fall; };  // the plank's top, level at its middle
    const float z = 20.0f, nose = z + 1.0f, ahead = nose + speed * test::kStep + 0.1f;
    Racer r = Add({0, surface(nose) - sunk + kRide, z}, true);
    r.rb->SetVelocity({0.0f, 0.0f, speed});
    Step();
    const float gravityInAStep = 9.81f * test::kStep * test::kStep;
    EXPECT_NEAR(r.Position().y, surface(ahead) + kRide - gravityInAStep, 2e-3f);
    EXPECT_NEAR(r.Position().z, z + speed * test::kStep, 2e-3f);
}

}  // namespace
