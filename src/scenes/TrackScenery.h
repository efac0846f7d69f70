#pragma once

#include "content/Content.h"

class SceneAssets;
namespace engine {
class Transform;
}

/// What stands beside and under the lanes: the verges that carry the decorations and the crowd's
/// stands, the deck under them and the pillars down to the country far below. Drawn only: no
/// colliders, nothing the race reads.
namespace scenery {
/// The verges run from the lanes' outer edges out to this distance from the track's middle,
/// past the crowd's stands.
inline constexpr float kVergeOuter = 12.5f;
/// Between two pillars of one row along the track, units.
inline constexpr float kPillarSpacing = 40.0f;
}  // namespace scenery

/// What lies beside the lanes: a verge one can stand on, a verge that is water's surface, or
/// nothing (a sky gap).
enum class Verge { Firm, Water, None };

/// One stretch of the track along z and what lies beside its lanes.
struct VergeStretch {
    float z0 = 0.0f, z1 = 0.0f;
    Verge verge = Verge::None;
};

/// The ground beside the lanes where `t` has a floor: its verge colour, or the floor's own a
/// shade darker.
engine::Color VergeColor(const TerrainContent& t);

/// What the verges beside `t`'s lanes are: firm where it has a floor at the road's height, the
/// water's surface where its floor lies lower (a bed under water), none where it has no floor.
Verge VergeOf(const TerrainContent& t);

/// The scenery of one stretch of terrain `t` from z0 to z1 across both lanes, under
/// `environment`: where the terrain has a floor, the verges (and the strip between the lanes
/// unless `oneFloor`, a platform whose floor spans both lanes), the deck under them and its
/// pillars; and the terrain's decorations beside the lanes.
void AddStretchScenery(engine::Transform& environment, const TerrainContent& t, float z0, float z1, bool oneFloor,
                       const SceneAssets& assets);
