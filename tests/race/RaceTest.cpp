#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vehicles/RaceScene.h"
#include "vehicles/VehicleRaceStates.h"

using namespace engine;
using test::Rows;

namespace {

constexpr float kPlayerLane = 2.0f;
constexpr float kOpponentLane = -2.0f;

/// Switches the player to the platform's optimal kind as soon as it enters one, as a perfect
/// player would.
class EagerPlayer {
public:
    EagerPlayer() { EventManager::VehicleSetPlatform.Add(this, &EagerPlayer::Entered); }
    ~EagerPlayer() { EventManager::VehicleSetPlatform.Remove(this, &EagerPlayer::Entered); }
    EagerPlayer(const EagerPlayer&) = delete;
    EagerPlayer& operator=(const EagerPlayer&) = delete;

private:
    void Entered(Platform* p) {
        if (p) EventManager::VehicleChange.Raise(p->optimalType);
    }
};

/// Two racers in their lanes: a shared start, a long water platform in each lane, a shared end.
struct RaceTest : test::RaceScene {
    Racer player, opponent;
    AIVehicleController* ai = nullptr;
    Platform* start = nullptr;
    Platform* end = nullptr;

    void Build() {
        Ground(-50.0f, 1000.0f);
        const auto land = Rows({{VehicleType::Motorcycle, 20.0f}, {VehicleType::SpeedBoat, 5.0f}});
        const auto sea = Rows({{VehicleType::Motorcycle, 5.0f}, {VehicleType::SpeedBoat, 22.0f}});
        start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle, land, -10.0f, 30.0f);
        AddPlatform("water-player", PlatfromType::Road, VehicleType::SpeedBoat, sea, 30.0f, 230.0f, kPlayerLane, 3.0f);
        AddPlatform("water-opponent", PlatfromType::Road, VehicleType::SpeedBoat, sea, 30.0f, 230.0f, kOpponentLane, 3.0f);
        end = AddPlatform("end", PlatfromType::End, VehicleType::Motorcycle, land, 230.0f, 260.0f);
        const std::vector<VehicleType> kinds = {VehicleType::Motorcycle, VehicleType::SpeedBoat};
        player = AddPlayer("player", {kPlayerLane, 0.5f, 0.0f}, kinds);
        opponent = AddOpponent("opponent", {kOpponentLane, 0.5f, 0.0f}, kinds);
        ai = opponent.root->GetComponent<AIVehicleController>();
        gameData.levelLoop = 0;
        Step();
        HandOut(kinds);
        Step();
        StartLevel(VehicleType::Motorcycle, start);
        Step(30);
        EventManager::VehicleStartRace.Raise();
    }
    /// Runs until the level is decided (and `extra` seconds more).
    void RunToTheEnd(const test::EventLog& log, float extra) {
        const auto decided = [&] {
            const auto n = log.Names();
            return std::find_if(n.begin(), n.end(), [](const std::string& s) { return s == "Win" || s == "Lose"; }) !=
                   n.end();
        };
        while (!decided()) {
            Step();
            ASSERT_LT(Now(), 60.0f) << "nobody reached the end";
        }
        const float t = Now();
        while (Now() - t < extra) Step();
    }
    static VehicleSystem& System(const Racer& r) { return *r.system; }
    static size_t Count(const std::vector<std::string>& names, const std::string& what) {
        return static_cast<size_t>(std::count(names.begin(), names.end(), what));
    }
};

TEST_F(RaceTest, AnOpponentFirstLosesTheLevelOnceAndThePlayerArrivesOnAnOrdinaryPlatform) {
    test::EventLog log;
    Build();  // the player never switches: a motorcycle on water
    RunToTheEnd(log, 0.0f);
    EXPECT_EQ(Count(log.Names(), "Lose"), 1u);
    EXPECT_EQ(Count(log.Names(), "AISetPlatform(end)"), 0u);
    // The opponent grew by 0.05 per platform (start, water) until it stopped: then back to 1.
    EXPECT_EQ(System(opponent).speedMultiple, 1.0f);
    EXPECT_FALSE(ai->aiControl);

    // The player brakes too (power 1); carried close to the end, it rolls in on what speed it has left.
    ASSERT_NE(dynamic_cast<Vehicle_Stop*>(System(player).currentState.get()), nullptr);
    ASSERT_GT(System(player).currentSpeed, 2.0f);
    const Vec3 p = player.Position();
    player.root->GetTransform().SetPosition({p.x, p.y, 229.0f});
    while (player.Position().z < 232.0f) {
        Step();
        ASSERT_LT(Now(), 60.0f);
    }
    Step();
    const auto names = log.Names();
    EXPECT_EQ(Count(names, "Lose"), 1u);
    EXPECT_EQ(Count(names, "Win"), 0u);
    EXPECT_EQ(names.back(), "SetPlatform(end)");
    EXPECT_EQ(System(player).currentPlatform, end);
    // The opponent brakes to a halt at power 1.
    EXPECT_NE(dynamic_cast<Vehicle_Stop*>(System(opponent).currentState.get()), nullptr);
    EXPECT_LT(System(opponent).currentSpeed, 0.5f);
}

TEST_F(RaceTest, APlayerWhoSwitchesAtOnceBeatsTheOpponentsReactionTime) {
    EagerPlayer eager;
    test::EventLog log;
    float opponentMultiple = 0.0f;
    Build();
    opponentMultiple = System(opponent).speedMultiple;
    EXPECT_NEAR(opponentMultiple, 1.05f, 1e-6f);  // the start platform's fiftieth
    RunToTheEnd(log, 0.02f);
    const auto names = log.Names();
    EXPECT_EQ(Count(names, "Win"), 1u);
    EXPECT_EQ(Count(names, "Lose"), 0u);
    EXPECT_EQ(Count(names, "AISetPlatform(water-opponent)"), 1u);
    // Both stop: the player without a bonus brakes at power 3, the opponent at power 1.
    EXPECT_NE(dynamic_cast<Vehicle_Stop*>(System(player).currentState.get()), nullptr);
    EXPECT_EQ(System(player).brakePower, 3.0f);
    EXPECT_NE(dynamic_cast<Vehicle_Stop*>(System(opponent).currentState.get()), nullptr);
    EXPECT_EQ(System(opponent).brakePower, 1.0f);
    EXPECT_LT(opponent.Position().z, player.Position().z);
}

}  // namespace
