#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Play.h"
#include "sim/PressRecorder.h"
#include "sim/RaceBot.h"
#include "sim/SimRun.h"

namespace {

/// A race played in the real window (offscreen) by injected hands with `--record`, then the
/// recording replayed headless by `racer sim --player script:FILE`: the same presses on the same
/// game frames must make the same race.
struct RecordAndReplay : ::testing::Test {
    std::filesystem::path work = std::filesystem::temp_directory_path() / ("racer-record-" + std::to_string(getpid()));
    std::filesystem::path content;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const char* dir = std::getenv("RACER_CONTENT_DIR");
        ASSERT_NE(dir, nullptr) << "RACER_CONTENT_DIR names the content folder";
        content = dir;
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
    }
    void TearDown() override { std::filesystem::remove_all(work); }

    static std::string Text(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// The first level of a fresh profile in the window, paced by the clock as a person plays it;
    /// false when no window can be had.
    bool PlayInTheWindow(const std::string& player, const std::filesystem::path& record, SimSummary& summary) {
        PlayOptions play;
        play.contentDir = content;
        play.profile = work / ("window-" + player);
        play.size = "180x320";
        play.record = record;
        play.hands = [player] {
            std::string error;
            std::unique_ptr<RaceBot> bot = MakeRaceBot(player, 7, error);
            EXPECT_TRUE(bot) << error;
            return bot;
        };
        play.closeAfterLevels = 1;
        play.summary = &summary;
        return RunPlay(play) == 0 && !summary.levels.empty();
    }

    SimSummary Replay(const std::filesystem::path& record, const std::string& name, bool chooseTheLevel) {
        SimOptions sim;
        sim.contentDir = content;
        sim.profile = work / ("replay-" + name);
        sim.player = "script:" + record.string();
        if (chooseTheLevel) sim.level = 1;
        std::string error;
        std::unique_ptr<SimRun> run = SimRun::Create(sim, error);
        EXPECT_TRUE(run) << error;
        if (!run || !run->Start(error)) return {};
        run->Run();
        return run->Summary();
    }
};

TEST_F(RecordAndReplay, AWindowedRaceReplaysHeadlessToTheSameResultAndMargin) {
    // good: a few presses just after each platform's entry; random: presses at odd moments all
    // along, wrong kinds included.
    for (const std::string player : {"good", "random"}) {
        SCOPED_TRACE(player);
        const std::filesystem::path record = work / (player + ".txt");
        SimSummary window;
        if (!PlayInTheWindow(player, record, window)) GTEST_SKIP() << "no window could be opened";
        const SimLevel& played = window.levels.front();
        ASSERT_NE(played.result, "none");
        const std::string script = Text(record);
        EXPECT_NE(script.find(" start\n"), std::string::npos) << script;
        EXPECT_NE(script.find(" SpeedBoat\n"), std::string::npos) << "level 1's water asks for the boat\n" << script;
        EXPECT_NE(script.find("# the race: " + played.result), std::string::npos) << script;

        // As the window played it (the profile's own level), and as the recording's header
        // says to (the level chosen on the command line).
        for (bool chooseTheLevel : {false, true}) {
            const SimSummary replay = Replay(record, player + (chooseTheLevel ? "-chosen" : ""), chooseTheLevel);
            ASSERT_EQ(replay.levels.size(), 1u);
            const SimLevel& again = replay.levels.front();
            EXPECT_EQ(again.result, played.result) << script;
            EXPECT_FLOAT_EQ(again.margin, played.margin) << script;
            EXPECT_NEAR(again.raceTime, played.raceTime, 1e-9) << script;
        }
    }
}

TEST(PressRecorderText, SecondsAreTruncatedToTheMillisecondSoAReplayIsNeverLate) {
    for (auto [seconds, text] : {std::pair{4.2333333333, "4.233"}, {0.5, "0.500"}, {0.0166666, "0.016"},
                                 {12.9999999, "12.999"}, {3.0000000001, "3.000"}})
        EXPECT_EQ(PressRecorder::SecondsText(seconds), text) << seconds;
}

}  // namespace
