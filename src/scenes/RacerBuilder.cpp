/*
 * Assembles one racer as a tree of objects under a root that stands at the body's centre.
 * Collider, rigid body, VehicleSystem and LaneReturn sit on the root; models, booster and name tag
 * are children placed by offsets from that centre. VehicleSystem is the hub: it is handed the
 * other parts as they are made, and the model templates are added last because they take a pointer
 * to it. NamePlate keeps working after the build, fitting the tag's plate to its text.
 */
#include "scenes/RacerBuilder.h"


#include "core/GameAssets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text3D.h"
#include "race/VehicleName.h"
#include "scenes/SceneAssets.h"
#include "scenes/TrackBuilder.h"
#include "scenes/VehicleModels.h"
#include "track/Platform.h"
#include "vehicles/LaneReturn.h"
#include "vehicles/VehicleSystem.h"

namespace {

// Goes from the kind to its content entry and from there to the record with the same vehicleID.
// Null when the content lacks the kind or no record matches. The record stays owned by `assets`,
// so the pointer is good only while that entry lives.
VehicleData* RecordOf(GameAssets& assets, VehicleType kind, const Content& content) {
    const VehicleContent* v = content.Vehicle(kind);
    if (!v) return nullptr;
    for (auto& record : assets.vehicleData)
        if (record && record->vehicleID == v->vehicleID) return record.get();
    return nullptr;
}

// A name's width per character, as a share of its line height (the font's average advance).
constexpr float kAdvancePerCharacter = 0.58f;
const engine::Color kPlateColor{0.08f, 0.1f, 0.16f, 0.62f};

/// Keeps the tag's plate as wide as the name it shows (the name is drawn when the tag opens).
class NamePlate final : public engine::Behaviour {
public:
    engine::Ref<engine::Text3D> text;
    engine::Ref<engine::Transform> plate;

protected:
    void OnFrame() override {
        const engine::Text3D* t = text.Get();
        engine::Transform* p = plate.Get();
        // Width depends on length alone, so a new name of equal length needs no work. `fitted`
        // starts at 0, so an empty text leaves the plate at the size it was built with.
        if (!t || !p || t->GetText().size() == fitted) return;
        fitted = t->GetText().size();
        // The 0.8 is margin, shared by both ends. A name of 5 characters gives (5 × 0.58 + 0.8) ×
        // 0.6 = 2.22 units.
        const float width = (static_cast<float>(fitted) * kAdvancePerCharacter + 0.8f) * racer::kNameTagLineHeight;
        p->SetLocalScale({width, racer::kNameTagLineHeight * 1.35f, 0.04f});
    }

private:
    size_t fitted = 0;
};

/// The tag over the racer. The tag node turns to the camera, so the plate sits just behind the
/// text along the node's −z (the camera looks at the node's forward side).
VehicleName* AddNameTag(engine::Transform& racer, const std::vector<std::string>& nickNames,
                        const SceneAssets& assets) {
    using namespace racer;
    engine::GameObject* tagNode = engine::GameObject::Create("Name Tag", &racer);
    tagNode->GetTransform().SetLocalPosition({0, kNameTagHeight, 0});
    auto* tag = tagNode->AddComponent<VehicleName>();
    // Text, plate and fitter all hang on this one object, so switching it opens or closes the
    // whole tag while the VehicleName on the node above stays active.
    engine::GameObject* panel = engine::GameObject::Create("Panel", &tagNode->GetTransform());
    panel->SetActive(false);

    engine::GameObject* plate = engine::GameObject::Create("Plate", &panel->GetTransform());
    plate->GetTransform().SetLocalPosition({0, 0, -0.05f});
    plate->GetTransform().SetLocalScale({kNameTagLineHeight, kNameTagLineHeight * 1.35f, 0.04f});
    plate->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, assets.Material(kPlateColor));

    // Text3D takes its size in points, hence the division of the world line height. The text
    // starts empty; the name comes later, from nickNames.
    auto* text = panel->AddComponent<engine::Text3D>("", kNameTagLineHeight / engine::Text3D::kWorldUnitsPerPoint);
    text->SetColor(engine::Color::White());
    auto* fit = panel->AddComponent<NamePlate>();
    fit->text = text;
    fit->plate = &plate->GetTransform();
    tag->panel = panel;
    tag->nickText = text;
    tag->nickNames = nickNames;
    return tag;
}

}  // namespace

VehicleSystem* BuildRacer(const std::string& name, engine::Vec3 position, const std::vector<VehicleType>& kinds,
                          const SceneAssets& sceneAssets, GameAssets& assets) {
    using namespace racer;
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetLayer(kRacerLayer);
    root->GetTransform().SetPosition(position);
    auto* box = root->AddComponent<engine::BoxCollider>(engine::Vec3{kBodyWidth, kBodyHeight, kBodyLength});
    box->SetFriction(0.0f);
    auto* rb = root->AddComponent<engine::Rigidbody>();

    // The models' frame has y = 0 on the floor under the body.
    engine::GameObject* models = engine::GameObject::Create("Vehicles", &root->GetTransform());
    // The root is at the body's centre, so the underside is half the height below it: 0.8 / 2 =
    // 0.4 down.
    models->GetTransform().SetLocalPosition({0, -kBodyHeight / 2, 0});

    engine::GameObject* booster = engine::GameObject::Create("Booster", &root->GetTransform());
    // At the tail: half the length behind the centre, z = -1.2. It starts switched off, and the
    // simulation gets it through boosterFX.
    booster->GetTransform().SetLocalPosition({0, 0, -kBodyLength / 2});
    booster->AddComponent<engine::Effect>("booster", engine::Color::Bytes(255, 160, 40), 1.0f, true);
    booster->SetActive(false);

    auto* system = root->AddComponent<VehicleSystem>();
    system->rb = rb;
    system->parentVehicles = &models->GetTransform();
    system->stabilizerLayerMask = engine::LayerBit(track::kGroundLayer);
    auto* laneReturn = root->AddComponent<LaneReturn>();
    laneReturn->racer = system;
    // Both are measured from the body's centre, like the root's position: 0.4 above the road and
    // 1.2 to either end. They come from the collider's constants, so changing the body's size
    // keeps them in step.
    laneReturn->rideHeight = kBodyHeight / 2;
    laneReturn->halfLength = kBodyLength / 2;
    laneReturn->roadLayers = engine::LayerBit(track::kGroundLayer);
    system->boosterFX = booster;
    const Content& content = sceneAssets.GetContent();
    system->vehicleName = AddNameTag(root->GetTransform(), content.game.nickNames, sceneAssets);
    // A kind without content is left out silently, so vehiclePrefabs can be shorter than `kinds`,
    // though the order is kept. A kind with content but no record still gets its template, with a
    // null record.
    for (VehicleType kind : kinds)
        if (const VehicleContent* v = content.Vehicle(kind))
            system->vehiclePrefabs.push_back({kind, MakeVehiclePrefab(*v, sceneAssets, RecordOf(assets, kind, content), system)});
    return system;
}
