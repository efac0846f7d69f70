/*
 * Drives the showcase reached through the static instance: a pedestal, one vehicle with one skin,
 * and one driver with its speech bubble, each chosen by hiding the whole set and then switching
 * one on. While the platform is active, OnFrame turns the vehicles and sways the drivers. Driver
 * materials are swapped against a remembered set of originals, which SetCharacterMaterial and
 * AddCharacterRenderers keep in step with the renderer list. A purchase sets off a random firework
 * at the matching anchor.
 */
#include "shop/ShopSystemMesh.h"

#include <cmath>

#include "platform/math/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "shop/SpeechBubble.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The bubble is found whether the character is shown or not.
SpeechBubble* BubbleOf(engine::GameObject& character) { return character.GetComponentInChildren<SpeechBubble>(true); }

void HideCharacter(const ShopSystemMesh::CharacterMeshData& character) {
    if (!character.obj) return;
    character.obj->SetActive(false);
    if (SpeechBubble* bubble = BubbleOf(*character.obj)) bubble->CloseText();
}

}  // namespace

void ShopSystemMesh::VehicleMeshData::SetActiveSkin(int skinID) const {
    for (const engine::Ref<engine::GameObject>& skin : skins) SetActive(skin, false);
    if (skinID >= 0 && static_cast<size_t>(skinID) < skins.size()) SetActive(skins[static_cast<size_t>(skinID)], true);
}

void ShopSystemMesh::OnCreate() { instance = this; }

void ShopSystemMesh::OnDestroy() {
    // A newer showcase may have taken over the static pointer; destroying the older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

void ShopSystemMesh::OnFrame() {
    if (!platfromActive) return;
    if (engine::Transform* vehicles = vehiclesParent.Get())
        vehicles->Rotate(engine::Vec3{0.0f, kTurnDegreesPerFrame, 0.0f});
    // Sways between 5 and 45 degrees: the sine runs from -1 to 1, giving 25 - 20 and 25 + 20. At
    // half a radian per unit of game time, a full swing takes 4 pi, about 12.6 units.
    if (engine::Transform* characters = characterParent.Get())
        characters->SetLocalEulerAngles({0.0f, 25.0f + 20.0f * std::sin(0.5f * engine::Time::GameTime()), 0.0f});
}

void ShopSystemMesh::SetActivePlatfrom(bool value) {
    platfromActive = value;
    SetActive(sparkleFX, value);
    engine::Transform* pedestal = platform.Get();
    if (value) {
        if (!pedestal) return;
        // Starts near zero so that the tween to full size plays as a pop-up each time. The scale
        // is set before the object is shown, so it does not appear at its old size first.
        pedestal->SetLocalScale(engine::Vec3{0.01f, 0.01f, 0.01f});
        pedestal->GetGameObject().SetActive(true);
        engine::Tweens::ScaleLocal(*pedestal, 1.0f, kPopUpSeconds).SetEase(engine::Ease::OutSine);
        return;
    }
    if (pedestal) pedestal->GetGameObject().SetActive(false);
    // Undoes the turning that OnFrame added. The flag is already off, so later frames do not fight
    // this tween.
    if (engine::Transform* vehicles = vehiclesParent.Get())
        engine::Tweens::Rotate(*vehicles, engine::Vec3{0.0f, 0.0f, 0.0f}, kTurnBackSeconds);
}

void ShopSystemMesh::OpenVehicle(int id) {
    CloseAllVehicle();
    if (id >= 0 && static_cast<size_t>(id) < vehicleMeshDatas.size())
        SetActive(vehicleMeshDatas[static_cast<size_t>(id)].mesh, true);
}

void ShopSystemMesh::CloseAllVehicle() {
    for (const VehicleMeshData& vehicle : vehicleMeshDatas) SetActive(vehicle.mesh, false);
}

void ShopSystemMesh::OpenSkin(int itemId, int skinID) {
    if (itemId >= 0 && static_cast<size_t>(itemId) < vehicleMeshDatas.size())
        vehicleMeshDatas[static_cast<size_t>(itemId)].SetActiveSkin(skinID);
}

void ShopSystemMesh::OpenCharacter(int id) {
    if (engine::Transform* characters = characterParent.Get()) characters->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    CloseAllCharacter();
    // Tested after the hiding, so an unknown id leaves no driver showing.
    if (id < 0 || static_cast<size_t>(id) >= characterMeshDatas.size()) return;
    const CharacterMeshData& character = characterMeshDatas[static_cast<size_t>(id)];
    if (!character.obj) return;
    character.obj->SetActive(true);
    if (SpeechBubble* bubble = BubbleOf(*character.obj)) bubble->OpenText();
}

void ShopSystemMesh::CloseAllCharacter() {
    for (const CharacterMeshData& character : characterMeshDatas) HideCharacter(character);
}

void ShopSystemMesh::SetCharacterMaterial(const engine::MaterialPtr& material) {
    characterMaterial = material;
    for (CharacterMeshData& character : characterMeshDatas) {
        const auto& renderers = character.skinnedMeshRenderer;
        // Originals are taken only while the two lists differ in length. With two renderers the
        // first call sees 0 against 2 and records both; the next sees 2 against 2 and must not
        // record again, because the renderers may now carry the swapped material.
        if (character.ownMaterials.size() != renderers.size()) {
            character.ownMaterials.clear();
            for (const engine::Ref<engine::MeshRenderer>& renderer : renderers)
                character.ownMaterials.push_back(renderer ? renderer->SharedMaterial() : nullptr);
        }
        for (size_t i = 0; i < renderers.size(); ++i)
            if (engine::MeshRenderer* renderer = renderers[i].Get())
                renderer->SetSharedMaterial(material ? material : character.ownMaterials[i]);
    }
}

void ShopSystemMesh::AddCharacterRenderers(size_t id, const std::vector<engine::MeshRenderer*>& renderers) {
    if (id >= characterMeshDatas.size()) return;
    CharacterMeshData& character = characterMeshDatas[id];
    // Own materials are taken at the first switch (none yet is in step too): the new ones join
    // them, so that a later null switch gives each renderer its own back.
    const bool ownTaken = character.ownMaterials.size() == character.skinnedMeshRenderer.size();
    for (engine::MeshRenderer* renderer : renderers) {
        character.skinnedMeshRenderer.emplace_back(renderer);
        // Read before the next line replaces it, or the override would be remembered as the
        // original.
        if (ownTaken) character.ownMaterials.push_back(renderer->SharedMaterial());
        if (characterMaterial) renderer->SetSharedMaterial(characterMaterial);
    }
}

void ShopSystemMesh::BuyVehicle() { Fireworks(vehicleFXPoint.Get()); }

void ShopSystemMesh::BuyCharacter() { Fireworks(characterFXPoint.Get()); }

void ShopSystemMesh::Fireworks(engine::Transform* anchor) {
    if (!anchor || fireworkPrefab.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(fireworkPrefab.size()));
    engine::GameObject* firework = fireworkPrefab[static_cast<size_t>(pick)].Instantiate(anchor);
    if (!firework) return;
    firework->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    firework->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // The delay lets the effect play, and the removal keeps repeated purchases from piling up
    // objects under the anchor.
    engine::Destroy(firework, kFireworkSeconds);
}
