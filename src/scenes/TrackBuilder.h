#pragma once

#include <vector>

#include "content/Content.h"
#include "scenes/TrackScenery.h"
#include "scenes/TrackSurface.h"

class Platform;
class PlatformCreator;
class SceneAssets;
namespace engine {
class Transform;
}

/// Where things are on every level's track. The lanes run side by side along +z, the player's
/// at x = −kLaneOffset and the opponent's at +kLaneOffset; the start and the finish span both.
/// Every road's top is at y = 0; water's bed lies lower and a sky gap has no ground.
namespace track {
inline constexpr float kLaneOffset = 2.5f;
inline constexpr float kLaneWidth = 4.0f;
/// The start platform's floor runs from z = 0 to kStartLength.
inline constexpr float kStartLength = 20.0f;
/// Its volume stops short of the racers, who stand at kStartZ: a racer is put on the start
/// platform by the level start alone, so the opponent starts with one platform's increase.
inline constexpr float kStartVolumeEnd = 12.0f;
inline constexpr float kStartZ = 16.0f;
inline constexpr float kFinishLength = 40.0f;
/// Ground beyond the finish, for racers that roll on after it.
inline constexpr float kRunOut = 150.0f;
/// Trigger volumes reach this high above the floor.
inline constexpr float kVolumeHeight = 6.0f;
/// Layers: the ground the stabilisers and wheels see, and the platforms' volumes (outside every
/// ray's mask). Racers' root colliders are on kRacerLayer (6).
inline constexpr int kGroundLayer = 0;
inline constexpr int kVolumeLayer = 8;
}  // namespace track

/// The track of a level as built.
struct BuiltTrack {
    Platform* start = nullptr;
    Platform* finish = nullptr;
    std::vector<Platform*> player;
    std::vector<Platform*> enemy;
    PlatformCreator* creator = nullptr;
    /// z of the finish platform's first edge.
    float finishZ = 0.0f;
    /// The tops of the floors as they are drawn (water's surface, not its bed; nothing over a gap).
    TrackSurface surface;
    /// The start, each platform, and the finish with its run-out, in order along z: what lies
    /// beside the lanes there.
    std::vector<VergeStretch> verges;
    /// "Environment": the scenery, which the shops lower with the track.
    engine::Transform* environment = nullptr;
};

/// Builds, in the current world, the object "Platforms" with the start platform, both lanes'
/// platforms (one per entry of the level, the same terrain and zones in both lanes), the level's
/// hazards, the finish, the ground colliders under them and the level's effect pool ("Effects"),
/// each terrain's dressing on its floors, and "Environment" with the scenery: the verges and their
/// decorations, the pillars and the country far below (TrackScenery.h, Landscape.h), drawn only.
BuiltTrack BuildTrack(const LevelContent& level, const SceneAssets& assets);
