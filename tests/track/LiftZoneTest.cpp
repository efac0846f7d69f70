#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "track/ExtraGravityPhysic.h"
#include "track/SkyV2Physic.h"
#include "track/ZoneScene.h"

using namespace engine;

namespace {

/// The vertical speed a racer lifted toward `lift` settles at: each step gravity takes g·dt, then
/// the lift closes the fraction k = 3·dt of the gap, so v = (v − g·dt)(1 − k) + lift·k.
float SettledLiftSpeed(float lift) {
    const float k = 3.0f * test::kStep;
    return lift - 9.81f * test::kStep * (1.0f - k) / k;
}

struct LiftZoneTest : test::ZoneScene {
    /// A lift volume of type T (ExtraGravityPhysic or SkyV2Physic) with no floor below.
    template <class T>
    void LiftZone(float lift) {
        Zone<T>("lift", {0.0f, -100.0f, 0.0f}, {20.0f, 400.0f, 40.0f})->liftingForce = lift;
    }
};

// Both zones lift every racer alike: player or opponent, whatever the kind (here a different kind
// on each side); a negative target presses down harder than gravity alone.
TEST_F(LiftZoneTest, EveryRacerOfEveryKindIsPulledTowardTheTargetVerticalSpeed) {
    for (bool extraGravity : {true, false}) {
        for (float lift : {4.0f, -2.0f}) {
            SCOPED_TRACE(std::string(extraGravity ? "extra gravity" : "sky v2") + ", lift " + std::to_string(lift));
            TearDown();
            SetUp();
            if (extraGravity)
                LiftZone<ExtraGravityPhysic>(lift);
            else
                LiftZone<SkyV2Physic>(lift);
            Track({VehicleType::ATV, VehicleType::Snowmobile});
            Racer player = AddPlayer("player", {2.0f, -50.0f, 0.0f}, kinds);
            Racer opponent = AddOpponent("opponent", {-2.0f, -50.0f, 0.0f}, kinds);
            Begin(VehicleType::ATV);
            opponent.system->SetVehicle(VehicleType::Snowmobile);
            Step(200);
            EXPECT_NEAR(player.rb->Velocity().y, SettledLiftSpeed(lift), 1e-3f);
            EXPECT_NEAR(opponent.rb->Velocity().y, SettledLiftSpeed(lift), 1e-3f);
        }
    }
}

TEST_F(LiftZoneTest, OnlyTheRacersOwnColliderCountsNotOtherLayers) {
    LiftZone<ExtraGravityPhysic>(4.0f);
    Track({VehicleType::ATV});
    Racer player = AddPlayer("player", {2.0f, -50.0f, 0.0f}, kinds);
    player.root->SetLayer(0);  // a body that is not on the racer layer
    Begin(VehicleType::ATV);
    Step(50);
    EXPECT_NEAR(player.rb->Velocity().y, -9.81f * 50 * test::kStep, 1e-3f);
}

}  // namespace
