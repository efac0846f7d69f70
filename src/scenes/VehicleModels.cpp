#include "scenes/VehicleModels.h"

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/SceneAssets.h"
#include "shop/CharacterManager.h"
#include "track/RacerContact.h"
#include "vehicles/LawnMowerPhysic.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"
#include "vehicles/WheelPhysic.h"
#include "vehicles/WingManager.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

constexpr float kSuspension = 0.3f;  // units of travel below the wheel's rest position
/// The tagged volume the grass and the ice answer to: the racer body's footprint, low under it.
const engine::Vec3 kTagSize{1.2f, 0.3f, 2.4f};
const engine::Color kTyre = engine::Color::Bytes(30, 30, 32);
const engine::Color kHub = engine::Color::Bytes(178, 182, 190);
const engine::Color kSkin = engine::Color::Bytes(241, 194, 150);
const engine::Color kEyes = engine::Color::Bytes(25, 25, 30);

GameObject* Node(const std::string& name, Transform& parent, Vec3 position = {}) {
    GameObject* o = GameObject::Create(name, &parent);
    o->GetTransform().SetLocalPosition(position);
    return o;
}

/// The skin's parts under `holder`. A model with a driver of its own (`model` has a character
/// manager) leaves its rider hidden in the same build, so the rider's figure is never made.
void AddSkinParts(Transform& holder, const VehicleContent& v, const VehicleSkin& skin, const SceneAssets& assets,
                  const VehicleObject* model) {
    for (const ModelPart& part : v.parts) AddModelPart(holder, part, skin.paint, skin.trim, assets);
    if (model && model->characterManager)
        if (Transform* rider = holder.Find(kRiderPart)) rider->GetGameObject().SetActive(false);
}

void AddWheels(Transform& mesh, const VehicleContent& v, const SceneAssets& assets, bool simulated) {
    GameObject* wheels = Node("Wheels", mesh);
    for (size_t i = 0; i < v.wheels.size(); ++i) {
        const ModelWheel& w = v.wheels[i];
        GameObject* wheel = Node("Wheel " + std::to_string(i), wheels->GetTransform(), w.position);
        GameObject* collider = Node("Collider", wheel->GetTransform());
        if (simulated) {
            auto* wc = collider->AddComponent<engine::WheelCollider>();
            wc->SetRadius(w.radius);
            wc->SetSuspensionDistance(kSuspension);
            auto* fx = collider->AddComponent<WheelPhysic>();
            fx->wheelFXDatas = assets.WheelEffects();
        }
        // The visual is posed from the collider each step; its tyre lies along the axle (x).
        GameObject* visual = Node("Visual", wheel->GetTransform());
        GameObject* tyre = Node("Tyre", visual->GetTransform());
        tyre->GetTransform().SetLocalRotation(engine::Quat::Euler(0, 0, 90));
        // The cylinder is two units tall: half the width as its scale makes the tyre `width` wide.
        tyre->GetTransform().SetLocalScale({2 * w.radius, w.width / 2, 2 * w.radius});
        tyre->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder, assets.Material(kTyre));
        // A light hub through the tyre, so that a wheel reads as a wheel and not as a black disc.
        GameObject* hub = Node("Hub", visual->GetTransform());
        hub->GetTransform().SetLocalRotation(engine::Quat::Euler(0, 0, 90));
        hub->GetTransform().SetLocalScale({w.radius, w.width / 2 + 0.02f, w.radius});
        hub->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder, assets.Material(kHub));
    }
}

void AddWing(Transform& mesh, const VehicleContent& v, const SceneAssets& assets, engine::Color paint) {
    const VehicleWing& wing = *v.wing;
    GameObject* holder = Node("Wing", mesh, {0, wing.height, 0});
    auto* manager = holder->AddComponent<WingManager>();
    for (int side : {1, -1}) {
        // Each wing's node sits at the body's side so that its scale-x unfolding grows outwards.
        GameObject* node = Node(side > 0 ? "Right" : "Left", holder->GetTransform(), {side * 0.3f, 0, 0});
        ModelPart part;
        part.name = "Panel";
        part.position = {side * wing.span / 4, 0, 0};
        part.size = {wing.span / 2, 0.06f, wing.chord};
        AddModelPart(node->GetTransform(), part, paint, paint, assets);
        (side > 0 ? manager->rightWing : manager->leftWing) = &node->GetTransform();
    }
}

void BuildModel(GameObject& root, const VehicleContent& v, const SceneAssets& assets, VehicleData* record,
                const engine::Ref<VehicleSystem>& racer, int onlySkin) {
    auto* model = root.AddComponent<VehicleObject>(v.kind);
    model->vehicleData = record;
    GameObject* mesh = Node("mesh", root.GetTransform());
    model->mesh = &mesh->GetTransform();
    GameObject* skins = Node("Skins", mesh->GetTransform());
    const bool simulated = onlySkin < 0;
    const engine::Ref<VehicleObject> owner(model);
    for (size_t i = 0; i < v.skins.size(); ++i) {
        if (onlySkin >= 0 && static_cast<int>(i) != onlySkin) continue;
        const VehicleSkin& skin = v.skins[i];
        GameObject* holder = Node(skin.name, skins->GetTransform());
        model->skins.emplace_back(holder);
        if (!simulated) {
            AddSkinParts(holder->GetTransform(), v, skin, assets, nullptr);
            continue;
        }
        // Every skin starts hidden and the model shows the one in use (UpdateSkin), so only a
        // skin shown while its kind shows is made.
        holder->SetActive(false);
        holder->BuildWhenShown([&v, &skin, &assets, owner](GameObject& self) {
            AddSkinParts(self.GetTransform(), v, skin, assets, owner.Get());
        });
    }
    AddWheels(mesh->GetTransform(), v, assets, simulated);
    const size_t paintSkin = onlySkin > 0 ? static_cast<size_t>(onlySkin) : 0;
    const engine::Color paint = paintSkin < v.skins.size() ? v.skins[paintSkin].paint : v.color;
    if (v.wing) AddWing(mesh->GetTransform(), v, assets, paint);
    if (simulated) {
        // Under the mesh, so that only the kind that shows touches the grass and the ice; tagged
        // with the kind's name ("LawnMower", "Zamboni", …).
        GameObject* tag = Node("Tag", mesh->GetTransform());
        tag->SetLayer(kTaggedLayer);
        tag->SetTag(std::string(ToString(v.kind)));
        tag->AddComponent<engine::BoxCollider>(kTagSize, engine::Vec3{0, kTagSize.y / 2, 0}, true);
    }
    model->AutoWire();

    if (simulated && v.kind == VehicleType::LawnMower) {
        GameObject* cuttings = Node("Cuttings", root.GetTransform(), {0, 0.1f, -0.9f});
        cuttings->AddComponent<engine::Effect>("dust", engine::Color::Bytes(90, 170, 60), 1.0f, true);
        cuttings->SetActive(false);
        auto* mower = root.AddComponent<LawnMowerPhysic>();
        mower->vfx = cuttings;
        mower->vehicle = racer;
    }
}

}  // namespace

void AddModelPart(Transform& parent, const ModelPart& part, engine::Color paint, engine::Color trim,
                  const SceneAssets& assets) {
    GameObject* o = Node(part.name, parent, part.position);
    o->GetTransform().SetLocalRotation(engine::Quat::Euler(part.rotation.x, part.rotation.y, part.rotation.z));
    engine::Color color = part.paint == ModelPart::Paint::Paint ? paint
                          : part.paint == ModelPart::Paint::Trim ? trim
                                                                 : part.color;
    if (part.name == kRiderPart) {
        // A seated driver hides the rider in the same build, and then the figure is never made.
        o->BuildWhenShown([box = part.size, color, &assets](GameObject& self) {
            AddRiderFigure(self.GetTransform(), box, color, assets);
        });
        return;
    }
    o->GetTransform().SetLocalScale(part.size);
    o->AddComponent<engine::MeshRenderer>(part.shape, assets.Material(color));
}

void AddRiderFigure(Transform& node, Vec3 box, engine::Color suit, const SceneAssets& assets) {
    using engine::PrimitiveMesh;
    const float w = box.x, h = box.y, d = box.z;
    const float bottom = -h / 2;
    auto shape = [&](const char* name, PrimitiveMesh mesh, Vec3 at, Vec3 size, engine::Color color, Vec3 euler = {}) {
        GameObject* part = Node(name, node, at);
        part->GetTransform().SetLocalScale(size);
        part->GetTransform().SetLocalRotation(engine::Quat::Euler(euler.x, euler.y, euler.z));
        part->AddComponent<engine::MeshRenderer>(mesh, assets.Material(color));
    };
    // A seated figure filling the box: torso and arms reaching forward to the controls, a head
    // whose face looks ahead under a helmet that covers its top and back (what the race camera
    // sees from behind), two dark eyes and a visor line that read on the showroom's pedestal.
    const float headSize = 0.34f * h;
    const float headY = h / 2 - headSize / 2 - 0.02f * h;
    shape("Torso", PrimitiveMesh::Capsule, {0, bottom + 0.31f * h, 0}, {0.82f * w, 0.3f * h, 0.7f * d}, suit);
    for (float side : {-1.0f, 1.0f})
        shape(side < 0 ? "Arm L" : "Arm R", PrimitiveMesh::Box, {side * 0.4f * w, bottom + 0.5f * h, 0.28f * d},
              {0.2f * w, 0.13f * h, 0.62f * d}, suit, {25, 0, 0});
    shape("Head", PrimitiveMesh::Sphere, {0, headY, 0.02f * h}, {headSize, headSize, headSize}, kSkin);
    const engine::Color helmet{0.55f * suit.r + 0.45f, 0.55f * suit.g + 0.45f, 0.55f * suit.b + 0.45f, 1.0f};
    shape("Helmet", PrimitiveMesh::Sphere, {0, headY + 0.035f * h, -0.035f * h}, Vec3{1.08f, 1.0f, 1.04f} * headSize,
          helmet);
    shape("Visor", PrimitiveMesh::Box, {0, headY + 0.09f * h, 0.05f * h}, {0.9f * headSize, 0.05f * h, 0.7f * headSize},
          suit);
    for (float side : {-1.0f, 1.0f})
        shape(side < 0 ? "Eye L" : "Eye R", PrimitiveMesh::Box,
              {side * 0.2f * headSize, headY + 0.02f * h, 0.02f * h + 0.47f * headSize},
              {0.16f * headSize, 0.2f * headSize, 0.06f * headSize}, kEyes);
}

engine::Prefab MakeVehiclePrefab(const VehicleContent& vehicle, const SceneAssets& assets, VehicleData* record,
                                 engine::Ref<VehicleSystem> racer) {
    const VehicleContent* v = &vehicle;
    const SceneAssets* a = &assets;
    return engine::Prefab(std::string(ToString(vehicle.kind)), [v, a, record, racer](GameObject& root) {
        BuildModel(root, *v, *a, record, racer, -1);
    });
}

engine::Prefab MakeSkinPrefab(const VehicleContent& vehicle, const SceneAssets& assets, int skinIndex) {
    const VehicleContent* v = &vehicle;
    const SceneAssets* a = &assets;
    std::string name = std::string(ToString(vehicle.kind)) + " " +
                       (skinIndex >= 0 && skinIndex < static_cast<int>(vehicle.skins.size())
                            ? vehicle.skins[static_cast<size_t>(skinIndex)].name
                            : std::to_string(skinIndex));
    return engine::Prefab(std::move(name), [v, a, skinIndex](GameObject& root) {
        BuildModel(root, *v, *a, nullptr, {}, skinIndex);
    });
}
