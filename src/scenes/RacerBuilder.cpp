#include "scenes/RacerBuilder.h"

#include "core/GameAssets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Effect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/SceneAssets.h"
#include "scenes/TrackBuilder.h"
#include "scenes/VehicleModels.h"
#include "track/Platform.h"
#include "vehicles/VehicleSystem.h"

namespace {

VehicleData* RecordOf(GameAssets& assets, VehicleType kind, const Content& content) {
    const VehicleContent* v = content.Vehicle(kind);
    if (!v) return nullptr;
    for (auto& record : assets.vehicleData)
        if (record && record->vehicleID == v->vehicleID) return record.get();
    return nullptr;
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
    models->GetTransform().SetLocalPosition({0, -kBodyHeight / 2, 0});

    engine::GameObject* booster = engine::GameObject::Create("Booster", &root->GetTransform());
    booster->GetTransform().SetLocalPosition({0, 0, -kBodyLength / 2});
    booster->AddComponent<engine::Effect>("booster", engine::Color::Bytes(255, 160, 40), 1.0f, true);
    booster->SetActive(false);

    auto* system = root->AddComponent<VehicleSystem>();
    system->rb = rb;
    system->parentVehicles = &models->GetTransform();
    system->stabilizerLayerMask = engine::LayerBit(track::kGroundLayer);
    system->boosterFX = booster;
    const Content& content = sceneAssets.GetContent();
    for (VehicleType kind : kinds)
        if (const VehicleContent* v = content.Vehicle(kind))
            system->vehiclePrefabs.push_back({kind, MakeVehiclePrefab(*v, sceneAssets, RecordOf(assets, kind, content), system)});
    return system;
}
