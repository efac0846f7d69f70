#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/ui/Text3D.h"
#include "race/VehicleName.h"
#include "vehicles/RaceScene.h"
#include "vehicles/VehicleRaceStates.h"

using namespace engine;
using test::Rows;
using Names = std::vector<std::string>;

namespace {

/// Hands out the given draws in order, so that each index the opponent draws is known.
class ScriptedDraws final : public RandomSource {
public:
    /// The draw that maps to `index` of a range of `count` (Random maps the high bits of draw × span).
    static uint64_t For(int index, int count) {
        return static_cast<uint64_t>((static_cast<unsigned __int128>(index) << 64) / count) + 1;
    }
    std::vector<uint64_t> draws;
    size_t used = 0;
    uint64_t Next() override { return draws.at(used++); }
};

struct AIVehicleControllerTest : test::RaceScene {
    Platform* start = nullptr;
    Platform* water = nullptr;
    Racer opponent;
    AIVehicleController* ai = nullptr;
    VehicleName* tag = nullptr;

    /// The racer's name tag over it, closed, with its names.
    void AddTag(Racer& racer, std::vector<std::string> names) {
        GameObject* node = world->CreateObject("name tag", &racer.root->GetTransform());
        node->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        tag = node->AddComponent<VehicleName>();
        GameObject* panel = world->CreateObject("panel", &node->GetTransform());
        panel->SetActive(false);
        tag->panel = panel;
        tag->nickText = panel->AddComponent<Text3D>();
        tag->nickNames = std::move(names);
        racer.system->vehicleName = tag;
    }

    /// The opponent on a long start platform (optimal `startOptimal`), water further on, set up as a
    /// level scene does: trigger enters of the first step first, then the hand-out, then the start.
    void Build(std::vector<VehicleType> kinds, VehicleType startOptimal = VehicleType::Motorcycle, int levelLoop = 0,
               Names tagNames = {}) {
        Ground(-50.0f, 3000.0f);
        const auto rows = Rows({{VehicleType::Motorcycle, 20.0f}, {VehicleType::SpeedBoat, 5.0f}, {VehicleType::SUV, 9.0f}});
        start = AddPlatform("start", PlatfromType::Start, startOptimal, rows, -10.0f, 200.0f);
        water = AddPlatform("water", PlatfromType::Road, VehicleType::SpeedBoat,
                            Rows({{VehicleType::Motorcycle, 6.0f}, {VehicleType::SpeedBoat, 22.0f}, {VehicleType::SUV, 4.0f}}),
                            200.0f, 400.0f);
        opponent = AddOpponent("opponent", {-3.0f, 0.5f, 0.0f}, kinds);
        ai = opponent.root->GetComponent<AIVehicleController>();
        if (!tagNames.empty()) AddTag(opponent, std::move(tagNames));
        gameData.levelLoop = levelLoop;
        Step();
        HandOut(std::move(kinds));
        Step();
        StartLevel(VehicleType::Motorcycle, start);
    }
    VehicleSystem& System() { return *opponent.system; }
    /// The opponent's picks after the level start, with their times relative to it.
    std::vector<std::pair<std::string, float>> Picks(const test::EventLog& log, float from) const {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& e : log.entries)
            if (e.what.rfind("AIChange", 0) == 0) out.emplace_back(e.what, e.time - from);
        return out;
    }
};

TEST_F(AIVehicleControllerTest, ReactionTimeFallsWithTheLevelLoopToAFloor) {
    for (auto [levelLoop, mind] : {std::pair{0, 1.2f}, {4, 1.02f}, {8, 0.84f}, {16, 0.48f}, {40, 0.48f}, {-5, 1.2f}})
        EXPECT_NEAR(AIVehicleController::ReactionTime(levelLoop), mind, 1e-6f) << levelLoop;
    Build({VehicleType::Motorcycle}, VehicleType::Motorcycle, 8);
    EXPECT_NEAR(ai->mind, 0.84f, 1e-6f);
    EXPECT_TRUE(ai->aiControl);
    EXPECT_EQ(ai->vehicleController, gm->player);
}

TEST_F(AIVehicleControllerTest, TheLevelStartOpensTheRacersNameTagWithOneOfItsNames) {
    Build({VehicleType::Motorcycle}, VehicleType::Motorcycle, 0, {"Ayla", "Brannock"});
    EXPECT_TRUE(tag->panel->ActiveSelf());
    const std::string name = tag->nickText->GetText();
    EXPECT_TRUE(name == "Ayla" || name == "Brannock") << name;
    EXPECT_EQ(System().currentVehicleType, VehicleType::Motorcycle) << "the start kind taken as well";
    EXPECT_TRUE(tag->Facing()) << "facing the camera from now on";
}

TEST_F(AIVehicleControllerTest, AWrongPickThenTheRightOneAfterTheReactionTimeAndAgainAfterTwoSeconds) {
    test::EventLog log;
    Build({VehicleType::Motorcycle, VehicleType::SpeedBoat});
    const float t0 = Now();
    EXPECT_EQ(System().currentVehicleType, VehicleType::Motorcycle);
    EXPECT_EQ(ai->GetOptimalTypes(), &level->optimalTypes);  // the level's own list
    EventManager::VehicleStartRace.Raise();
    while (Now() - t0 < 4.2f) Step();

    const auto picks = Picks(log, t0);
    ASSERT_EQ(picks.size(), 5u);
    const std::pair<const char*, float> expected[] = {
        {"AIChange(Motorcycle)", 0.0f},   // the start kind
        {"AIChange(SpeedBoat)", 0.5f},    // first wrong pick
        {"AIChange(Motorcycle)", 0.52f},  // the start's pending platform flag cuts the wait to a frame
        {"AIChange(SpeedBoat)", 2.54f},   // after 2 s on the right kind
        {"AIChange(Motorcycle)", 3.76f},  // after the full reaction time of 1.2 s
    };
    for (size_t i = 0; i < picks.size(); ++i) {
        EXPECT_EQ(picks[i].first, expected[i].first) << i;
        EXPECT_NEAR(picks[i].second, expected[i].second, 0.025f) << i;
    }
    EXPECT_EQ(System().currentVehicleType, VehicleType::Motorcycle);
}

TEST_F(AIVehicleControllerTest, ANewPlatformEndsTheHoldAndItsKindFollowsAfterTheReactionTime) {
    test::EventLog log;
    Build({VehicleType::Motorcycle, VehicleType::SpeedBoat}, VehicleType::Motorcycle, 16);
    const float t0 = Now();
    EventManager::VehicleStartRace.Raise();
    while (Now() - t0 < 1.0f) Step();  // holding the right kind since 0.52 s
    log.Clear();
    const float entered = Now();
    EventManager::AIVehicleSetPlatform.Raise(water);
    while (Now() - entered < 1.0f) Step();
    const auto picks = Picks(log, entered);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].first, "AIChange(Motorcycle)");  // the hold ends at the next frame: a wrong pick
    EXPECT_NEAR(picks[0].second, 0.02f, 0.025f);
    EXPECT_EQ(picks[1].first, "AIChange(SpeedBoat)");  // after the reaction time of 0.48 s
    EXPECT_NEAR(picks[1].second - picks[0].second, 0.48f, 0.025f);
    EXPECT_EQ(System().currentVehicleType, VehicleType::SpeedBoat);
}

TEST_F(AIVehicleControllerTest, AnotherPlatformDuringTheReactionWaitTakesItsKindAFrameLater) {
    test::EventLog log;
    Build({VehicleType::Motorcycle, VehicleType::SpeedBoat}, VehicleType::Motorcycle, 0);
    const float t0 = Now();
    EventManager::VehicleStartRace.Raise();
    while (Now() - t0 < 2.8f) Step();  // the wrong pick came at 2.54 s; the wait runs to 3.76 s
    ASSERT_EQ(System().currentVehicleType, VehicleType::SpeedBoat);
    log.Clear();
    const float entered = Now();
    EventManager::AIVehicleSetPlatform.Raise(start);
    Step(3);
    const auto picks = Picks(log, entered);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].first, "AIChange(Motorcycle)");
    EXPECT_NEAR(picks[0].second, 0.02f, 0.025f);
}

TEST_F(AIVehicleControllerTest, TheWrongPickIsDrawnUniformlyAndRedrawnWhileItSuitsThePlatform) {
    ScriptedDraws draws;
    draws.draws = {ScriptedDraws::For(1, 3), ScriptedDraws::For(1, 3), ScriptedDraws::For(2, 3)};
    Random::ScopedSource pin(draws);
    test::EventLog log;
    Build({VehicleType::Motorcycle, VehicleType::SpeedBoat, VehicleType::SUV}, VehicleType::SpeedBoat);
    log.Clear();
    while (log.entries.empty()) Step();
    EXPECT_EQ(log.Names(), (Names{"AIChange(SUV)"}));  // index 1 is the boat: drawn again twice
    EXPECT_EQ(draws.used, 3u);
}

struct AIWithoutWrongPicks : AIVehicleControllerTest, ::testing::WithParamInterface<std::vector<VehicleType>> {};

TEST_P(AIWithoutWrongPicks, OnlyRightPicksAndTheLoopGoesOn) {
    test::EventLog log;
    Build(GetParam());
    const float t0 = Now();
    EventManager::VehicleStartRace.Raise();
    while (Now() - t0 < 5.0f) Step();
    const auto picks = Picks(log, t0);
    ASSERT_GE(picks.size(), 3u);  // the start kind, then a right pick every 2 s or so
    for (const auto& [what, time] : picks) EXPECT_EQ(what, "AIChange(Motorcycle)") << time;
}

INSTANTIATE_TEST_SUITE_P(EmptyOrAllSuitTheStart, AIWithoutWrongPicks,
                         ::testing::Values(std::vector<VehicleType>{}, std::vector<VehicleType>{VehicleType::Motorcycle}));

TEST_F(AIVehicleControllerTest, ALateRaceStartGetsTheRightKindOneFrameAfterIt) {
    test::EventLog log;
    Build({VehicleType::Motorcycle, VehicleType::SpeedBoat});
    const float t0 = Now();
    while (Now() - t0 < 1.5f) Step();
    EXPECT_EQ(System().currentVehicleType, VehicleType::SpeedBoat);  // the wrong pick, made while waiting
    const float started = Now();
    EventManager::VehicleStartRace.Raise();
    Step(3);
    const auto picks = Picks(log, started);
    ASSERT_FALSE(picks.empty());
    EXPECT_EQ(picks.back().first, "AIChange(Motorcycle)");
    EXPECT_NEAR(picks.back().second, 0.02f, 0.025f);
}

TEST_F(AIVehicleControllerTest, EveryPlatformAddsAFiftiethAndTheEndStopsIt) {
    Build({VehicleType::Motorcycle, VehicleType::SpeedBoat});
    EXPECT_NEAR(System().speedMultiple, 1.05f, 1e-6f);
    Platform* bare = AddPlatform("bare", PlatfromType::Road, VehicleType::Tram, {}, 5000.0f, 5010.0f);
    EventManager::AIVehicleSetPlatform.Raise(water);
    EventManager::AIVehicleSetPlatform.Raise(bare);  // declined by the racer, counted all the same
    EXPECT_NEAR(System().speedMultiple, 1.15f, 1e-6f);
    EXPECT_EQ(System().currentPlatform, water);
    EXPECT_TRUE(ai->changePlatform);

    test::EventLog log;
    EventManager::LevelManagerWin.Raise();
    EXPECT_FALSE(ai->aiControl);
    EXPECT_EQ(System().speedMultiple, 1.0f);
    EXPECT_EQ(System().currentSpeed, 0.0f);
    ASSERT_NE(dynamic_cast<Vehicle_Stop*>(System().currentState.get()), nullptr);
    EXPECT_EQ(System().brakePower, 1.0f);
    EventManager::AIVehicleSetPlatform.Raise(start);
    EventManager::AIVehicleChange.Raise(VehicleType::SpeedBoat);
    EXPECT_EQ(System().speedMultiple, 1.0f);
    EXPECT_EQ(System().currentPlatform, water);
    EXPECT_EQ(System().currentVehicleType, VehicleType::Motorcycle);
    Step(200);  // the loop ends at its next cycle and picks nothing more
    EXPECT_EQ(ai->RunningSequenceCount(), 0u);
    EXPECT_EQ(log.Names(), (Names{"Win", "AISetPlatform(start)", "AIChange(SpeedBoat)"}));
}

TEST_F(AIVehicleControllerTest, AContinueLinesUpBesideThePlayerAtZeroPointNineAndRestartsTheLoop) {
    Racer player = AddPlayer("player", {3.0f, 0.5f, 0.0f}, {VehicleType::Motorcycle, VehicleType::SpeedBoat});
    Build({VehicleType::Motorcycle, VehicleType::SpeedBoat});
    EventManager::VehicleStartRace.Raise();
    Step(100);
    EventManager::LevelManagerLose.Raise();
    Step(50);

    test::EventLog log;
    EventManager::ContinuousGame.Raise();
    const float t0 = Now();
    EXPECT_TRUE(ai->aiControl);
    EXPECT_NEAR(System().speedMultiple, 0.9f, 1e-6f);
    EXPECT_EQ(System().currentSpeed, 0.0f);
    const Vec3 p = opponent.Position();  // the player stands 2 above its platform by now
    EXPECT_FLOAT_EQ(player.Position().y, start->GetTransform().Position().y + 2.0f);
    EXPECT_FLOAT_EQ(p.x, -3.0f);
    EXPECT_FLOAT_EQ(p.z, player.Position().z);
    EXPECT_FLOAT_EQ(p.y, player.Position().y);
    EXPECT_EQ(ai->RunningSequenceCount(), 1u);
    EventManager::AIVehicleSetPlatform.Raise(water);
    EXPECT_NEAR(System().speedMultiple, 0.95f, 1e-6f);
    while (Now() - t0 < 0.6f) Step();
    const auto picks = Picks(log, t0);
    ASSERT_FALSE(picks.empty());
    EXPECT_NEAR(picks.front().second, 0.5f, 0.025f);  // a fresh loop's first pick
}

TEST_F(AIVehicleControllerTest, AContinueLinesBothUpWhicheverControllerHearsItFirst) {
    Racer player = AddPlayer("player", {3.0f, 0.5f, 0.0f}, {VehicleType::Motorcycle, VehicleType::SpeedBoat});
    Build({VehicleType::Motorcycle, VehicleType::SpeedBoat});
    EventManager::VehicleStartRace.Raise();
    Step(100);
    EventManager::LevelManagerLose.Raise();
    Step(50);
    // Re-enabling the player's controller puts its handler behind the opponent's on the bus.
    auto* controller = player.root->GetComponent<VehicleController>();
    controller->SetEnabled(false);
    controller->SetEnabled(true);

    EventManager::ContinuousGame.Raise();
    EXPECT_FLOAT_EQ(player.Position().y, start->GetTransform().Position().y + 2.0f);
    EXPECT_FLOAT_EQ(opponent.Position().y, player.Position().y);
    EXPECT_FLOAT_EQ(opponent.Position().z, player.Position().z);
}

}  // namespace
