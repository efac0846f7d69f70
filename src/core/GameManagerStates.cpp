#include "core/GameManagerStates.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/SceneNames.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "services/sdk/SDKManager.h"

namespace {

constexpr int kLoadingFrameRate = 60;
// Finished games before the store-review prompt: at the start of the 12th and of the 22nd.
constexpr int kFirstReviewCount = 11;
constexpr int kSecondReviewCount = 21;

// Counters that a long career or a stored record can bring to the top of their range stay there.
void CountOneMore(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

// Runs on the game manager, so it ends with the manager's scene; it outlives the state, which a
// win or loss may replace in between.
engine::Sequence HandOutReferencesThenStart(GameManager* gm) {
    EventManager::SetVariable.Raise(gm);
    co_await engine::NextFrame();
    EventManager::AwakeGame.Raise();
    co_await engine::NextFrame();
    EventManager::StartGame.Raise();
}

// The authored levels in order, then the replay list in order, cycling. The past-the-end test is
// made on every win, also while replaying: a replayed level numbered levelCount skips one entry.
void AdvanceAfterWin(GameData& data) {
    CountOneMore(data.level);
    CountOneMore(data.levelLoop);
    if (data.level > data.levelCount) CountOneMore(data.randomLevelIndex);
    if (data.randomLevelIndex == 0) return;
    const int entries = static_cast<int>(data.randomLevelList.size());
    if (entries == 0) {
        engine::Log::Error("GameData: randomLevelList is empty, so nothing can be replayed after level " +
                           std::to_string(data.levelCount) + "; that level is played again");
        data.level = std::max(1, data.levelCount);
        return;
    }
    // Below 1 only a stored record can bring it; it restarts the list like an index past its end.
    if (data.randomLevelIndex > entries || data.randomLevelIndex < 1) data.randomLevelIndex = 1;
    data.level = data.randomLevelList[static_cast<size_t>(data.randomLevelIndex - 1)];
    ++data.randomLevelIndex;
}

}  // namespace

GameManagerState::GameManagerState(GameManager& gm) : State(gm.GetGameObject()), gm(gm) {}

bool ShouldOpenStoreReview(int playGameCount, bool requestReview, bool networkReachable) {
    if (!networkReachable) return false;
    return playGameCount == kFirstReviewCount || (playGameCount == kSecondReviewCount && !requestReview);
}

void GameManager_Start::OnStateEnter() {
    const GameData& data = *gm.gameData;
    if (Velmoran::SDKManager* sdk = Velmoran::SDKManager::Instance) sdk->OnLevelStartedEvent(data.levelLoop);
    const bool online = engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
    if (ShouldOpenStoreReview(data.playGameCount, data.requestReview, online) && gm.openStoreReview)
        gm.openStoreReview();
    gm.StartSequence(HandOutReferencesThenStart(&gm));
}

void GameManager_Loading::OnStateEnter() {
    engine::Application::SetTargetFrameRate(kLoadingFrameRate);
    GameData& data = *gm.gameData;
    engine::World& world = gm.GetWorld();
    SaveManager::LoadPlayable(data, [&world](int level) { return world.HasScene(LevelSceneName(level)); });
    const std::string scene = LevelSceneName(data.level);
    if (Velmoran::SDKManager* sdk = Velmoran::SDKManager::Instance)
        sdk->LoadLevelWhenGameLoading(scene);
    else
        LoadScene(scene);  // without the publisher's layer (tests, tools) the level opens next frame all the same
}

void GameManager_WinGame::OnStateEnter() {
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Light);
    GameData& data = *gm.gameData;
    if (Velmoran::SDKManager* sdk = Velmoran::SDKManager::Instance) sdk->OnLevelCompletedEvent(data.levelLoop);
    AdvanceAfterWin(data);
    CountOneMore(data.playGameCount);
    SaveManager::Save(data);
    LoadScene(LevelSceneName(data.level));
}

void GameManager_LoseGame::OnStateEnter() {
    Velmoran::HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Light);
    GameData& data = *gm.gameData;
    if (Velmoran::SDKManager* sdk = Velmoran::SDKManager::Instance) sdk->OnLevelFailEvent(data.levelLoop);
    CountOneMore(data.playGameCount);
    SaveManager::Save(data);
    RestartScene();
}
