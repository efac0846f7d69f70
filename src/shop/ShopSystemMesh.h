#pragma once

#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

/// The showroom's pedestal in front of the shop camera: it pops up when a shop opens, shows the
/// vehicle and skin or the driver under consideration, turns them slowly, and sets off
/// fireworks on a purchase. One per level scene, reached through `instance`.
class ShopSystemMesh : public engine::Behaviour {
public:
    struct VehicleMeshData {
        engine::Ref<engine::GameObject> mesh;
        /// By skin index.
        std::vector<engine::Ref<engine::GameObject>> skins;

        void SetActiveSkin(int skinID) const;
    };
    struct CharacterMeshData {
        engine::Ref<engine::GameObject> obj;
        /// Its material is the one the character shop switches between normal and dull.
        std::vector<engine::Ref<engine::MeshRenderer>> skinnedMeshRenderer;
        /// Each renderer's own material, kept at the first switch so that a null material can
        /// give it back.
        std::vector<engine::MaterialPtr> ownMaterials;
    };

    /// The scene's showcase; null when the scene has none (the shops then skip it).
    static inline ShopSystemMesh* instance = nullptr;

    engine::Ref<engine::Transform> platform;
    /// Turned while the pedestal is up.
    engine::Ref<engine::Transform> vehiclesParent;
    /// Swayed while the pedestal is up.
    engine::Ref<engine::Transform> characterParent;
    /// By vehicle item id.
    std::vector<VehicleMeshData> vehicleMeshDatas;
    /// By character id.
    std::vector<CharacterMeshData> characterMeshDatas;
    engine::Ref<engine::Transform> characterFXPoint;
    engine::Ref<engine::Transform> vehicleFXPoint;
    std::vector<engine::Prefab> fireworkPrefab;
    engine::Ref<engine::GameObject> sparkleFX;
    bool platfromActive = false;

    static constexpr float kTurnDegreesPerFrame = 1.0f;
    static constexpr float kPopUpSeconds = 0.5f;
    static constexpr float kTurnBackSeconds = 0.25f;
    static constexpr float kFireworkSeconds = 5.0f;

    void SetActivePlatfrom(bool value);
    void OpenVehicle(int id);
    void CloseAllVehicle();
    void OpenSkin(int itemId, int skinID);
    void OpenCharacter(int id);
    void CloseAllCharacter();
    /// Every character's renderers draw with `material`; null gives each renderer back its own
    /// (figures of several colours keep them while they are shown normally).
    void SetCharacterMaterial(const engine::MaterialPtr& material);
    /// Adds renderers of character `id` made after the shop may have switched its material (a
    /// figure made when first shown): they draw as the character's others do.
    void AddCharacterRenderers(size_t id, const std::vector<engine::MeshRenderer*>& renderers);
    void BuyVehicle();
    void BuyCharacter();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void Fireworks(engine::Transform* anchor);

    /// The material of the last SetCharacterMaterial (null: each renderer its own).
    engine::MaterialPtr characterMaterial;
};
