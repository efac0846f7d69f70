#pragma once

#include "content/Content.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

class SceneAssets;
class VehicleData;
class VehicleSystem;

/// The model template of one kind, as the racer's simulation instantiates it under the racer:
///
///     <Kind>                 VehicleObject (kind, skin record, the lists below)
///       mesh                 shown while the kind is current
///         Skins/<skin>       one per skin, built of the vehicle's parts in the skin's colours
///         Wheels/Wheel i     child 0 "Collider": wheel collider and terrain effect; child 1 "Visual"
///         Wing               WingManager with "Right" and "Left" (when the vehicle has wings)
///         Tag                trigger on the tagged layer (9), tagged with the kind's name
///       Cuttings             the mower's effect (lawn mower only)
///
/// `racer` is the simulation the model belongs to (the mower's effect reads its kind and
/// platform); `record` the vehicle's skin record. Both, and `assets`, must outlive the template.
engine::Prefab MakeVehiclePrefab(const VehicleContent& vehicle, const SceneAssets& assets, VehicleData* record,
                                 engine::Ref<VehicleSystem> racer);

/// The model in one skin, without simulation parts: what the vehicle shop shows for that skin.
engine::Prefab MakeSkinPrefab(const VehicleContent& vehicle, const SceneAssets& assets, int skinIndex);

/// Adds one primitive part under `parent` in the given colours.
void AddModelPart(engine::Transform& parent, const ModelPart& part, engine::Color paint, engine::Color trim,
                  const SceneAssets& assets);
