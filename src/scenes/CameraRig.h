#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

class CameraManager;

/// How the level's camera sees the race. The rig's poses (race view, showcase view) belong to
/// CameraManager; these are the lens settings the scene gives it.
namespace camera_rig {
/// Vertical, degrees. From the race view (about 21 units from the player's racer, looking down
/// at 25°) it shows both lanes on a portrait phone and a good stretch of the track ahead, with
/// the racers above the bottom third where the selection row sits.
inline constexpr float kFieldOfView = 60.0f;
/// Units; past the distance where the window's fog has turned everything into the horizon.
inline constexpr float kFarClip = 400.0f;
inline constexpr float kNearClip = 0.3f;
inline const engine::Color kSky = engine::Color::Bytes(150, 205, 245);
}  // namespace camera_rig

/// Builds the camera rig of a level scene in the current world:
///
///     Camera Pivot           follows the player's racer (placed at `playerStart` already)
///       Main Camera          tagged "MainCamera": the Camera and the CameraManager, in the race view
///     Camera Points          the waypoint mover's points (none: the game asks for no moves)
///
/// The manager takes the player's racer when the game manager hands out its references and
/// follows it from the level start on. Returns the manager, for the game manager's
/// `cameraManager`.
CameraManager* BuildCameraRig(engine::Vec3 playerStart);
