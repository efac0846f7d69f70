/*
 * Drops racers into a fail area below a gap and checks what each kind of body causes. A player
 * reaching it raises Lose once, an opponent is lifted back above it and keeps racing, and other
 * bodies are ignored. Each test builds the gap, adds its racers, begins the level and then steps
 * the physics, reading the outcome from the event log and the racers' positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "track/FailArea.h"
#include "track/ZoneScene.h"

using namespace engine;

namespace {

constexpr float kAreaY = -20.0f;
// The zone is 4 units high and centred on kAreaY, so its top lies 2 above the centre, at -18.
constexpr float kAreaTop = kAreaY + 2.0f;

struct FailAreaTest : test::ZoneScene {
    FailArea* area = nullptr;

    /// A gap with a fail area under it; racers hang over it on a start platform.
    void Gap() {
        area = Zone<FailArea>("fail", {0.0f, kAreaY, 50.0f}, {20.0f, 4.0f, 200.0f});
        Track({VehicleType::Motorcycle});
    }
    static size_t Count(const test::EventLog& log, const std::string& what) {
        const std::vector<std::string> names = log.Names();
        return static_cast<size_t>(std::count(names.begin(), names.end(), what));
    }
};

TEST_F(FailAreaTest, APlayerFallingInLosesTheLevelInTheStepItReachesTheArea) {
    Gap();
    Racer player = AddPlayer("player", {2.0f, 0.0f, 10.0f}, kinds);
    Begin(VehicleType::Motorcycle);
    test::EventLog log;
    float bottomBefore = 0.0f;
    for (int i = 0; i < 200 && Count(log, "Lose") == 0; ++i) {
        // The underside of the racer, half a unit below its position, taken before the step so
        // that the loop ends with the heights on either side of the losing step.
        bottomBefore = player.Position().y - 0.5f;
        Step();
    }
    ASSERT_EQ(Count(log, "Lose"), 1u);
    EXPECT_GT(bottomBefore, kAreaTop);
    EXPECT_LE(player.Position().y - 0.5f, kAreaTop);
    Step(10);
    // Staying in the area for ten more steps must not raise the event again.
    EXPECT_EQ(Count(log, "Lose"), 1u);
}

TEST_F(FailAreaTest, AnOpponentFallingInIsPutBackTenUnitsAboveTheAreaInItsOwnLaneAndRacesOn) {
    Gap();
    Racer player = AddPlayer("player", {2.0f, 50.0f, 0.0f}, kinds);
    // Hangs far above the area, so a Lose in the log could not come from the player falling in.
    player.rb->SetUseGravity(false);
    Racer opponent = AddOpponent("opponent", {-2.0f, 0.0f, 30.0f}, kinds);
    Begin(VehicleType::Motorcycle);
    test::EventLog log;
    float lowest = 0.0f;
    int rescues = 0;
    for (int i = 0; i < 300; ++i) {
        const float before = opponent.Position().y;
        Step();
        lowest = std::min(lowest, opponent.Position().y - 0.5f);
        // A falling racer only loses height, so a rise of more than one unit in a single step
        // marks a rescue.
        if (opponent.Position().y > before + 1.0f) {
            ++rescues;
            EXPECT_FLOAT_EQ(opponent.Position().y, kAreaY + FailArea::kRescueHeight);
            EXPECT_FLOAT_EQ(opponent.Position().x, -2.0f);
            EXPECT_NEAR(opponent.Position().z, 30.0f, 1e-3f);
            EXPECT_LT(opponent.rb->Velocity().y, 0.0f);  // keeps falling as it was
        }
    }
    EXPECT_GE(rescues, 2);  // each fall into the area puts it back again
    EXPECT_GT(lowest, kAreaTop - 1.0f);  // never further in than one step's fall
    EXPECT_EQ(Count(log, "Lose"), 0u);
}

TEST_F(FailAreaTest, OnlyRacersCount) {
    Gap();
    // Starts inside the area, with its underside at -19.5 against a top of -18, so no fall is
    // needed.
    Racer player = AddPlayer("player", {2.0f, -19.0f, 10.0f}, kinds);
    player.root->SetLayer(0);  // the player's body, but not on the racer layer
    Racer bystander = AddRacer("bystander", {-2.0f, -19.0f, 10.0f}, kinds);  // no controller
    Begin(VehicleType::Motorcycle);
    test::EventLog log;
    Step(5);
    EXPECT_EQ(Count(log, "Lose"), 0u);
    // It went on falling; a rescue would have put it well above its start.
    EXPECT_LT(bystander.Position().y, -19.0f);
}

}  // namespace
