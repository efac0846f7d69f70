#pragma once

#include <vector>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class AIVehicleController;
class GameData;
class GameManager;
class PerfectManager;
class Platform;
class UIManager;
class VehicleController;

/// Runs one level inside its scene: both racers on the start platform in the start kind, the
/// pre-race interface, the two progress sliders every frame, the racing interface after the start
/// tap, and the panels after a win, a loss, the bonus run or a rewarded continue. It never decides
/// the outcome: the end platform and the fail areas raise the win and the loss on the bus.
class LevelManager : public engine::Behaviour {
public:
    /// The kind both racers start the level with.
    VehicleType startVehicleType = VehicleType::Motorcycle;
    engine::Ref<Platform> startPlatform;
    engine::Ref<Platform> finishPlatform;
    /// The kinds this level uses. Both racers build one model per entry and the opponent picks from
    /// it; handed out by reference (the same list, never a copy).
    std::vector<VehicleType> optimalTypes;

    void SetVariable(GameManager* gm);
    void StartGame();
    void StartRace();
    void Win();
    void Lose();
    void PerfectlyDone();
    void ContinuousGame();

    /// World units between the start and the finish platform, measured at level start.
    float FinishDistance() const { return finishDis; }
    /// True after a win, false after a loss.
    bool Won() const { return _win; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The progress bar and the selection row.
    void CloseRacingInterface();
    /// Feeds both progress sliders once per frame until the scene ends.
    engine::Sequence f_Progress();

    engine::Ref<UIManager> uIManager;
    GameData* gameData = nullptr;
    engine::Ref<VehicleController> player;
    engine::Ref<AIVehicleController> enemy;
    float finishDis = 0.0f;
    bool _win = false;
    engine::Ref<PerfectManager> perfectManager;
};
