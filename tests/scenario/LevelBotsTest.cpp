#include <memory>
#include <string>

#include "content/ContentLoader.h"
#include "scenario/LevelRun.h"

namespace {

using LevelRun = test::LevelRun;

/// At level loop 1 (the opponent's slowest reaction) every authored level is won by a player who
/// switches to each platform's kind 0.3 s after entering it, and lost by one who never switches.
TEST_F(LevelRun, EveryLevelIsWonByAGoodPlayerAndLostByAnIdleOne) {
    ContentReport report;
    std::optional<Content> content = LoadContent(test::GameContentDir(), report);
    ASSERT_TRUE(content) << report.Text();
    for (const auto& [number, level] : content->levels) {
        for (const char* player : {"good", "idle"}) {
            Start(number, 1, player);
            ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }, 300)) << "level " << number << " never ended";
            ASSERT_EQ(run->Summary().levels.size(), 1u) << number;
            const SimLevel& result = run->Summary().levels[0];
            EXPECT_EQ(result.result, std::string(player) == "good" ? "win" : "lose")
                << "level " << number << ", " << player << " player, margin " << result.margin;
            run.reset();
        }
    }
}

/// The first level teaches every switch it asks for: a first-time player who presses only the
/// button the hand taps on wins it; an idle one, whom the hand waits for in vain, still loses.
/// (Levels 2 and 3 teach only the kinds that are new there.)
TEST_F(LevelRun, APlayerWhoPressesOnlyWhereTheHandShowsWinsTheFirstLevel) {
    for (int level : {1}) {
        for (const char* player : {"taught", "idle"}) {
            Start(level, 1, player);
            ASSERT_TRUE(RunUntil([&] { return run->Decided() == 1; }, 300)) << "level " << level << " never ended";
            const SimLevel& result = run->Summary().levels.at(0);
            EXPECT_EQ(result.result, std::string(player) == "taught" ? "win" : "lose")
                << "level " << level << ", " << player << " player, margin " << result.margin;
            run.reset();
        }
    }
}

/// The streak at the win of a player switching `reaction` seconds after entering each platform,
/// on `level` at its own loop (0 when the race was lost).
int Streak(test::LevelRun& t, int level, double reaction) {
    std::string error;
    std::unique_ptr<RaceBot> bot = MakeRaceBot("good", 1, error, reaction);
    EXPECT_TRUE(bot) << error;
    t.Start(level, level, std::move(bot));
    EXPECT_TRUE(t.RunUntil([&] { return t.run->Decided() == 1; }, 300)) << "level " << level << " never ended";
    t.Frames(10);  // the streak is read a frame after the decision
    const int perfects = t.run->Summary().levels.at(0).perfects;
    t.run.reset();
    return perfects;
}

/// Skill pays: the perfect zones shrink with the levels, so from level 7 on a 0.3 s player ends
/// with a longer streak than a 0.5 s one, and from level 14 on a 0.1 s player with a longer one
/// than the 0.3 s player.
TEST_F(LevelRun, AFasterReactionEarnsALongerStreakFromTheMiddleLevelsOn) {
    for (int level = 7; level <= 13; ++level) {
        const int good = Streak(*this, level, 0.3), slow = Streak(*this, level, 0.5);
        EXPECT_GT(good, slow) << "level " << level << ": 0.3 s earned " << good << ", 0.5 s " << slow;
    }
    for (int level = 14; level <= 20; ++level) {
        const int fast = Streak(*this, level, 0.1), good = Streak(*this, level, 0.3);
        EXPECT_GT(fast, good) << "level " << level << ": 0.1 s earned " << fast << ", 0.3 s " << good;
    }
}

}  // namespace
