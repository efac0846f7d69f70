/*
 * Checks the simulator from its text formats up to whole runs. The first tests compare trace
 * lines, the summary and parsed bot scripts with exact expected values, without starting a game.
 * The others use the LevelRun fixture's profile folder to create, start and run a SimRun, or go
 * through RunSimCommand for its exit code, and then read back the trace, summary, log or stored
 * record. Files written by a run are read only after that run is released or its command has
 * returned, except for the log in the last test.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenario/LevelRun.h"
#include "sim/RunTrace.h"
#include "platform/storage/Preferences.h"
#include "sim/SimRun.h"

namespace {

using LevelRun = test::LevelRun;

// Whole lines are compared, so a change in key order, spacing or rounding fails here as well as a
// wrong value.
TEST(SimFormats, TraceLinesKeepTheirDocumentedForm) {
    EXPECT_EQ(RunTrace::EventLine(120, 2.0, "VehicleChange", {"\"SpeedBoat\""}),
              R"({"frame":120,"time":2.0,"kind":"event","name":"VehicleChange","args":["SpeedBoat"]})");
    // Times are rounded to four decimals, so 0.11666667 becomes 0.1167, while a whole 2.0 above
    // keeps its decimal point. No arguments still give an empty array.
    EXPECT_EQ(RunTrace::EventLine(7, 0.11666667, "AwakeGame", {}),
              R"({"frame":7,"time":0.1167,"kind":"event","name":"AwakeGame","args":[]})");
    EXPECT_EQ(RunTrace::SceneLine(2, 0.0166667, "A Level 1"), R"({"frame":2,"time":0.0167,"kind":"scene","name":"A Level 1"})");
    // With the flag false the string is the value, and its own quotes are escaped because it is
    // JSON stored inside a JSON string. The integer 0 does not appear.
    EXPECT_EQ(RunTrace::SaveLine(9, 3.5, "data", false, 0, R"({"coin":5})"),
              R"({"frame":9,"time":3.5,"kind":"save","key":"data","value":"{\"coin\":5}"})");
    // With the flag true the integer is written bare, without quotes, and the string argument is
    // left out.
    EXPECT_EQ(RunTrace::SaveLine(9, 3.5, "_VIBRATION", true, -1, ""),
              R"({"frame":9,"time":3.5,"kind":"save","key":"_VIBRATION","value":-1})");
}

TEST(SimFormats, TheSummaryKeepsItsDocumentedForm) {
    SimSummary summary;
    summary.seed = 1;
    SimLevel level;
    level.scene = "A Level 1";
    level.level = 1;
    level.levelLoop = 1;
    level.result = "win";
    level.raceTime = 31.400000001;
    level.coins = 100;
    // This is 1.2 - 0.045 = 1.155, which keeps its third decimal in the JSON, whereas the margin
    // 12.3456 is rounded to 12.35 and z 120.456 to 120.46.
    level.opponentReactionTime = 1.2f - 0.72f / 16;
    level.margin = 12.3456f;
    level.taps = 4;
    level.perfects = 2;
    level.multiplier = 3;
    level.reward = 300;
    level.coinsPaid = 900;
    level.continues = 1;
    level.player.z = 120.456f;
    level.player.lastPlatform = "Platform P5 water";
    level.player.peakHeight = 2.5f;
    // The opponent's last platform is left unset on purpose for the expected text: it must appear
    // as an empty string, not be dropped.
    level.opponent.z = -3.25f;
    level.opponent.peakHeight = 7.25f;
    summary.levels.push_back(level);
    EXPECT_EQ(summary.ToJson(),
              R"({"seed":1,"levels":[{"scene":"A Level 1","levelLoop":1,"result":"win","raceTime":31.4,"coins":100,)"
              R"("perfects":2,"opponentReactionTime":1.155,"level":1,"margin":12.35,"taps":4,"multiplier":3,)"
              R"("reward":300,"coinsPaid":900,"continues":1,)"
              R"("player":{"z":120.46,"lastPlatform":"Platform P5 water","peakHeight":2.5},)"
              R"("opponent":{"z":-3.25,"lastPlatform":"","peakHeight":7.25}}]})");
}

TEST(SimScript, StepsByTimeAndByEventAndErrorsThatNameTheLine) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseBotScript("# warm up\nat 0.5 start\n\non VehicleSetPlatform 0.3 optimal  # react\nat 4 SpeedBoat\n",
                               steps, error))
        << error;
    // Five lines give three steps, since the comment line and the blank line add none.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].action, "start");
    EXPECT_DOUBLE_EQ(steps[0].delay, 0.5);
    EXPECT_EQ(steps[1].event, "VehicleSetPlatform");
    EXPECT_EQ(steps[1].action, "optimal");
    EXPECT_EQ(steps[2].kind, VehicleType::SpeedBoat);

    for (auto [text, line] : {std::pair{"at 1 start\nat soon start\n", "line 2"}, {"tap SpeedBoat\n", "line 1"},
                              {"\n\nat 2 Hovercraft\n", "line 3"}, {"on Foo -1 start\n", "line 1"}}) {
        steps.clear();
        // Cleared so that a message left by the case before cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(ParseBotScript(text, steps, error)) << text;
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the line number.
        EXPECT_EQ(error.rfind(line, 0), 0u) << error;
    }
}

TEST_F(LevelRun, BadArgumentsAreRefusedWithAMessage) {
    // One refusal: the set function spoils otherwise valid options, and the message is a part of
    // the error that must come back.
    struct Case {
        const char* what;
        std::function<void(SimOptions&)> set;
        std::string message;
    };
    const Case cases[] = {
        {"a level that does not exist", [](SimOptions& o) { o.level = 99; }, "--level: expected a level from 1 to"},
        {"no levels", [](SimOptions& o) { o.levels = 0; }, "--levels: expected at least 1"},
        {"an unknown player", [](SimOptions& o) { o.player = "expert"; }, "unknown player \"expert\""},
        {"a reaction for a player who has none", [](SimOptions& o) { o.player = "idle"; o.reaction = 0.5; },
         "--reaction: only the good player has a reaction, not \"idle\""},
        {"a negative reaction", [](SimOptions& o) { o.player = "good"; o.reaction = -0.1; },
         "--reaction: expected seconds from 0 to 10, found -0.1"},
        {"a missing script", [](SimOptions& o) { o.player = "script:/nonexistent/taps.txt"; }, "cannot read the script"},
        {"broken content", [](SimOptions& o) { o.contentDir = "/nonexistent"; }, "game.json: expected a file"},
        {"a needle zone that is no multiplier", [](SimOptions& o) { o.panels.needleZone = 6; },
         "--needle-zone: expected a multiplier from 2 to 5, found 6"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so that one bad argument cannot hide behind the one before
        // it.
        SimOptions options;
        options.contentDir = test::GameContentDir();
        options.profile = profile;
        c.set(options);
        std::string error;
        EXPECT_EQ(SimRun::Create(options, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // The same options through the command must end in exit code 2, not just a null run.
        EXPECT_EQ(RunSimCommand(options), 2) << c.what;
    }
    SimOptions options;
    options.contentDir = test::GameContentDir();
    options.profile = profile;
    // An unwritable trace is found later than the cases above: Create still succeeds and Start is
    // what refuses.
    options.trace = "/nonexistent/folder/trace.jsonl";
    std::string error;
    std::unique_ptr<SimRun> unwritable = SimRun::Create(options, error);
    ASSERT_TRUE(unwritable) << error;
    EXPECT_FALSE(unwritable->Start(error));
    EXPECT_NE(error.find("--trace"), std::string::npos) << error;
}

TEST_F(LevelRun, AScriptedPlayerReactingToPlatformsWinsAndTheTraceFileHoldsTheRun) {
    const std::filesystem::path script = profile / "taps.txt";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before Create reads it.
    std::ofstream(script) << "at 0.5 start\non VehicleSetPlatform 0.3 optimal\n";
    SimOptions options;
    options.contentDir = test::GameContentDir();
    options.profile = profile;
    options.level = 1;
    options.player = "script:" + script.string();
    options.trace = profile / "trace.jsonl";
    std::string error;
    run = SimRun::Create(options, error);
    ASSERT_TRUE(run) << error;
    ASSERT_TRUE(run->Start(error)) << error;
    run->Run();
    EXPECT_EQ(run->Summary().levels.at(0).result, "win");
    run.reset();  // closes the file

    std::ifstream in(options.trace);
    std::vector<std::string> kinds;
    int changes = 0;
    for (std::string line; std::getline(in, line);) {
        engine::JsonParseResult parsed = engine::ParseJson(line);
        ASSERT_TRUE(parsed.Ok()) << line;
        const engine::JsonValue* name = parsed.value.Find("name");
        const engine::JsonValue* key = parsed.value.Find("key");
        // Each line is reduced to its kind and its name, or its key when it has no name, as in
        // "scene Loading" and "save data".
        kinds.push_back(parsed.value.Find("kind")->text + " " + (name ? name->text : key ? key->text : ""));
        if (name && name->text == "VehicleChange") ++changes;
    }
    // Fatal, because the comparison below takes the first four entries and would run past the end
    // of a shorter list.
    ASSERT_GE(kinds.size(), 4u);
    // The start frees the lose panel's rescue, the first run stores the authored record, then the
    // chosen level opens.
    EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 4),
              (std::vector<std::string>{"scene Loading", "save isCalledRescueScreen", "save data", "scene A Level 1"}));
    EXPECT_GE(changes, 3) << "the start kind, then the script's switches";
}

TEST_F(LevelRun, TheSummaryFileHoldsTheRunsSummaryWholeAndAnUnwritableOneFailsTheRun) {
    SimOptions options;
    options.contentDir = test::GameContentDir();
    options.profile = profile;
    options.level = 2;
    options.player = "good";
    options.reaction = 0.5;
    options.summaryFile = profile / "summary.json";
    ASSERT_EQ(RunSimCommand(options), 0);
    std::ifstream in(options.summaryFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::JsonParseResult parsed = engine::ParseJson(text);
    ASSERT_TRUE(parsed.Ok()) << text;
    const engine::JsonValue* levels = parsed.value.Find("levels");
    ASSERT_TRUE(levels && levels->items.size() == 1) << text;
    // Winning and losing are both accepted here; the level only has to have been decided.
    EXPECT_NE(levels->items[0].Find("result")->text, "none") << text;
    // No partial file may remain beside the finished summary.
    EXPECT_FALSE(std::filesystem::exists(profile / "summary.json.partial"));

    options.summaryFile = "/nonexistent/folder/summary.json";
    EXPECT_EQ(RunSimCommand(options), 2);
}

TEST_F(LevelRun, TheSameSeedPlaysTheSameRun) {
    std::vector<std::string> traces[2];
    std::string summaries[2];
    for (int i = 0; i < 2; ++i) {
        // The first run leaves saves behind, so the folder is emptied to give both runs the same
        // starting state.
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        Start(3, 3, "random");
        run->Run();
        traces[i] = run->TraceLines();
        summaries[i] = run->Summary().ToJson();
        // The trace and summary are copied out first, and the run is released before the next pass
        // deletes its profile folder.
        run.reset();
    }
    EXPECT_EQ(summaries[0], summaries[1]);
    EXPECT_EQ(traces[0], traces[1]);
}

TEST_F(LevelRun, AProfilePastTheLastLevelOfAShorterContentPlaysItsLastLevelAndTheRunEnds) {
    // A content update that removed levels 16 to 20, and a player who had reached 17.
    test::ContentCopy content;
    for (int n = 16; n <= 20; ++n) std::filesystem::remove(content.dir / "levels" / (std::to_string(n) + ".json"));
    // The level count and the replay list must shrink with the deleted files, so that the content
    // names only levels it still has.
    content.Edit("game.json", [](engine::JsonValue& game) {
        test::At(game, "levelCount") = engine::JsonValue::MakeInteger(15);
        engine::JsonValue replays = engine::JsonValue::MakeArray();
        for (int n : {8, 11, 13, 15}) replays.items.push_back(engine::JsonValue::MakeInteger(n));
        test::At(game, "randomLevelList") = std::move(replays);
    });
    const std::string stored = R"({"levelCount":20,"level":17,"levelLoop":17,"randomLevelList":[8,11,13,15,17,19,20]})";
    engine::Preferences::Open(profile).SetString("data", stored);
    // Closed again so that the run opens the profile itself and finds the old record there.
    engine::Preferences::CloseCurrent();
    std::vector<std::string> warnings;
    engine::Log::SetListener([&](engine::Log::Level level, std::string_view message) {
        if (level == engine::Log::Level::Warning) warnings.emplace_back(message);
        if (level == engine::Log::Level::Error) errors.emplace_back(message);
    });

    SimOptions options;
    options.contentDir = content.dir;
    options.profile = profile;
    options.player = "perfect";  // level 15 at loop 17 is a hard race
    options.levels = 2;
    std::string error;
    run = SimRun::Create(options, error);
    ASSERT_TRUE(run) << error;
    ASSERT_TRUE(run->Start(error)) << error;
    run->Run();

    const std::vector<SimLevel>& levels = run->Summary().levels;
    ASSERT_EQ(levels.size(), 2u);
    // The stored level 17 is beyond the 15 that remain, so the last one is played in its place.
    EXPECT_EQ(levels[0].scene, "A Level 15");
    EXPECT_EQ(levels[0].result, "win");
    EXPECT_EQ(levels[1].scene, "A Level 8") << "past the new end, the replay list of existing levels";
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("level 17 is not a level of this game (1 to 15): level 15 is played"), std::string::npos)
        << warnings[0];
    // The record as it was before the run is kept word for word under a second key.
    EXPECT_EQ(engine::Preferences::Current().GetString("data.corrupt"), stored);
    std::ifstream log(profile / "racer.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("[warning] stored record 'data' holds values this game cannot play"), std::string::npos)
        << "the profile's log keeps what the player was told";
}

}  // namespace
