#pragma once

#include <vector>

#include "platform/render/RenderState.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class CharacterManager;
class VehicleData;
class WingManager;
namespace engine {
class GameObject;
class Transform;
class WheelCollider;
}  // namespace engine

/// The root of one kind's model under a racer: names the kind and holds what the simulation and
/// the shops touch. Expected hierarchy under `mesh`: a child "Wheels" with one child per wheel,
/// whose child 0 carries the wheel collider and child 1 is the visible wheel; an optional child
/// "Wing" with the WingManager. `AutoWire` fills the lists from that hierarchy.
class VehicleObject : public engine::Behaviour, public engine::DrawListener {
public:
    VehicleObject() = default;
    explicit VehicleObject(VehicleType kind) : vehicleType(kind) {}

    VehicleType vehicleType = VehicleType::Null;
    /// The saved skin record of this vehicle; not owned (the records live for the whole run).
    VehicleData* vehicleData = nullptr;
    /// Everything visible: shown while this kind is current, hidden otherwise.
    engine::Ref<engine::Transform> mesh;
    std::vector<engine::Ref<engine::Transform>> wheelMeshs;
    /// Same order as `wheelMeshs`.
    std::vector<engine::Ref<engine::WheelCollider>> wheelColliders;
    engine::Ref<WingManager> wingManager;
    std::vector<engine::Ref<engine::GameObject>> skins;
    /// Driver character; none on the opponent's models.
    engine::Ref<CharacterManager> characterManager;

    /// Shows exactly the skin `vehicleData.data.skinSelectedIndex` (by array position). Nothing for a
    /// `Null` model; an index outside the skins (or no record) logs and hides every skin but the first.
    void UpdateSkin();
    /// Shows the driver in use; nothing without a character manager.
    void UpdateCharacter();
    /// Authoring aid: fills empty `wheelColliders`/`wheelMeshs` and `wingManager` from `mesh`'s
    /// hierarchy (see above). Nothing without `mesh`.
    void AutoWire();

    /// Shows or hides `mesh`; nothing when it is unset.
    void SetMeshActive(bool active) const;
    int WheelCount() const { return static_cast<int>(wheelMeshs.size()); }

    /// Has each wheel mesh take its wheel collider's pose when the world is next drawn. Only the
    /// picture shows the meshes, so a world nobody draws never poses them.
    void PoseWheelsWhenDrawn() { wheelsToPose = true; }
    void OnWillDraw() override;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool wheelsToPose = false;
};
