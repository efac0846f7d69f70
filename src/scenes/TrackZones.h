#pragma once

#include "content/Content.h"
#include "platform/math/Color.h"

class EffectPool;
class PerfectCounter;
class Platform;
class SceneAssets;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// The terrain zones and the hazards on a level's track, built under the platforms by the track
/// builder (layers as in TrackBuilder.h; the obstacles' pieces on track::kPieceLayer).
namespace track {
/// The pieces of obstacles: solid to the ground and to each other, not to racers (a racer driving
/// on would push loose pieces ahead of it down the lane; the obstacle's hold stops a wrong kind),
/// and outside the stabiliser's and the flip's ground mask.
inline constexpr int kPieceLayer = 10;
}  // namespace track

/// The level's pool for splashes and sparks, on a new object under `parent`.
EffectPool* AddEffectPool(engine::Transform& parent);

/// The zones of terrain `t` on one lane's platform `platform` (its node at the lane's centre and
/// the platform's middle, `length` long, `width` wide). `counter` is the platform's perfect counter
/// (the player's lane only; the sky waits for it); `outerSide` is −1 or +1, the side of the lane
/// away from the other one, where friction kerbs stand.
void AddTerrainZones(engine::GameObject& platform, const TerrainContent& t, float width, float length,
                     PerfectCounter* counter, EffectPool* pool, float outerSide, const SceneAssets& assets);

/// An obstacle on the player's platform `platform` whose back edge is at z0: its pieces across
/// the lane at `hazard.at` of the length, its volume `hazard.reach` ahead of them.
void AddObstacle(engine::Transform& parent, Platform& platform, const LevelHazard& hazard, float laneX, float width,
                 float z0, float length, engine::Color color, const SceneAssets& assets);

/// A flip ramp across both lanes (one ramp, fired once by the first racer of its kind) whose lip
/// is at `hazard.at` of the platform starting at z0; `kind` is the kind it flips.
void AddFlipRamp(engine::Transform& parent, const LevelHazard& hazard, VehicleType kind, float width, float z0,
                 float length, engine::Color color, const SceneAssets& assets);
