#pragma once

#include <functional>

#include "platform/scene/Ref.h"

namespace engine {
class Transform;
}
class AIVehicleController;
class GameManager;
class UIManager;
class VehicleController;
class GameData;

/// What both shops need of the level scene to turn it into a showroom and back: the racers are
/// parked (kinematic) and hidden, the track ("Platforms") and the scenery ("Environment") sink
/// out of view under the showcase, and the camera moves to the shop view.
struct Showroom {
    engine::Ref<UIManager> uIManager;
    GameData* gameData = nullptr;
    engine::Ref<VehicleController> player;
    engine::Ref<AIVehicleController> enemy;
    engine::Ref<engine::Transform> platforms;
    engine::Ref<engine::Transform> environment;
    /// The crowd beside the track goes down with the scenery.
    engine::Ref<engine::Transform> spectators;

    static constexpr float kSinkDepth = 100.0f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kInputBlockSeconds = 0.7f;

    /// Takes the references from the game manager and finds the two scene nodes by name.
    void SetVariable(GameManager* gm);

    /// Kinematic and hidden, each racer that is set.
    void ParkRacers() const;
    void ShowPlayer() const;
    /// Shown again, its control loop restarted (a hidden racer's loop stops).
    void ShowOpponent() const;
    void ReleaseBodies() const;
    /// Track and scenery to 100 below, in-quint.
    void Sink() const;
    /// Back to where they were built, out-circ; `done` runs when the track is back (at once
    /// when there is no track).
    void Raise(std::function<void()> done) const;
};
