#include "scenes/TrackZones.h"

#include <cmath>
#include <string>

#include "bonus/PerfectCounter.h"
#include "content/Decorations.h"
#include "platform/math/Scalar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Transform.h"
#include "scenes/SceneAssets.h"
#include "scenes/TrackBuilder.h"
#include "scenes/VehicleModels.h"
#include "track/EffectPool.h"
#include "track/ExtraGravityPhysic.h"
#include "track/FailArea.h"
#include "track/Flip.h"
#include "track/FrictionPhysic.h"
#include "track/GrassPhysic.h"
#include "track/Obstacle.h"
#include "track/Platform.h"
#include "track/RacerContact.h"
#include "track/SkyPhysic.h"
#include "track/SkyV2Physic.h"
#include "track/WaterPhysic.h"
#include "track/ZamboniIcePhysic.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using namespace track;

constexpr float kEffectSeconds = 2.0f;
/// A fail area's slab: thick enough that a racer falling at any speed overlaps it for a step.
constexpr float kFailAreaThickness = 2.0f;
constexpr float kTuftSize = 0.9f;
constexpr float kTuftOffset = 0.45f;
constexpr float kIceThickness = 0.06f;
/// The kerb is turned a little about y: its face starts kKerbClear outside the racer's side (so
/// that no racer runs into its end) and ends kKerbBite inside it, so that the racer rubs it over
/// most of its length.
constexpr float kKerbClear = 0.05f;
constexpr float kKerbBite = 0.1f;
constexpr float kKerbWidth = 0.3f;
constexpr float kRacerHalfWidth = 0.6f;
constexpr float kPieceSize = 1.2f;
constexpr float kPieceMass = 0.3f;
constexpr float kRampThickness = 0.3f;
constexpr float kRampFootBuried = 1.0f;  // units of the plank under the ground before the ramp starts

engine::Prefab EffectPrefab(const char* name, const char* kind, engine::Color color) {
    return engine::Prefab(name, [kind, color](GameObject& root) {
        root.AddComponent<engine::Effect>(kind, color, kEffectSeconds);
    });
}

GameObject* Child(const std::string& name, Transform& parent, int layer, Vec3 localPosition) {
    GameObject* o = GameObject::Create(name, &parent);
    o->SetLayer(layer);
    o->GetTransform().SetLocalPosition(localPosition);
    return o;
}

void Visual(Transform& parent, engine::PrimitiveMesh mesh, Vec3 position, Vec3 size, engine::Color color,
            const SceneAssets& assets) {
    GameObject* v = GameObject::Create("Visual", &parent);
    v->GetTransform().SetLocalPosition(position);
    v->GetTransform().SetLocalScale(size);
    v->AddComponent<engine::MeshRenderer>(mesh, assets.Material(color));
}

/// A trigger volume with component T over [z0, z1] along the platform and [bottom, top] in world
/// height (the platform's node is at y = 0).
template <class T>
T* Volume(GameObject& platform, const char* name, float width, float z0, float z1, float bottom, float top) {
    GameObject* o = Child(name, platform.GetTransform(), kVolumeLayer, {0, 0, (z0 + z1) / 2});
    o->AddComponent<engine::BoxCollider>(Vec3{width, top - bottom, z1 - z0}, Vec3{0, (top + bottom) / 2, 0}, true);
    return o->AddComponent<T>();
}

void AddTufts(GameObject& platform, const TerrainZone& z, float z0, float z1, const SceneAssets& assets) {
    const std::vector<ModelPart> parts = DecorationParts("tuft");
    const engine::Color green = engine::Color::Bytes(60, 150, 60);
    for (float at = z0 + z.spacing / 2; at < z1; at += z.spacing) {
        // Two tufts across the middle of the lane, both under every model's tagged collider.
        for (float x : {-kTuftOffset, kTuftOffset}) {
            GameObject* tuft = Child("Tuft", platform.GetTransform(), kVolumeLayer, {x, 0, at});
            tuft->AddComponent<engine::BoxCollider>(Vec3{kTuftSize, 1.0f, kTuftSize}, Vec3{0, 0.5f, 0}, true);
            tuft->AddComponent<GrassPhysic>();
            for (const ModelPart& p : parts) AddModelPart(tuft->GetTransform(), p, green, green, assets);
        }
    }
}

void AddIce(GameObject& platform, const TerrainZone& z, float width, float z0, float z1, const SceneAssets& assets) {
    const float patch = z.spacing * 0.8f;
    for (float at = z0 + z.spacing / 2; at + patch / 2 <= z1 + 1e-3f; at += z.spacing) {
        GameObject* ice = Child("Ice", platform.GetTransform(), kVolumeLayer, {0, 0, at});
        // Reaches above the machine's tagged collider so that it keeps sinking while on it.
        ice->AddComponent<engine::BoxCollider>(Vec3{width, 1.2f, patch}, Vec3{0, 0.5f, 0}, true);
        ice->AddComponent<ZamboniIcePhysic>();
        Visual(ice->GetTransform(), engine::PrimitiveMesh::Box, {0, kIceThickness / 2, 0}, {width - 0.2f, kIceThickness, patch},
               engine::Color::Bytes(235, 250, 255), assets);
    }
}

void AddKerb(GameObject& platform, const TerrainZone& z, float z0, float z1, float outerSide, EffectPool* pool,
             const SceneAssets& assets) {
    const float x = outerSide * (kRacerHalfWidth + (kKerbClear - kKerbBite) / 2 + kKerbWidth / 2);
    GameObject* kerb = Child("Kerb", platform.GetTransform(), kGroundLayer, {x, z.height / 2, (z0 + z1) / 2});
    const float yaw = std::atan2(kKerbClear + kKerbBite, z1 - z0) * engine::kRadToDeg;
    kerb->GetTransform().SetLocalRotation(engine::Quat::Euler(0, -outerSide * yaw, 0));
    kerb->AddComponent<engine::BoxCollider>(Vec3{kKerbWidth, z.height, z1 - z0});
    auto* friction = kerb->AddComponent<FrictionPhysic>();
    friction->frictionFX = EffectPrefab("Sparks", "sparks", engine::Color::Bytes(255, 200, 80));
    friction->pool = pool;
    friction->playersLane = outerSide < 0;  // the player's lane lies at −x, its outer side −1
    Visual(kerb->GetTransform(), engine::PrimitiveMesh::Box, {}, {kKerbWidth, z.height, z1 - z0},
           engine::Color::Bytes(230, 40, 40), assets);
}

}  // namespace

EffectPool* AddEffectPool(Transform& parent) {
    return GameObject::Create("Effects", &parent)->AddComponent<EffectPool>();
}

void AddTerrainZones(GameObject& platform, const TerrainContent& t, float width, float length, PerfectCounter* counter,
                     EffectPool* pool, float outerSide, const SceneAssets& assets) {
    using Type = TerrainZone::Type;
    for (const TerrainZone& z : t.zones) {
        const float z0 = -length / 2 + z.start * length;
        const float z1 = z0 + z.length * length;
        switch (z.type) {
            case Type::Water: {
                auto* water = Volume<WaterPhysic>(platform, "Water", width, -length / 2, length / 2, z.bottom, z.top);
                water->vehicleType = z.kind;
                water->liftingForce = z.liftingForce;
                water->waterShaprFX = EffectPrefab("Splash", "splash", engine::Color::Bytes(220, 240, 255));
                water->pool = pool;
                break;
            }
            case Type::Sky: {
                auto* sky = Volume<SkyPhysic>(platform, "Sky", width, -length / 2, length / 2, z.bottom, z.top);
                sky->vehicleType = z.kind;
                sky->liftingForce = z.liftingForce;
                sky->perfectCounter = counter;
                break;
            }
            case Type::SkyV2:
                Volume<SkyV2Physic>(platform, "Lift", width, z0, z1, z.bottom, z.top)->liftingForce = z.liftingForce;
                break;
            case Type::Gravity:
                Volume<ExtraGravityPhysic>(platform, "Gravity", width, z0, z1, z.bottom, z.top)->liftingForce =
                    z.liftingForce;
                break;
            case Type::Friction: AddKerb(platform, z, z0, z1, outerSide, pool, assets); break;
            case Type::Grass: AddTufts(platform, z, z0, z1, assets); break;
            case Type::Ice: AddIce(platform, z, width, z0, z1, assets); break;
            case Type::FailArea:
                Volume<FailArea>(platform, "FailArea", width, -length / 2, length / 2, -kFailAreaThickness / 2,
                                 kFailAreaThickness / 2)
                    ->GetTransform()
                    .SetLocalPosition({0, z.bottom, 0});
                break;
        }
    }
}

void AddObstacle(Transform& parent, Platform& platform, const LevelHazard& hazard, float laneX, float width, float z0,
                 float length, engine::Color color, const SceneAssets& assets) {
    const float at = z0 + hazard.at * length;
    engine::Physics::IgnoreLayerCollision(kPieceLayer, kRacerLayer);
    GameObject* node = GameObject::Create("Obstacle", &parent);
    node->SetLayer(kVolumeLayer);
    node->GetTransform().SetPosition({laneX, 0, at});
    // The volume ends at the pieces' front face; a wrong kind held from its start stops within it.
    node->AddComponent<engine::BoxCollider>(Vec3{width, kVolumeHeight, hazard.reach},
                                            Vec3{0, kVolumeHeight / 2, -kPieceSize / 2 - hazard.reach / 2}, true);
    auto* obstacle = node->AddComponent<Obstacle>();
    obstacle->platform = &platform;
    const int across = std::max(1, static_cast<int>(width / kPieceSize));
    for (int i = 0; i < hazard.pieces; ++i) {
        const int column = i % across, level = i / across;
        const float x = (column - (across - 1) / 2.0f) * kPieceSize;
        GameObject* piece = GameObject::Create("Piece", &node->GetTransform());
        piece->SetLayer(kPieceLayer);
        piece->GetTransform().SetLocalPosition({x, kPieceSize * (level + 0.5f), 0});
        piece->AddComponent<engine::BoxCollider>(Vec3{kPieceSize * 0.95f, kPieceSize * 0.95f, kPieceSize * 0.95f});
        auto* body = piece->AddComponent<engine::Rigidbody>();
        body->SetMass(kPieceMass);
        body->SetKinematic(true);
        obstacle->rigidbodies.emplace_back(body);
        Visual(piece->GetTransform(), engine::PrimitiveMesh::Box, {}, Vec3{1, 1, 1} * (kPieceSize * 0.95f), color, assets);
    }
}

void AddFlipRamp(Transform& parent, const LevelHazard& hazard, VehicleType kind, float width, float z0, float length,
                 engine::Color color, const SceneAssets& assets) {
    const float lip = z0 + hazard.at * length;
    const float pitch = -std::atan2(hazard.height, hazard.rampLength) * engine::kRadToDeg;  // nose up
    // The slope: a tilted plank whose top face rises from the ground to the lip. It starts
    // kRampFootBuried further back, under the ground, so that a racer meets its top face and not
    // the corner at its foot (a box racer's front edge catches that corner and is thrown).
    const float run = hazard.rampLength + kRampFootBuried;
    const float foot = -hazard.height * kRampFootBuried / hazard.rampLength;  // the buried start's height
    const float plank = std::sqrt(run * run + (hazard.height - foot) * (hazard.height - foot));
    GameObject* ramp = GameObject::Create("Ramp", &parent);
    ramp->SetLayer(kGroundLayer);
    const float down = kRampThickness / 2 * std::cos(pitch * engine::kDegToRad);
    ramp->GetTransform().SetPosition({0, (hazard.height + foot) / 2 - down, lip - run / 2});
    ramp->GetTransform().SetRotation(engine::Quat::Euler(pitch, 0, 0));
    ramp->AddComponent<engine::BoxCollider>(Vec3{width, kRampThickness, plank});
    Visual(ramp->GetTransform(), engine::PrimitiveMesh::Box, {}, {width, kRampThickness, plank}, color, assets);

    // The ramp's node at the lip; its volume just past it, so the racer takes off before it spins.
    GameObject* node = GameObject::Create("FlipRamp", &parent);
    node->SetLayer(kVolumeLayer);
    node->GetTransform().SetPosition({0, hazard.height, lip});
    node->AddComponent<engine::BoxCollider>(Vec3{width, kVolumeHeight, 2.0f}, Vec3{0, 0, 1.0f}, true);
    auto* flip = node->AddComponent<Flip>();
    flip->vehicleType = kind;
    flip->maxMagnitude = hazard.maxMagnitude;
    flip->layerMask = engine::LayerBit(kGroundLayer);
}
