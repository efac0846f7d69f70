#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/Preferences.h"
#include "scenario/LevelRun.h"
#include "sim/RaceBot.h"
#include "sim/RunTrace.h"
#include "sim/SimRun.h"

namespace {

using LevelRun = test::LevelRun;

// Two levels, each starting with a visit to both shops: the first with no coins (the skin's buy
// button refuses, the social-video driver unlocks for free), the second with the 400 coins the
// first level won (the skin is bought). Both races are then won with both racers driving.
TEST_F(LevelRun, AScriptedShopVisitBuysUnlocksAndStillWinsBothLevels) {
    const std::filesystem::path script = profile / "shop.txt";
    std::ofstream(script) << "at 0.2 open:vehicles\n"
                             "at 1.5 tap:0\n"       // the motorcycle
                             "at 2.0 skin:1\n"      // Chrome, 300 coins
                             "at 2.5 buy\n"
                             "at 3.0 switch\n"
                             "at 4.0 tap:5\n"       // Nova, from the social-video page
                             "at 4.3 unlock\n"
                             "at 4.6 close\n"
                             "at 6.0 start\n"
                             "on VehicleSetPlatform 0.3 optimal\n";
    SimOptions options;
    options.contentDir = test::GameContentDir();
    options.profile = profile;
    options.level = 1;
    options.levels = 2;
    options.player = "script:" + script.string();
    options.trace = profile / "trace.jsonl";
    std::string error;
    run = SimRun::Create(options, error);
    ASSERT_TRUE(run) << error;
    ASSERT_TRUE(run->Start(error)) << error;
    run->Run();
    ASSERT_EQ(run->Summary().levels.size(), 2u);
    for (const SimLevel& level : run->Summary().levels) {
        EXPECT_EQ(level.result, "win") << level.scene;
        EXPECT_GT(level.margin, 0.0f) << level.scene;
    }
    run.reset();  // closes the trace and the store

    engine::Preferences stored(profile);
    EXPECT_EQ(stored.GetString("MotorcycleData"), R"({"skinSelectedIndex":1,"skinEnabled":[true,true,false]})");
    EXPECT_EQ(stored.GetString("CharacterData"),
              R"({"characterSelectedIndex":5,"characterEnabled":[true,false,false,false,false,true,false]})");
    // 400 won, 300 spent, 600 won.
    EXPECT_NE(stored.GetString("data").find(R"("coin":700)"), std::string::npos) << stored.GetString("data");

    // The trace shows the purchase as its two saves, in the same frame, the record first.
    std::ifstream in(options.trace);
    std::vector<std::string> purchase;
    std::string firstStart;
    for (std::string line; std::getline(in, line);) {
        if (firstStart.empty() && line.find(R"("name":"VehicleStartRace")") != std::string::npos) firstStart = line;
        if (line.find(R"("key":"MotorcycleData","value":"{\"skinSelectedIndex\":1)") != std::string::npos ||
            (!purchase.empty() && purchase.size() < 2))
            purchase.push_back(line);
    }
    // The script's kind press at 0.37 s lands on the open shop, never on the start screen below it.
    EXPECT_NE(firstStart.find(R"("time":6.)"), std::string::npos) << firstStart;
    ASSERT_EQ(purchase.size(), 2u);
    EXPECT_NE(purchase[1].find(R"("key":"data")"), std::string::npos) << purchase[1];
    EXPECT_NE(purchase[1].find(R"(\"coin\":100)"), std::string::npos) << purchase[1];
    EXPECT_EQ(purchase[0].substr(0, purchase[0].find(",\"time\"")), purchase[1].substr(0, purchase[1].find(",\"time\"")));
}

}  // namespace

TEST(SimScript, ShopActionsParseAndAMalformedOneNamesItsLine) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseBotScript("at 0.2 open:vehicles\nat 1 tap:11\nat 2 skin:0\nat 3 buy\nat 4 select\n"
                               "at 5 switch\nat 6 unlock\nat 7 close\nat 8 open:drivers\n",
                               steps, error))
        << error;
    EXPECT_EQ(steps.size(), 9u);
    for (const char* bad : {"at 1 tap:", "at 1 tap:-2", "at 1 skin:x", "at 1 open:garage"}) {
        steps.clear();
        EXPECT_FALSE(ParseBotScript(bad, steps, error)) << bad;
        EXPECT_NE(error.find("line 1: expected an action"), std::string::npos) << error;
    }
}
