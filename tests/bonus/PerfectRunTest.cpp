#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/LevelEndScene.h"

using namespace engine;
using namespace test::levelend;

namespace {

constexpr int kRoads = 7;
constexpr float kRoadLength = 40.0f;
constexpr float kFirstRoadZ = 30.0f;
constexpr float kEndZ = kFirstRoadZ + kRoads * kRoadLength;  // 310
constexpr float kBonusRoadZ = kEndZ + 20.0f;

/// A whole level played with physics: the start, seven platforms in the player's lane (each with
/// its perfect counter over its first 30 %), the end, the bonus road behind it, the perfect meter,
/// the win panel and what the level manager does with them. The player plays perfectly except,
/// when asked, for one wrong switch.
struct PerfectRun : LevelEndScene {
    Racer player;
    PerfectPlayer* bot = nullptr;
    PerfectPlatform* road = nullptr;
    const std::vector<VehicleType> kinds = {VehicleType::Motorcycle, VehicleType::SpeedBoat, VehicleType::ATV,
                                            VehicleType::Tractor};

    static std::vector<PlatformData> RowsFor(VehicleType optimal) {
        std::vector<PlatformData> rows;
        for (VehicleType k : {VehicleType::Motorcycle, VehicleType::SpeedBoat, VehicleType::ATV, VehicleType::Tractor})
            rows.push_back({std::string(ToString(k)), k, k == optimal ? 20.0f : (k == VehicleType::Tractor ? 6.0f : 8.0f)});
        return rows;
    }

    void Build(int wrongOn = 0) {
        gameData.levelLoop = 12;
        gameData.coin = 50;
        Ground(-50.0f, 700.0f);
        Platform* start = AddPlatform("start", PlatfromType::Start, VehicleType::Motorcycle,
                                      RowsFor(VehicleType::Motorcycle), -10.0f, kFirstRoadZ);
        const VehicleType cycle[] = {VehicleType::SpeedBoat, VehicleType::ATV, VehicleType::Motorcycle};
        for (int i = 0; i < kRoads; ++i) {
            const float z0 = kFirstRoadZ + kRoadLength * i;
            creator->playerPlatforms.emplace_back(AddPlatform("road " + std::to_string(i + 1), PlatfromType::Road,
                                                              cycle[i % 3], RowsFor(cycle[i % 3]), z0,
                                                              z0 + kRoadLength, kPlayerLane, 3.0f, true));
        }
        AddPlatform("end", PlatfromType::End, VehicleType::Motorcycle, RowsFor(VehicleType::Motorcycle), kEndZ,
                    kEndZ + 20.0f);
        road = AddBonusRoad(kBonusRoadZ);
        player = AddPlayer({kPlayerLane, 0.5f, 0.0f}, kinds);
        BuildPerfectPanel({{1, 0, 0, 1}, {1, 0.5f, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1},
                           {0, 1, 1, 1}});
        BuildWinPanel();
        BuildLosePanel();
        BuildDirector();
        bot = world->CreateObject("bot")->AddComponent<PerfectPlayer>();
        bot->racer = player.system;
        bot->wrongOn = wrongOn;
        bot->wrongKind = VehicleType::Tractor;
        StartRace(kinds, VehicleType::Motorcycle, start);
    }

    /// What the interface showed after each change of the streak: the text at once, the meter when
    /// its motion was over.
    struct Sample {
        int count;
        std::string text;
        float meter = -1.0f;
    };
    std::vector<Sample> RunToTheWin(const EventRecord& events) {
        std::vector<Sample> samples;
        int last = 0;
        float changedAt = -1.0f;
        while (events.Count("Win") == 0) {
            Step();
            EXPECT_LT(Now(), 60.0f) << "the player never reached the end";
            if (Now() > 60.0f) break;
            if (perfect->perfectCount != last) {
                last = perfect->perfectCount;
                samples.push_back({last, perfect->perfectText->GetText()});
                changedAt = Now();
            }
            if (changedAt >= 0.0f && Now() - changedAt >= PerfectManager::kMeterSeconds + 0.03f) {
                samples.back().meter = perfect->perfectMeter->Value();
                changedAt = -1.0f;
            }
        }
        return samples;
    }
    size_t LitSegments() const {
        size_t n = 0;
        for (const auto& node : road->platfroms)
            n += node->GetGameObject().GetComponent<PerfectPlatfromObject>()->fx->ActiveSelf();
        return n;
    }
};

TEST_F(PerfectRun, APerfectPlayersStreakRaisesTheMultiplierToOneAndAHalfAndLowersTheMeterOneStepEach) {
    EventRecord events;
    Build();
    const std::vector<Sample> samples = RunToTheWin(events);

    ASSERT_EQ(samples.size(), 7u);
    for (size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(samples[i].count, static_cast<int>(i) + 1);
        EXPECT_EQ(samples[i].text, "Perfect x" + std::to_string(i + 2));
        // The meter runs 0 … 6 and stands at 6 − streak (it cannot go below 0).
        EXPECT_FLOAT_EQ(samples[i].meter, std::max(0.0f, 6.0f - static_cast<float>(i + 1)));
    }
    const float expected[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.5f, 1.5f};
    ASSERT_EQ(events.multiples.size(), 7u) << "nothing else touched the multiplier";
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(events.multiples[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(events.Count("Add"), 7u) << "every counter found its switch right";
    EXPECT_EQ(events.Count("Clear"), 0u);
    EXPECT_EQ(HapticCount("heavy_impact"), 7u);

    // Spent on the road: all seven segments, the last one ends the run.
    ASSERT_TRUE(RunUntil([&] { return events.Count("PerfectlyDone") == 1; }, 20.0f));
    EXPECT_EQ(events.Count("Reduce"), 7u);
    EXPECT_EQ(LitSegments(), 7u);
    EXPECT_EQ(perfect->gameEndTotalPerfectCount, 7);
    Seconds(GG_UI_WinPanel::kClaimDelay + 0.05f);
    EXPECT_EQ(win->earnedCoin, 800) << "base 100 times the streak + 1";
}

TEST_F(PerfectRun, AStreakOfThreeAtTheWinSpendsThreeSegmentsAndPaysTheBaseTimesFour) {
    EventRecord events;
    Build(4);  // wrong on the fourth counter: the last three platforms make the streak
    const std::vector<Sample> samples = RunToTheWin(events);
    ASSERT_GE(samples.size(), 5u);
    EXPECT_EQ(samples[3].count, 0) << "the break";
    EXPECT_EQ(events.Count("Clear"), 1u);
    EXPECT_EQ(perfect->perfectCount, 3);

    ASSERT_TRUE(RunUntil([&] { return events.Count("PerfectlyDone") == 1; }, 20.0f));
    EXPECT_EQ(events.Count("Reduce"), 3u);
    EXPECT_EQ(HapticCount("rigid_impact"), 3u);
    Seconds(3.0f);  // the racer brakes within the third segment (PERFECT X4)
    EXPECT_EQ(LitSegments(), 3u);
    EXPECT_LT(player.Position().z, kBonusRoadZ + 40.0f);
    EXPECT_LT(player.system->currentSpeed, 0.5f);

    ASSERT_TRUE(win->IsRewardOffered());
    EXPECT_EQ(win->earnedCoin, 400);
    EXPECT_EQ(win->getCoinText->GetText(), "400");
    win->GETBUTTON();
    EXPECT_EQ(gameData.coin, 450);
    EXPECT_EQ(events.storedCoinAtWinGame, std::vector<int>{450});
}

}  // namespace
