#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "vehicles/VehicleType.h"

struct GameAssets;
class SceneAssets;
class VehicleSystem;

/// The racer's body, the same for every kind: its bottom rests on the floor.
namespace racer {
inline constexpr float kBodyWidth = 1.2f;
inline constexpr float kBodyHeight = 0.8f;
inline constexpr float kBodyLength = 2.4f;
}  // namespace racer

/// Builds a racer in the current world: a root object on the racers' layer with its box collider
/// (no friction: its speed is set, not pushed), its body, its simulation with one model template
/// per level kind (its skin records from `assets`) and the booster effect; the caller adds the
/// controller. `position` is where the body's centre stands.
VehicleSystem* BuildRacer(const std::string& name, engine::Vec3 position, const std::vector<VehicleType>& kinds,
                          const SceneAssets& sceneAssets, GameAssets& assets);
