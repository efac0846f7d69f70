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

/// A part with this name is the vehicle's rider: a seated figure with a head and a face, built by
/// AddRiderFigure to fill the part's size (its box, seat at the bottom) in the part's colour when
/// the part is first shown.
inline constexpr const char* kRiderPart = "Rider";

/// Adds one primitive part under `parent` in the given colours (a rider part as its figure).
void AddModelPart(engine::Transform& parent, const ModelPart& part, engine::Color paint, engine::Color trim,
                  const SceneAssets& assets);

/// Builds a seated figure under `node` filling `box` (width, height, depth; centred on the node,
/// facing +z) with its suit in `suit`: torso, arms forward, head, helmet, visor and eyes.
void AddRiderFigure(engine::Transform& node, engine::Vec3 box, engine::Color suit, const SceneAssets& assets);
