#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Prefab.h"

class SceneAssets;
struct VehicleSkin;
struct GameAssets;
struct RaceInterface;
class VehicleSystem;

/// Builds the level scene's showroom in the current world: the vehicle and character shops'
/// screens on the interface canvas (hidden), their open buttons over the start screen, and the
/// showcase pedestal where the camera's shop view looks, with every vehicle in every skin and
/// every driver. The shops are registered in the interface registry. `pivot` is where the
/// camera rig turns (the player's start).
void BuildShops(const RaceInterface& ui, const SceneAssets& sceneAssets, GameAssets& assets, engine::Vec3 pivot);

/// Seats a driver on every model of the player's racer: one figure per driver of the content,
/// the one in use shown.
void SeatDrivers(VehicleSystem& player, const SceneAssets& sceneAssets, GameAssets& assets);

/// The skin tile's preview of a skin: its paint with a band of its trim and its name.
engine::Prefab MakeSkinSwatch(const VehicleSkin& skin);
