/*
 * Drives the game's state machine. OnStart picks the first state from the scene type; while the
 * component is enabled, the win and lose events switch it through the same Enter helper, which
 * builds a new state around this manager.
 */
#include "core/GameManager.h"

#include <cassert>
#include <memory>

#include "core/EventManager.h"
#include "core/GameManagerStates.h"
#include "platform/log/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "race/AIVehicleController.h"
#include "vehicles/VehicleController.h"

// Every state works on the record; without one (a scene built wrong, logged at start) the manager
// stays where it is.
template <class S>
void GameManager::Enter() {
    if (gameData) SetState(std::make_shared<S>(*this));
}

void GameManager::StartGame() { Enter<GameManager_Start>(); }
void GameManager::Loading() { Enter<GameManager_Loading>(); }
void GameManager::Main() { Enter<GameManager_Main>(); }
void GameManager::WinGame() { Enter<GameManager_WinGame>(); }
void GameManager::LoseGame() { Enter<GameManager_LoseGame>(); }

void GameManager::OnEnable() {
    EventManager::WinGame.Add(this, &GameManager::WinGame);
    EventManager::LoseGame.Add(this, &GameManager::LoseGame);
}

// Must mirror OnEnable: a binding left behind would call a destroyed manager, and a doubled one
// would enter the state twice.
void GameManager::OnDisable() {
    EventManager::WinGame.Remove(this, &GameManager::WinGame);
    EventManager::LoseGame.Remove(this, &GameManager::LoseGame);
}

void GameManager::OnStart() {
    // Debug builds stop at the assert; with asserts compiled out, the error is logged and no state
    // is entered.
    if (!gameData) {
        assert(false && "a scene's game manager needs the game record");
        engine::Log::Error("GameManager on '" + GetGameObject().Name() + "' has no game record; the scene does nothing");
        return;
    }
    switch (sceneType) {
        case SceneType::Game:
            // Both racers are looked up before StartGame, so the start state is built with these
            // fields already set.
            player = engine::FindFirst<VehicleController>();
            enemy = engine::FindFirst<AIVehicleController>();
            StartGame();
            break;
        case SceneType::Loading: Loading(); break;
        case SceneType::Main: Main(); break;
    }
}
