#pragma once

#include <cstdint>

class SceneAssets;
namespace engine {
class Transform;
}

/// The open country far below the track: the track runs high above it, so that a sky gap is a
/// real drop and the racers' height reads against something.
namespace landscape {
/// Height of the ground (the road is at 0, water's bed at −12, the fail areas above −10).
inline constexpr float kGroundY = -36.0f;
/// Nothing of the country rises above this, so it never reaches a falling racer or the fail areas.
inline constexpr float kHighestTop = -16.0f;
/// The track's middle strip (|x| below this) is kept clear of hills and trees under the road.
inline constexpr float kTrackClearance = 18.0f;
}  // namespace landscape

/// Builds "Landscape" under `environment` for a track from z = 0 to `trackEnd`: a ground plane
/// to the fog (it fades into the horizon before it ends), patches of fields, hills, woods and
/// clouds drifting under the road. Drawn only: no colliders, nothing the race reads. Places
/// come from a generator of its own seeded with `seed` (the level), never the game's stream, so
/// every build of a level looks the same and building it draws nothing from the race.
void BuildLandscape(engine::Transform& environment, float trackEnd, uint64_t seed, const SceneAssets& assets);
