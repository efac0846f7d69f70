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
/// The name tag floats this high above the body's centre, clear of every kind's model.
inline constexpr float kNameTagHeight = 2.6f;
/// Line height of the name in world units (about 20 pixels on a phone at the race view).
inline constexpr float kNameTagLineHeight = 0.6f;
}  // namespace racer

/// Builds a racer in the current world: a root object on the racers' layer with its box collider
/// (no friction: its speed is set, not pushed), its body, its simulation with one model template
/// per level kind (its skin records from `assets`), the booster effect and its name tag ("Name
/// Tag": a VehicleName with the content's names over a closed panel of the name's text on a
/// plate as wide as the name); the caller adds the controller. `position` is where the
/// body's centre stands.
VehicleSystem* BuildRacer(const std::string& name, engine::Vec3 position, const std::vector<VehicleType>& kinds,
                          const SceneAssets& sceneAssets, GameAssets& assets);
