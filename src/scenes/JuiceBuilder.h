#pragma once

class CameraManager;
class SceneAssets;
class VehicleSystem;

/// What makes the race feel alive without changing it: the camera's shake on a perfect and on a
/// smash (on the rig's node), a burst in the kind's colour when the player's racer is on a
/// platform as its optimal kind ("Right Kind Burst", through the track's effect pool), and the
/// speed lines at the streak's top speed ("Speed Lines"). Built after the track and the racers.
void BuildRaceJuice(VehicleSystem& player, CameraManager& rig, const SceneAssets& assets);
