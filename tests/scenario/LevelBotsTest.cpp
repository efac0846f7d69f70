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

}  // namespace
