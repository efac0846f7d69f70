#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "core/EventManager.h"
#include "core/LevelManager.h"
#include "core/TapToStart.h"
#include "platform/ui/Image.h"
#include "race/AIVehicleController.h"
#include "race/SelectButton.h"
#include "scenario/LevelRun.h"
#include "track/Platform.h"
#include "vehicles/VehicleSystem.h"

namespace {

using test::TraceEntry;
using LevelRun = test::LevelRun;

bool IsEvent(const TraceEntry& e, const char* name) { return e.kind == "event" && e.name == name; }

/// A player who takes the boat on every platform: it floats across level 1's water but crawls on
/// its roads, so the opponent reaches the end first (an idle player would sink in the water and
/// lose there instead).
std::unique_ptr<RaceBot> BoatOnly() {
    std::string error;
    const std::string file = (std::filesystem::temp_directory_path() / "racer-boat-only.txt").string();
    std::ofstream(file) << "at 0.5 start\non VehicleSetPlatform 0.3 SpeedBoat\n";
    std::unique_ptr<RaceBot> bot = MakeRaceBot("script:" + file, 1, error);
    std::filesystem::remove(file);
    EXPECT_TRUE(bot) << error;
    return bot;
}

TEST_F(LevelRun, AGoodPlayerWinsLevelOneAndTheNextLevelLoads) {
    Start(0, 0, "good");
    run->Run();
    ASSERT_EQ(run->Summary().levels.size(), 1u);
    const SimLevel& level = run->Summary().levels[0];
    EXPECT_EQ(level.scene, "A Level 1");
    EXPECT_EQ(level.result, "win");
    EXPECT_GT(level.margin, 0.0f);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Loading", "A Level 1", "A Level 2"}));

    std::vector<std::string> flow = Events([](const TraceEntry& e) {
        return e.name == "LevelManagerWin" || e.name == "LevelManagerLose" || e.name == "WinGame" || e.name == "LoseGame";
    });
    EXPECT_EQ(flow, (std::vector<std::string>{"LevelManagerWin()", "WinGame()"}));
    EXPECT_EQ(run->Assets().gameData.level, 2);
    EXPECT_EQ(run->Assets().gameData.levelLoop, 2);
}

TEST_F(LevelRun, AnIdlePlayerLosesAndTheSameLevelReloads) {
    Start(0, 0, "idle");
    run->Run();
    ASSERT_EQ(run->Summary().levels.size(), 1u);
    EXPECT_EQ(run->Summary().levels[0].result, "lose");
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Loading", "A Level 1", "A Level 1"}));
    EXPECT_EQ(Events([](const TraceEntry& e) { return e.name == "LevelManagerLose" || e.name == "LoseGame"; }),
              (std::vector<std::string>{"LevelManagerLose()", "LoseGame()"}));
    EXPECT_EQ(run->Assets().gameData.level, 1);
    EXPECT_EQ(run->Assets().gameData.playGameCount, 1);
    // The loss was saved at once.
    bool savedLoss = false;
    for (const std::string& line : run->TraceLines())
        savedLoss = savedLoss || (line.find("\"kind\":\"save\"") != std::string::npos &&
                                  line.find("playGameCount\\\":1") != std::string::npos);
    EXPECT_TRUE(savedLoss);
}

TEST_F(LevelRun, TheStartKindsButtonIsMarkedOneFrameAfterTheLevelStartWithoutAVehicleChange) {
    Start(1, 1, std::make_unique<test::HandsOff>());
    ASSERT_TRUE(RunUntil([&] {
        for (const TraceEntry& e : Trace())
            if (IsEvent(e, "StartGame")) return true;
        return false;
    }));
    const VehicleType start = View().Level()->startVehicleType;
    SelectButton* button = View().ButtonOf(start);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsSelected()) << "the level start has just run";
    Frames(1);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_FLOAT_EQ(button->buttonImage->GetTransform().LocalScale().x, SelectButton::kSelectedScale);
    // The only vehicle change is the player's controller putting the racer in the start kind.
    EXPECT_EQ(Events([](const TraceEntry& e) { return e.name == "VehicleChange" || e.name == "AllButtonUnselected"; }),
              std::vector<std::string>{"VehicleChange(" + std::string(ToString(start)) + ")"});
}

TEST_F(LevelRun, SelectionPressesAreIgnoredBeforeTheStartTap) {
    Start(1, 1, std::make_unique<test::HandsOff>());
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    Seconds(1.0);
    EXPECT_FALSE(View().Press(VehicleType::SpeedBoat));
    EXPECT_EQ(View().Player()->currentVehicleType, VehicleType::Motorcycle);

    ASSERT_TRUE(View().TapStart());
    ASSERT_TRUE(RunUntil([&] { return View().Player()->startRace; }, 2.0));
    Frames(1);
    EXPECT_TRUE(View().Press(VehicleType::SpeedBoat));
    EXPECT_EQ(View().Player()->currentVehicleType, VehicleType::SpeedBoat);
    EXPECT_EQ(Events([](const TraceEntry& e) { return e.name == "VehicleChange"; }),
              (std::vector<std::string>{"VehicleChange(Motorcycle)", "VehicleChange(SpeedBoat)"}));
}

TEST_F(LevelRun, SpeedsFollowThePlatformsTableAndTheMultiplier) {
    // Before the tap the racers stand on the start platform, their speed rising toward its table.
    Start(1, 1, std::make_unique<test::HandsOff>());
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    VehicleSystem& player = *View().Player();
    VehicleSystem& enemy = *View().Enemy();
    Platform& start = *player.currentPlatform;
    const float row = start.GetPlatformData(VehicleType::Motorcycle)->speed;
    Seconds(8.0);
    EXPECT_NEAR(player.currentSpeed, row, 0.01f * row);
    // The opponent made its wrong pick while waiting: its kind's row, times its own multiplier.
    ASSERT_NE(enemy.currentPlatformData, nullptr);
    EXPECT_EQ(enemy.currentPlatformData, start.GetPlatformData(enemy.currentVehicleType));
    EXPECT_NEAR(enemy.currentSpeed, enemy.currentPlatformData->speed * enemy.speedMultiple, 0.01f * row);

    EventManager::VehicleSetSpeedMultiple.Raise(1.5f);
    Seconds(8.0);
    EXPECT_NEAR(player.currentSpeed, 1.5f * row, 0.01f * row);

    EventManager::VehicleChange.Raise(VehicleType::SpeedBoat);  // as a press would
    Seconds(8.0);
    EXPECT_NEAR(player.currentSpeed, 1.5f * start.GetPlatformData(VehicleType::SpeedBoat)->speed, 0.01f * row);
}

TEST_F(LevelRun, TheOpponentPicksWrongThenRightAfterItsReactionGrowsFasterPerPlatformAndStopsAtTheEnd) {
    // Level 5 has no water or sky, where a sinking racer comes back up into the volumes it left;
    // its obstacle holds the idle player for good, so the opponent reaches the end.
    ContentReport report;
    const std::optional<Content> content = LoadContent(test::GameContentDir(), report);
    ASSERT_TRUE(content) << report.Text();
    Start(5, 1, "idle");
    ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }));
    AIVehicleController& ai = *View().Opponent();
    EXPECT_FLOAT_EQ(ai.mind, AIVehicleController::ReactionTime(1));

    // On each platform of its lane: a wrong pick at once and the platform's kind `mind` later; or,
    // when it came in while still waiting to react on the platform before, the platform's kind at
    // once (the new platform cuts that wait short).
    const std::vector<TraceEntry> trace = Trace();
    int wrongThenRight = 0;
    for (size_t i = 0; i < trace.size(); ++i) {
        const TraceEntry& enter = trace[i];
        if (!IsEvent(enter, "AIVehicleSetPlatform") || enter.args[0].rfind("Platform E", 0) != 0) continue;
        std::vector<const TraceEntry*> picks;
        for (size_t j = i + 1; j < trace.size() && picks.size() < 2; ++j) {
            if (IsEvent(trace[j], "AIVehicleSetPlatform") || IsEvent(trace[j], "LevelManagerLose")) break;
            if (IsEvent(trace[j], "AIVehicleChange")) picks.push_back(&trace[j]);
        }
        if (picks.empty()) continue;
        const TerrainContent* terrain = content->Terrain(enter.args[0].substr(enter.args[0].rfind(' ') + 1));
        ASSERT_TRUE(terrain) << enter.args[0];
        const std::string optimal(ToString(terrain->optimalKind));
        EXPECT_LE(picks[0]->frame, enter.frame + 1) << "it reacts to a new platform at once: " << enter.args[0];
        if (picks[0]->args[0] == optimal) continue;
        ASSERT_EQ(picks.size(), 2u) << enter.args[0];
        EXPECT_EQ(picks[1]->args[0], optimal) << enter.args[0];
        EXPECT_NEAR(picks[1]->time - picks[0]->time, ai.mind, 2 * SimRun::kFrame) << enter.args[0];
        ++wrongThenRight;
    }
    EXPECT_GE(wrongThenRight, 1);

    // +0.05 for every platform it entered while racing, the start included; after the end, 1.
    int entered = 0;
    for (const TraceEntry& e : trace) {
        if (IsEvent(e, "AIVehicleSetPlatform")) ++entered;
        if (IsEvent(e, "LevelManagerLose")) break;
    }
    EXPECT_GE(entered, 5);
    EXPECT_FALSE(ai.aiControl);
    VehicleSystem& enemy = *View().Enemy();
    EXPECT_FLOAT_EQ(enemy.speedMultiple, 1.0f);
    const float speedAtEnd = enemy.currentSpeed;
    Seconds(1.0);
    EXPECT_LT(enemy.currentSpeed, speedAtEnd * 0.5f + 0.01f) << "it brakes";
}

TEST_F(LevelRun, TheOpponentsMultiplierRisesByAFiftiethPerPlatform) {
    Start(1, 1, BoatOnly());
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }));
    VehicleSystem& enemy = *View().Enemy();
    size_t seen = 0;
    int entries = 0;
    bool over = false;
    while (!over) {
        Frames(1);
        const std::vector<std::string>& lines = run->TraceLines();
        for (; seen < lines.size() && !over; ++seen) {
            over = lines[seen].find("\"name\":\"LevelManagerLose\"") != std::string::npos;
            if (lines[seen].find("\"name\":\"AIVehicleSetPlatform\"") != std::string::npos) ++entries;
        }
        if (!over) {
            EXPECT_NEAR(enemy.speedMultiple, 1.0f + 0.05f * entries, 1e-4f) << entries;
        }
    }
    EXPECT_GE(entries, 5);
}

TEST_F(LevelRun, TheEndPlatformDecidesOnceOpponentFirstThenThePlayerIsToldOfItAsAnyPlatform) {
    Start(1, 1, BoatOnly());
    ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }));
    Platform& finish = *View().Level()->finishPlatform;
    EXPECT_FALSE(finish.IsArmedEnd()) << "disarmed by the opponent";
    const size_t before = Trace().size();

    // The player comes in after the opponent (put straight onto the finish: the idle racer is slow).
    VehicleSystem& player = *View().Player();
    const engine::Vec3 p = player.GetTransform().Position();
    player.GetTransform().SetPosition({p.x, p.y, finish.GetTransform().Position().z});
    Frames(3);
    EXPECT_EQ(Events([](const TraceEntry& e) {
                  return e.name == "LevelManagerWin" || e.name == "LevelManagerLose" || e.name == "VehicleSetPlatform";
              }, before),
              std::vector<std::string>{"VehicleSetPlatform(Finish Platform)"});
    EXPECT_EQ(Events([](const TraceEntry& e) { return e.name == "LevelManagerLose"; }).size(), 1u);
    EXPECT_EQ(run->Summary().levels[0].result, "lose");
}

}  // namespace
