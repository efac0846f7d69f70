#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class AIVehicleController;
class GameManager;
class LevelManager;
class Platform;
class SelectButton;
class TapToStart;
class VehicleController;
class VehicleSystem;
namespace engine {
class World;
}

/// What a player sees of the level scene that is running: the start screen, the selection
/// buttons, both racers and the level manager, found again whenever a new scene has loaded.
/// The presses go through the interface's pointer path, as a finger's would.
class RaceView {
public:
    /// Looks the scene up again if it changed since the last call; true when it did.
    bool Refresh(engine::World& world);

    GameManager* Game() const;
    LevelManager* Level() const;
    TapToStart* StartScreen() const;
    VehicleSystem* Player() const;
    VehicleSystem* Enemy() const;
    AIVehicleController* Opponent() const;
    /// The platform under the player's racer (none before the level starts).
    Platform* PlayerPlatform() const;
    /// A level scene whose start screen still waits for its tap.
    bool WaitingForTap() const;

    /// Taps the start screen where it shows; true when the start button took the press.
    bool TapStart() const;
    /// Presses the first selection button of that kind where it shows; true when the button took
    /// the press (false while hidden, switched off, covered or absent).
    bool Press(VehicleType kind) const;
    SelectButton* ButtonOf(VehicleType kind) const;
    /// The kinds of the selection row, in row order.
    std::vector<VehicleType> RowKinds() const;

    /// The win panel shows its reward and nothing has been taken yet.
    bool RewardOffered() const;
    /// Presses the plain reward button; true when it took the press.
    bool TakeReward() const;
    /// The lose panel shows a way to give up (the no-thanks or the restart button).
    bool CanGiveUp() const;
    /// Presses that button; true when it took the press.
    bool GiveUp() const;

private:
    engine::Ref<GameManager> game;
    engine::Ref<LevelManager> level;
    engine::Ref<TapToStart> startScreen;
    engine::Ref<VehicleController> player;
    engine::Ref<AIVehicleController> enemy;
};
