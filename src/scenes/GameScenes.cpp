/*
 * Gives the world one build callback per scene. Each callback checkpoints the preferences before
 * it creates anything, then adds a GameManager that knows its scene type and points at the one
 * shared `gameData`. The optional builders run inside the loading and level callbacks, the level
 * one last because it needs the manager.
 */
#include "scenes/GameScenes.h"

#include <memory>
#include <string>
#include <utility>

#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/InputController.h"
#include "core/SceneNames.h"
#include "platform/runtime/World.h"
#include "platform/storage/Preferences.h"
#include "scenes/SplashBuilder.h"

namespace {

GameManager& AddGameManager(GameAssets& assets, GameManager::SceneType type) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->sceneType = type;
    gm->gameData = &assets.gameData;
    return *gm;
}

}  // namespace

void RegisterGameScenes(engine::World& world, GameAssets& assets, int levelSceneCount, GameSceneBuilders builders) {
    // The loading and level callbacks outlive this call and share one copy of the builders. Each
    // builder is tested before use, since calling an empty std::function throws.
    auto shared = std::make_shared<GameSceneBuilders>(std::move(builders));
    GameAssets* data = &assets;

    world.RegisterScene(std::string(kLoadingSceneName), kLoadingSceneIndex, [shared, data] {
        engine::Preferences::Current().CheckpointWhenGrown();
        if (shared->services) shared->services();
        // The first scene runs once per program, so this is the one gate of the run.
        engine::GameObject::Create("InputController")->AddComponent<InputController>();
        BuildSplashScreen();
        AddGameManager(*data, GameManager::SceneType::Loading);
    });
    world.RegisterScene(std::string(kMainSceneName), kMainSceneIndex, [data] {
        engine::Preferences::Current().CheckpointWhenGrown();
        AddGameManager(*data, GameManager::SceneType::Main);
    });
    for (int level = 1; level <= levelSceneCount; ++level) {
        // `level` is captured by value because the loop variable is gone when the scene loads.
        world.RegisterScene(LevelSceneName(level), LevelSceneIndex(level), [shared, data, level] {
            engine::Preferences::Current().CheckpointWhenGrown();
            GameManager& gm = AddGameManager(*data, GameManager::SceneType::Game);
            if (shared->level) shared->level(level, gm);
        });
    }
}
