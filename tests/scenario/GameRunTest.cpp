/*
 * Runs the game's scene flow on a temporary profile folder and checks the active scene, the saved
 * record and the logged errors. Start opens the preferences, builds a launch with two levels and
 * asks for the loading scene; ticks then carry the world from scene to scene. Levels are stubs
 * that note their number, and Play raises the win or lose event by hand. Stored reads the record
 * back through a second Preferences object, and Record spells out the exact text expected. The
 * preferences must be open before the first tick, which reads or creates the record.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/InputController.h"
#include "core/SceneNames.h"
#include "platform/log/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/Preferences.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;

constexpr double kFrame = 1.0 / 60;

/// A whole run on a real profile folder: the loading scene, then two level scenes won and lost as
/// the panels would, with the stored record read back from the database file after every step.
struct GameRun : ::testing::Test {
    fs::path profile;
    // Level numbers in the order their scenes were built; a replayed level appears again.
    std::vector<int> builtLevels;
    std::vector<std::string> errors;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "racer-run-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and pattern then holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        profile = pattern;
        engine::Log::SetListener([this](engine::Log::Level level, std::string_view message) {
            if (level == engine::Log::Level::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the fixture goes away.
        engine::Log::SetListener(nullptr);
        // Closes the database before its folder is deleted.
        Preferences::CloseCurrent();
        fs::remove_all(profile);
    }

    // One launch of the program: its own assets as authored, its own world on the profile.
    struct Launch {
        // Members are destroyed in reverse order, so the world goes first while the assets its
        // scenes were registered with still exist.
        GameAssets assets;
        engine::World world;
    };
    std::unique_ptr<Launch> Start() {
        Preferences::Open(profile);
        auto run = std::make_unique<Launch>();
        run->assets.gameData.levelCount = 2;
        run->assets.gameData.randomLevelList = {1, 2};
        run->assets.gameData.coin = 10;
        GameSceneBuilders builders;
        // Stands in for the real level builder: it notes the number and puts nothing in the scene.
        builders.level = [this](int level, GameManager&) { builtLevels.push_back(level); };
        RegisterGameScenes(run->world, run->assets, 2, builders);
        run->world.LoadScene(kLoadingSceneIndex);
        return run;
    }

    // What another reader of the profile finds in the database file now.
    std::string Stored() const {
        Preferences reader(profile);
        EXPECT_TRUE(reader.IsPersistent());
        return reader.GetString("data");
    }
    static std::string Record(int level, int levelLoop, int played, int replayIndex) {
        // The comparison is textual, so field order and spacing matter. The review flag and the 10
        // coins are fixed, as no test here changes them.
        return R"({"levelCount":2,"level":)" + std::to_string(level) + R"(,"levelLoop":)" + std::to_string(levelLoop) +
               R"(,"playGameCount":)" + std::to_string(played) + R"(,"requestReview":false,"randomLevelIndex":)" +
               std::to_string(replayIndex) + R"(,"randomLevelList":[1,2],"coin":10})";
    }
    static void Play(engine::World& world, Event<>& outcome) {
        for (int i = 0; i < 5; ++i) world.Tick(kFrame);  // the level starts and runs a little
        // The event alone ends the level. The record is saved while it is raised; the next scene
        // comes with the following tick.
        outcome.Raise();
    }
};

TEST_F(GameRun, LoadingThenTwoLevelsWonAndLostWithTheRecordOnDiskAfterEachStep) {
    std::unique_ptr<Launch> run = Start();
    engine::World& world = run->world;
    ASSERT_TRUE(Preferences::Current().IsPersistent());
    EXPECT_EQ(Stored(), "") << "a fresh profile";

    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), kLoadingSceneName);
    EXPECT_EQ(Stored(), Record(1, 1, 0, 0)) << "the first run stores the authored record";
    ASSERT_NE(InputController::Instance, nullptr);
    InputController* gate = InputController::Instance;

    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(1));

    Play(world, EventManager::WinGame);
    EXPECT_EQ(Stored(), Record(2, 2, 1, 0));
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(2));

    Play(world, EventManager::LoseGame);
    EXPECT_EQ(Stored(), Record(2, 2, 2, 0)) << "a loss keeps the level";
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(2));

    Play(world, EventManager::WinGame);  // past the authored levels: the replay list begins
    // Loop 3 is past the two authored levels, so the level comes from the list [1,2]. The stored
    // indices 2 here and 3 after the next win match levels 1 and 2 when taken modulo the list's
    // two entries.
    EXPECT_EQ(Stored(), Record(1, 3, 3, 2));
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(1));

    Play(world, EventManager::WinGame);
    EXPECT_EQ(Stored(), Record(2, 4, 4, 3));
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(2));

    // Level 2 appears twice in a row because the loss built its scene again.
    EXPECT_EQ(builtLevels, (std::vector<int>{1, 2, 2, 1, 2}));
    EXPECT_EQ(InputController::Instance, gate) << "the gate of the loading scene lives for the run";
    EXPECT_EQ(world.FindAll<GameManager>().size(), 1u) << "each scene has its own game manager, none left over";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameRun, ANewLaunchResumesWhereTheStoredRecordLeftOff) {
    {
        // The inner scope destroys the first launch before the preferences it used are closed.
        std::unique_ptr<Launch> run = Start();
        run->world.Tick(kFrame);
        run->world.Tick(kFrame);
        Play(run->world, EventManager::WinGame);
        run->world.Tick(kFrame);
    }
    Preferences::CloseCurrent();
    builtLevels.clear();

    std::unique_ptr<Launch> again = Start();
    // Set after Start but before the first tick, when the stored record overwrites the authored
    // data in place; coin is 10 again afterwards.
    again->assets.gameData.coin = 999;  // a changed authored value does not reach a stored player
    again->world.Tick(kFrame);
    again->world.Tick(kFrame);
    EXPECT_EQ(again->world.ActiveSceneName(), LevelSceneName(2));
    EXPECT_EQ(again->assets.gameData.levelLoop, 2);
    EXPECT_EQ(again->assets.gameData.coin, 10);
    EXPECT_EQ(Stored(), Record(2, 2, 1, 0));
}

TEST_F(GameRun, ACorruptRecordOnDiskIsKeptAndTheRunGoesOn) {
    {
        // Well-formed JSON with text where a number belongs. The whole record is refused, its
        // valid level 2 included, so play starts at level 1.
        Preferences::Open(profile).SetString("data", R"({"level":2,"coin":"ten"})");
        Preferences::CloseCurrent();
    }
    std::unique_ptr<Launch> run = Start();
    engine::World& world = run->world;
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(1)) << "the authored record plays on";
    EXPECT_EQ(errors.size(), 1u);
    {
        Preferences reader(profile);
        EXPECT_EQ(reader.GetString("data.corrupt"), R"({"level":2,"coin":"ten"})");
        // The bad text is copied to data.corrupt, and data itself stays as it was until the next
        // save replaces it.
        EXPECT_EQ(reader.GetString("data"), R"({"level":2,"coin":"ten"})");
    }
    Play(world, EventManager::WinGame);
    EXPECT_EQ(Stored(), Record(2, 2, 1, 0)) << "the next save writes a valid record";
    Preferences reader(profile);
    EXPECT_EQ(reader.GetString("data.corrupt"), R"({"level":2,"coin":"ten"})");
}

}  // namespace
