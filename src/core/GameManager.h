#pragma once

#include <cstdint>
#include <functional>

#include "core/StatedBehaviour.h"
#include "platform/scene/Ref.h"

class AIVehicleController;
class CameraManager;
class GameData;
class LevelManager;
class UIManager;
class VehicleController;

/// The root of every scene: decides what the scene is for, starts the level of a level scene,
/// and on a win or a loss advances the record, saves it and loads the next scene. Its five states
/// are in GameManagerStates.h; none ticks.
///
/// While enabled it listens to EventManager::WinGame and LoseGame, in every kind of scene.
class GameManager : public StatedBehaviour {
public:
    enum class SceneType : int32_t {
        Game = 0,
        Loading = 1,
        Main = 2,
    };

    SceneType sceneType = SceneType::Game;
    engine::Ref<UIManager> uIManager;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<LevelManager> levelManager;
    /// The shared game record, which outlives every scene; set when the scene is built.
    GameData* gameData = nullptr;
    /// The two racers of a level scene.
    engine::Ref<VehicleController> player;
    engine::Ref<AIVehicleController> enemy;

    /// Opens the store-review prompt (activates the review panel of the level's interface).
    /// Set by whoever builds the interface; left empty, the prompt is skipped.
    std::function<void()> openStoreReview;

    /// Each enters a fresh state of the same name.
    void StartGame();
    void Loading();
    void Main();
    void WinGame();
    void LoseGame();

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// By scene type: a level starts, the loading scene opens the current level, the main scene
    /// waits. Runs after every component of the scene was enabled.
    void OnStart() override;

private:
    template <class S>
    void Enter();
};
