/*
 * Plays the flow between scenes with real GameManager logic and stub levels: start-up events,
 * winning, losing, the replay list, the review prompt and loading a saved record. The GameFlow
 * fixture registers the game's scenes in a World, with preferences in memory and a level builder
 * that notes each level built and adds a FlowListener. A test sets the GameData, opens a level,
 * raises WinGame or LoseGame and ticks once to reach the next scene. Results are read from the
 * active scene, the live data and the record saved under "data".
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/GameManagerStates.h"
#include "core/SceneNames.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Record.h"
#include "scenes/GameScenes.h"

namespace {

using engine::NetworkReachability;
using engine::Preferences;
using Log = std::vector<std::string>;

// A power of two, so the step is exact in binary and adding it up gathers no rounding error over a
// few frames.
constexpr double kFrame = 1.0 / 64;

/// Stands in for a level's components: records the flow's events with the frame they came in.
class FlowListener : public engine::Behaviour {
public:
    explicit FlowListener(Log& log) : log(&log) {}
    GameManager* handedOut = nullptr;

    // Keeps the pointer so that a test can compare it with the GameManager found in the world.
    void SetVariable(GameManager* gm) {
        handedOut = gm;
        Record("SetVariable");
    }
    void AwakeGame() { Record("AwakeGame"); }
    void StartGame() { Record("StartGame"); }

protected:
    void OnEnable() override {
        EventManager::SetVariable.Add(this, &FlowListener::SetVariable);
        EventManager::AwakeGame.Add(this, &FlowListener::AwakeGame);
        EventManager::StartGame.Add(this, &FlowListener::StartGame);
    }
    // Unsubscribes without recording. The fixture declares its event log after the world, so the
    // log is destroyed first, and a write from here during the world's teardown would hit a dead
    // vector.
    void OnDisable() override {
        EventManager::SetVariable.Remove(this, &FlowListener::SetVariable);
        EventManager::AwakeGame.Remove(this, &FlowListener::AwakeGame);
        EventManager::StartGame.Remove(this, &FlowListener::StartGame);
    }

private:
    // The frame number makes order and spacing visible in one text, for example "AwakeGame@2".
    void Record(const std::string& what) { log->push_back(what + "@" + std::to_string(engine::Time::FrameCount())); }
    Log* log;
};

struct GameFlow : ::testing::Test {
    // Declared before the world and so destroyed after it, because the registered scenes are given
    // a reference to it.
    GameAssets assets;
    engine::World world;
    Log events;
    std::vector<int> builtLevels;  // every level scene built, reloads included
    int reviewPrompts = 0;

    void SetUp() override {
        // Keeps the tests off any saved preferences on the machine and starts each one with an
        // empty store.
        Preferences::OpenInMemory();
        // Fixes the network state, since the review prompt depends on it and the machine's own
        // connection would make results vary.
        engine::Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        assets.gameData.levelCount = 20;
        assets.gameData.randomLevelList = {5, 9, 12};
        GameSceneBuilders builders;
        builders.level = [this](int level, GameManager& gm) {
            builtLevels.push_back(level);
            // Counts prompts instead of opening a store page. It is installed while the level is
            // being built, before the flow gets to decide on a prompt.
            gm.openStoreReview = [this] { ++reviewPrompts; };
            engine::GameObject::Create("Listener")->AddComponent<FlowListener>(events);
        };
        // Comes after levelCount is set, since the count passed here decides how many level scenes
        // exist.
        RegisterGameScenes(world, assets, assets.gameData.levelCount, builders);
    }
    // Both the override and the current preferences are global and would otherwise carry over into
    // later tests.
    void TearDown() override {
        engine::Application::SetReachabilityOverride(std::nullopt);
        Preferences::CloseCurrent();
    }

    GameData& Data() { return assets.gameData; }
    // Parses the saved text into a fresh GameData, so the result shows what was written and not
    // what is in memory. It uses EXPECT because ASSERT can't be used in a function that returns a
    // value.
    GameData Stored() {
        GameData stored;
        EXPECT_TRUE(engine::OverwriteFromJson(stored, Preferences::Current().GetString("data")).Ok());
        return stored;
    }
    // One tick carries out the load, so the level scene is active when this returns.
    void Open(int level) {
        world.LoadScene(LevelSceneName(level));
        world.Tick(kFrame);
    }
    // What the win and lose panels do when the player leaves them; the next scene comes a frame later.
    void Finish(Event<>& outcome) {
        outcome.Raise();
        world.Tick(kFrame);
    }
};

TEST_F(GameFlow, ALevelHandsOutItsReferencesThenWakesThenStartsAFrameApart) {
    Open(3);
    auto* gm = world.FindFirst<GameManager>();
    ASSERT_NE(gm, nullptr);
    auto* listener = world.FindFirst<FlowListener>();
    EXPECT_EQ(listener->handedOut, gm);
    EXPECT_NE(dynamic_cast<GameManager_Start*>(gm->currentState.get()), nullptr);
    // Open used frame 1, so these are frames 2, 3 and 4. The last has no entry in the log, which
    // shows that nothing is raised again after StartGame.
    world.Tick(kFrame);
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_EQ(events, (Log{"SetVariable@1", "AwakeGame@2", "StartGame@3"}));
}

TEST_F(GameFlow, WinsPlayTheAuthoredLevelsThenCycleTheReplayList) {
    Data().level = 19;
    Data().levelLoop = 19;
    Open(19);
    // The win on 19 leads to 20, the last authored level. From then on the list 5, 9, 12 repeats:
    // wins two to four go through it once, and wins five to seven once more.
    const int expected[] = {20, 5, 9, 12, 5, 9, 12, 5};
    for (size_t i = 0; i < std::size(expected); ++i) {
        Finish(EventManager::WinGame);
        // levelLoop keeps counting while level jumps around the list: it was 19, so it is 20 after
        // the first win and 27 after the eighth.
        const int loop = 20 + static_cast<int>(i);
        EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(expected[i])) << "win " << i;
        EXPECT_EQ(Data().level, expected[i]);
        EXPECT_EQ(Data().levelLoop, loop);
        EXPECT_EQ(Data().playGameCount, static_cast<int>(i) + 1);
        const GameData stored = Stored();
        EXPECT_EQ(stored.level, expected[i]) << "saved before the next scene loads";
        EXPECT_EQ(stored.levelLoop, loop);
    }
    // Nine entries: the level opened by hand and one for each of the eight wins, so no scene was
    // built twice for one win.
    EXPECT_EQ(builtLevels, (std::vector<int>{19, 20, 5, 9, 12, 5, 9, 12, 5}));
}

TEST_F(GameFlow, AReplayedLevelNumberedLikeTheLastAuthoredOneSkipsAnEntry) {
    // The entry 20 equals levelCount. It sits at index 1, and the win on it moves the index past 9
    // at index 2 to 12 at index 3.
    Data().randomLevelList = {5, 20, 9, 12};
    Data().level = 20;
    Open(20);
    // After 20 the index steps once more, so 9 is passed over; then the list starts again.
    for (int expected : {5, 20, 12, 5, 20, 12}) {
        Finish(EventManager::WinGame);
        EXPECT_EQ(Data().level, expected);
        EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(expected));
    }
}

TEST_F(GameFlow, ALossCountsTheGameSavesAndPlaysTheSameLevelAgain) {
    Data().level = 7;
    Data().levelLoop = 9;
    // Starts from 3 so that the expected 4 shows one step up and not a reset. The level and
    // levelLoop must keep their values.
    Data().playGameCount = 3;
    Open(7);
    Finish(EventManager::LoseGame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(7));
    // The second 7 proves a real rebuild; the active scene's name alone would be the same if
    // nothing had been loaded.
    EXPECT_EQ(builtLevels, (std::vector<int>{7, 7})) << "the scene is built afresh";
    const GameData stored = Stored();
    EXPECT_EQ(stored.level, 7);
    EXPECT_EQ(stored.levelLoop, 9);
    EXPECT_EQ(stored.playGameCount, 4);
    EXPECT_EQ(Data().playGameCount, 4);
}

TEST_F(GameFlow, AnEmptyReplayListReplaysTheLastAuthoredLevelInsteadOfFailing) {
    Data().randomLevelList.clear();
    Data().level = 20;
    Open(20);
    Finish(EventManager::WinGame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(20));
    // The win still counts although the level stays the same: levelLoop goes up by one, to 2.
    EXPECT_EQ(Data().levelLoop, 2);
}

TEST_F(GameFlow, TheReviewPromptOpensAtTheTwelfthAndTwentySecondGameWhenOnline) {
    struct Case {
        int playGameCount;
        bool requestReview;
        NetworkReachability network;
        int prompts;
    };
    // playGameCount holds finished games, so 11 means that the twelfth is starting. At 11 the
    // prompt opens whatever requestReview says; at 21 it opens only while requestReview is false.
    // The neighbours 10, 12 and 22 show that the counts must match exactly, 31 that there is no
    // repeat every ten games, and the last two that being offline suppresses the prompt.
    const Case cases[] = {
        {11, false, NetworkReachability::ReachableViaLocalAreaNetwork, 1},
        {11, true, NetworkReachability::ReachableViaLocalAreaNetwork, 1},  // at 11 whatever was answered
        {21, false, NetworkReachability::ReachableViaCarrierDataNetwork, 1},
        {21, true, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
        {10, false, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
        {12, false, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
        {22, false, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
        {31, false, NetworkReachability::ReachableViaLocalAreaNetwork, 0},
        {11, false, NetworkReachability::NotReachable, 0},
        {21, false, NetworkReachability::NotReachable, 0},
    };
    for (const Case& c : cases) {
        // The world is shared by the cases, so the counter starts again for each one. Opening
        // level 2 anew runs the start of a game with the values just set.
        reviewPrompts = 0;
        Data().playGameCount = c.playGameCount;
        Data().requestReview = c.requestReview;
        engine::Application::SetReachabilityOverride(c.network);
        Open(2);
        EXPECT_EQ(reviewPrompts, c.prompts) << c.playGameCount << " " << c.requestReview;
    }
}

TEST_F(GameFlow, ThePromptComesAtTheStartOfTheTwelfthGameAfterElevenFinished) {
    // The loss raises the count from 10 to 11, and the replayed level then prompts. The win makes
    // it 12, which prompts no more, so the total stays at 1.
    Data().playGameCount = 10;
    Open(4);
    Finish(EventManager::LoseGame);  // the eleventh finished game
    EXPECT_EQ(reviewPrompts, 1);
    Finish(EventManager::WinGame);
    EXPECT_EQ(reviewPrompts, 1);
}

TEST_F(GameFlow, TheMainSceneWaitsAndTheLoadingSceneOpensTheStoredLevel) {
    world.LoadScene(std::string(kMainSceneName));
    world.Tick(kFrame);
    auto* gm = world.FindFirst<GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_NE(dynamic_cast<GameManager_Main*>(gm->currentState.get()), nullptr);
    // A second tick gives the main scene a chance to move on, which it must not do by itself.
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), kMainSceneName);
    EXPECT_EQ(world.ActiveSceneIndex(), kMainSceneIndex);
    EXPECT_TRUE(events.empty());

    Preferences::Current().SetString("data", R"({"level":6,"levelLoop":30})");
    // Set to something other than 60 first, so that the 60 read below must come from the loading
    // scene.
    engine::Application::SetTargetFrameRate(0);
    world.LoadScene(kLoadingSceneIndex);
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), kLoadingSceneName);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Data().levelLoop, 30);
    // The first tick opened the loading scene and read the record; this one moves on to the stored
    // level.
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(6));
    EXPECT_EQ(world.ActiveSceneIndex(), LevelSceneIndex(6));
}

TEST_F(GameFlow, AStoredLevelTheGameDoesNotHaveIsBroughtBackToOneItHas) {
    struct Case {
        const char* stored;
        int level;                 // the level scene that opens
        std::vector<int> replays;  // randomLevelList afterwards
        int levelCount = 20;
        int coin = 0;
        // Null means that no warning is expected and that no copy of the stored text is kept
        // aside.
        const char* said;          // in the warning
    };
    // Levels are brought into 1 to 20: 0 and -5 become 1, while 22 and 999 become 20. A stored
    // levelCount of 15 is kept, and level 17 still opens because the game has that scene; 25 goes
    // back to 20. The list [4,0,21,6] loses 0 and 21 and keeps 4 and 6, whereas [999] has nothing
    // left and gives way to the game's own list.
    const Case cases[] = {
        {R"({"level":17,"levelCount":15})", 17, {5, 9, 12}, 15, 0, nullptr},  // playable: nothing to say
        {R"({"level":0})", 1, {5, 9, 12}, 20, 0, "level 0 is not a level of this game (1 to 20): level 1"},
        {R"({"level":-5})", 1, {5, 9, 12}, 20, 0, "level -5 is not"},
        {R"({"level":999})", 20, {5, 9, 12}, 20, 0, "level 999 is not a level of this game (1 to 20): level 20"},
        {R"({"level":2147483647})", 20, {5, 9, 12}, 20, 0, "level 2147483647"},
        {R"({"level":22,"levelCount":25})", 20, {5, 9, 12}, 20, 0, "levelCount 25 counts levels"},
        {R"({"level":20,"randomLevelIndex":1,"randomLevelList":[999]})", 20, {5, 9, 12}, 20, 0,
         "randomLevelList [999] names levels this game does not have (1 to 20): [5,9,12]"},
        {R"({"level":3,"randomLevelList":[4,0,21,6]})", 3, {4, 6}, 20, 0, "[4,0,21,6]"},
        {R"({"level":3,"coin":-5})", 3, {5, 9, 12}, 20, 0, "coin -5 is below 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<std::string> warnings;
        // Collects everything above Info. The listener refers to a vector local to this round, so
        // it has to be taken off again before the round ends.
        engine::Log::SetListener([&](engine::Log::Level level, std::string_view message) {
            if (level != engine::Log::Level::Info) warnings.emplace_back(message);
        });
        // A new store for each case, so that a "data.corrupt" entry from the case before can't be
        // mistaken for this one's.
        Preferences::OpenInMemory();
        Preferences::Current().SetString("data", c.stored);
        // Puts the game's own values back, since loading the previous case changed them and the
        // next load starts from what is there.
        Data() = GameData();
        Data().levelCount = 20;
        Data().randomLevelList = {5, 9, 12};
        world.LoadScene(kLoadingSceneIndex);
        // Two ticks: one for the loading scene, one for the level it chooses.
        world.Tick(kFrame);
        world.Tick(kFrame);
        engine::Log::SetListener(nullptr);
        EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(c.level));
        EXPECT_EQ(Data().level, c.level);
        EXPECT_EQ(Data().levelCount, c.levelCount);
        EXPECT_EQ(Data().randomLevelList, c.replays);
        EXPECT_EQ(Data().coin, c.coin);
        if (!c.said) {
            // The message is evaluated only when the check fails, and then the list has a first
            // element.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            EXPECT_FALSE(Preferences::Current().HasKey("data.corrupt"));
            continue;
        }
        // Stops before warnings[0] is read if there is none, and also rules out a second warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.said), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("'data.corrupt'"), std::string::npos) << warnings[0];
        EXPECT_EQ(Preferences::Current().GetString("data.corrupt"), c.stored) << "the stored text is kept";
        EXPECT_EQ(Preferences::Current().GetString("data"), c.stored) << "until the next save";
    }
}

TEST_F(GameFlow, AReplayListBroughtBackToExistingLevelsGoesOnFromItsStart) {
    Preferences::Current().SetString("data", R"({"level":20,"randomLevelList":[999]})");
    world.LoadScene(kLoadingSceneIndex);
    world.Tick(kFrame);
    world.Tick(kFrame);
    ASSERT_EQ(world.ActiveSceneName(), LevelSceneName(20));
    // 20 is the last authored level, so this win turns to the replay list. Its first entry is 5,
    // which shows that the index starts at the beginning of the replaced list.
    Finish(EventManager::WinGame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(5));
    EXPECT_EQ(Stored().randomLevelList, (std::vector<int>{5, 9, 12})) << "the save writes the playable record";
}

TEST_F(GameFlow, CountersAtTheTopOfTheirRangeStayThereInsteadOfWrapping) {
    // One more step from here would overflow a signed int, which is undefined behaviour in C++, so
    // each counter has to be checked before it is raised.
    constexpr int kTop = std::numeric_limits<int>::max();
    Data().level = 20;
    Data().levelLoop = kTop;
    Data().playGameCount = kTop;
    Data().randomLevelIndex = kTop;
    Open(20);
    Finish(EventManager::WinGame);
    EXPECT_EQ(Data().levelLoop, kTop);
    EXPECT_EQ(Data().playGameCount, kTop);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(5)) << "an index past the list starts it again";
    // A loss raises playGameCount on its own path, so the limit has to hold there as well.
    Finish(EventManager::LoseGame);
    EXPECT_EQ(Data().playGameCount, kTop);
    // The saved record must carry the largest int unchanged through writing and reading.
    EXPECT_EQ(Stored().levelLoop, kTop);
    EXPECT_EQ(Stored().playGameCount, kTop);
}

}  // namespace
