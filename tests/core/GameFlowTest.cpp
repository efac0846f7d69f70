#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/GameManagerStates.h"
#include "core/SceneNames.h"
#include "platform/app/Application.h"
#include "platform/runtime/World.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Record.h"
#include "scenes/GameScenes.h"

namespace {

using engine::NetworkReachability;
using engine::Preferences;
using Log = std::vector<std::string>;

constexpr double kFrame = 1.0 / 64;

/// Stands in for a level's components: records the flow's events with the frame they came in.
class FlowListener : public engine::Behaviour {
public:
    explicit FlowListener(Log& log) : log(&log) {}
    GameManager* handedOut = nullptr;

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
    void OnDisable() override {
        EventManager::SetVariable.Remove(this, &FlowListener::SetVariable);
        EventManager::AwakeGame.Remove(this, &FlowListener::AwakeGame);
        EventManager::StartGame.Remove(this, &FlowListener::StartGame);
    }

private:
    void Record(const std::string& what) { log->push_back(what + "@" + std::to_string(engine::Time::FrameCount())); }
    Log* log;
};

struct GameFlow : ::testing::Test {
    GameAssets assets;
    engine::World world;
    Log events;
    std::vector<int> builtLevels;  // every level scene built, reloads included
    int reviewPrompts = 0;

    void SetUp() override {
        Preferences::OpenInMemory();
        engine::Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        assets.gameData.levelCount = 20;
        assets.gameData.randomLevelList = {5, 9, 12};
        GameSceneBuilders builders;
        builders.level = [this](int level, GameManager& gm) {
            builtLevels.push_back(level);
            gm.openStoreReview = [this] { ++reviewPrompts; };
            engine::GameObject::Create("Listener")->AddComponent<FlowListener>(events);
        };
        RegisterGameScenes(world, assets, assets.gameData.levelCount, builders);
    }
    void TearDown() override {
        engine::Application::SetReachabilityOverride(std::nullopt);
        Preferences::CloseCurrent();
    }

    GameData& Data() { return assets.gameData; }
    GameData Stored() {
        GameData stored;
        EXPECT_TRUE(engine::OverwriteFromJson(stored, Preferences::Current().GetString("data")).Ok());
        return stored;
    }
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
    world.Tick(kFrame);
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_EQ(events, (Log{"SetVariable@1", "AwakeGame@2", "StartGame@3"}));
}

TEST_F(GameFlow, WinsPlayTheAuthoredLevelsThenCycleTheReplayList) {
    Data().level = 19;
    Data().levelLoop = 19;
    Open(19);
    const int expected[] = {20, 5, 9, 12, 5, 9, 12, 5};
    for (size_t i = 0; i < std::size(expected); ++i) {
        Finish(EventManager::WinGame);
        const int loop = 20 + static_cast<int>(i);
        EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(expected[i])) << "win " << i;
        EXPECT_EQ(Data().level, expected[i]);
        EXPECT_EQ(Data().levelLoop, loop);
        EXPECT_EQ(Data().playGameCount, static_cast<int>(i) + 1);
        const GameData stored = Stored();
        EXPECT_EQ(stored.level, expected[i]) << "saved before the next scene loads";
        EXPECT_EQ(stored.levelLoop, loop);
    }
    EXPECT_EQ(builtLevels, (std::vector<int>{19, 20, 5, 9, 12, 5, 9, 12, 5}));
}

TEST_F(GameFlow, AReplayedLevelNumberedLikeTheLastAuthoredOneSkipsAnEntry) {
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
    Data().playGameCount = 3;
    Open(7);
    Finish(EventManager::LoseGame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(7));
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
    EXPECT_EQ(Data().levelLoop, 2);
}

TEST_F(GameFlow, TheReviewPromptOpensAtTheTwelfthAndTwentySecondGameWhenOnline) {
    struct Case {
        int playGameCount;
        bool requestReview;
        NetworkReachability network;
        int prompts;
    };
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
        reviewPrompts = 0;
        Data().playGameCount = c.playGameCount;
        Data().requestReview = c.requestReview;
        engine::Application::SetReachabilityOverride(c.network);
        Open(2);
        EXPECT_EQ(reviewPrompts, c.prompts) << c.playGameCount << " " << c.requestReview;
    }
}

TEST_F(GameFlow, ThePromptComesAtTheStartOfTheTwelfthGameAfterElevenFinished) {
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
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), kMainSceneName);
    EXPECT_EQ(world.ActiveSceneIndex(), kMainSceneIndex);
    EXPECT_TRUE(events.empty());

    Preferences::Current().SetString("data", R"({"level":6,"levelLoop":30})");
    engine::Application::SetTargetFrameRate(0);
    world.LoadScene(kLoadingSceneIndex);
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), kLoadingSceneName);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Data().levelLoop, 30);
    world.Tick(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), LevelSceneName(6));
    EXPECT_EQ(world.ActiveSceneIndex(), LevelSceneIndex(6));
}

}  // namespace
