#pragma once

#include <cstdint>

#include "content/Content.h"

class SceneAssets;
namespace engine {
class Transform;
}

/// Where a dressing is laid: on a lane the racers drive, or on a verge beside the lanes (only
/// the dressings that belong there: waves, stones, drifts, ripples and clouds).
enum class DressingPlace { Lane, Verge };

/// Lays terrain `t`'s dressing (look.dressing) under `parent`, whose origin is at the middle of
/// the platform on the road's top: a strip `width` wide centred at x = `x`, along z from
/// −length/2 to +length/2. Drawn only: no colliders; in a lane's middle, where the racers drive,
/// nothing stands more than a few hundredths of a unit over the road (rails, lines), so no racer
/// is seen driving through it. Places come from `seed`, so a build always looks the same.
void AddDressing(engine::Transform& parent, const TerrainContent& t, DressingPlace place, float x, float width,
                 float length, uint64_t seed, const SceneAssets& assets);
