#pragma once

#include <cstddef>
#include <vector>

#include "content/Content.h"

class SceneAssets;
namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

/// The drivers the player picks in the driver shop, as people: a head with a face (eyes under
/// brows, a nose, a smile), a racing suit in the driver's outfit colour, and a look of the
/// driver's own picked by its place in the list (hair, cap, glasses, headphones), so that every
/// driver reads apart from the others at phone size, from the front on the pedestal and from
/// behind in the race. Every figure faces +z.
namespace driver {
/// A standing figure's height, feet to the top of the tallest look, before its scale.
inline constexpr float kStandingHeight = 1.37f;
/// A seated figure's height, seat to the top of the tallest look, before its scale.
inline constexpr float kSeatedHeight = 1.06f;
/// A seated figure's width, arm to arm, before its scale.
inline constexpr float kSeatedWidth = 0.58f;
/// The number of looks; drivers past it wear the first ones again in their own colours.
inline constexpr size_t kLooks = 7;
}  // namespace driver

/// A driver standing on y = 0 at `parent`'s origin, `scale` times its own size, under one new
/// child of `parent` named after the driver. Returns every renderer of the figure.
std::vector<engine::MeshRenderer*> BuildStandingDriver(engine::Transform& parent, const CharacterContent& c,
                                                       size_t index, float scale, const SceneAssets& assets);

/// A driver seated at `parent`'s origin (the seat), arms forward to the controls, scaled to fit
/// the height and width of `box` over the seat: the room a vehicle keeps for its rider, so that
/// nothing of the driver passes through the vehicle's roof or sides. Built under one new child
/// of `parent` named after the driver.
void BuildSeatedDriver(engine::Transform& parent, const CharacterContent& c, size_t index, engine::Vec3 box,
                       const SceneAssets& assets);

/// The seated driver's node, hidden, under `parent` (as BuildSeatedDriver places and scales it);
/// its figure is made when the node is first shown. `c` and `assets` must outlive the node.
engine::GameObject* AddSeatedDriverWhenShown(engine::Transform& parent, const CharacterContent& c, size_t index,
                                             engine::Vec3 box, const SceneAssets& assets);
