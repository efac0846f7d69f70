#pragma once

class VehicleSystem;
namespace engine {
class Collider;
class GameObject;
}  // namespace engine

/// Layer of the tagged colliders under the vehicle models that the grass and the ice answer to
/// (tags "LawnMower" and "Zamboni"). The racers' own layer is kRacerLayer (track/Platform.h).
inline constexpr int kTaggedLayer = 9;

/// Who a collider touching a zone or a hazard is. A racer is a collider on the racer layer whose
/// object carries a VehicleSystem; the player's also carries the VehicleController, the
/// opponent's the AIVehicleController. Wheel and model colliders on child objects never count.
namespace RacerContact {

/// The racer's simulation; null when the collider is not a racer (other layer, or a racer-layer
/// object without a simulation, which is bad scene data and is ignored).
VehicleSystem* RacerOf(const engine::Collider& collider);
VehicleSystem* RacerOf(const engine::GameObject& object);
/// A racer that carries the player's controller.
bool IsPlayer(const engine::GameObject& object);
/// A racer that carries the opponent's controller.
bool IsOpponent(const engine::GameObject& object);

}  // namespace RacerContact
