#include "scenes/TrackBuilder.h"

#include <cmath>
#include <string>

#include "bonus/PerfectCounter.h"
#include "bonus/PerfectPlatform.h"
#include "bonus/PerfectPlatfromObject.h"
#include "platform/math/Scalar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text3D.h"
#include "scenes/Landscape.h"
#include "scenes/SceneAssets.h"
#include "scenes/TerrainDressing.h"
#include "scenes/TrackScenery.h"
#include "scenes/TrackZones.h"
#include "scenes/VehicleModels.h"
#include "track/Platform.h"
#include "track/PlatformCreator.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using namespace track;

constexpr float kFloorThickness = 0.5f;
/// Points: "PERFECT X12" lying along a segment fills about nine tenths of its length.
constexpr float kBonusLabelSize = 12.0f;

std::vector<PlatformData> Rows(const TerrainContent& t) {
    std::vector<PlatformData> rows;
    rows.reserve(t.speeds.size());
    for (const SpeedRow& r : t.speeds) rows.push_back({std::string(ToString(r.kind)), r.kind, r.speed});
    return rows;
}

/// The same dressing in the same places on every build of a level, different for each stretch.
uint64_t DressingSeed(float z, float x) {
    return static_cast<uint64_t>(std::lround(z * 8.0f)) * 1000003u + static_cast<uint64_t>(std::lround(x * 8.0f + 1000));
}

/// A floor tile that only shows (the ground colliders run on across platforms of one height, so
/// racers meet no seams). On water it is the surface, the bed lying below.
void AddFloor(Transform& parent, engine::Color color, float width, float length, const SceneAssets& assets) {
    GameObject* floor = GameObject::Create("Floor", &parent);
    floor->GetTransform().SetLocalPosition({0, -kFloorThickness / 2, 0});
    floor->GetTransform().SetLocalScale({width, kFloorThickness, length});
    floor->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, assets.Material(color));
}

/// The perfect volume from where the terrain starts it (a fraction of the platform's length),
/// `counterLength` units long.
PerfectCounter* AddPerfectCounter(GameObject& platform, const TerrainContent& t, float width, float length,
                                  float counterLength) {
    GameObject* c = GameObject::Create("PerfectCounter", &platform.GetTransform());
    c->SetLayer(kVolumeLayer);
    c->GetTransform().SetLocalPosition({0, 0, -length / 2 + t.perfectStart * length + counterLength / 2});
    c->AddComponent<engine::BoxCollider>(Vec3{width, kVolumeHeight, counterLength},
                                         Vec3{0, kVolumeHeight / 2 - kFloorThickness, 0}, true);
    return c->AddComponent<PerfectCounter>();
}

/// The bonus road behind the finish line in the player's lane: its segments are made from these
/// templates when the references are handed out.
void AddBonusRoad(Transform& parent, float finishZ, const SceneAssets& assets) {
    GameObject* road = GameObject::Create("PerfectPlatform", &parent);
    road->GetTransform().SetPosition({-kLaneOffset, 0, finishZ});
    auto* bonus = road->AddComponent<PerfectPlatform>();
    const engine::MaterialPtr surface = assets.Material(engine::Color::White());
    auto segment = [surface](GameObject& root) {
        root.SetLayer(kVolumeLayer);
        root.AddComponent<engine::BoxCollider>(Vec3{kLaneWidth, kVolumeHeight, PerfectPlatform::kSegmentSpacing},
                                               Vec3{0, kVolumeHeight / 2 - kFloorThickness, 0}, true);
        auto* object = root.AddComponent<PerfectPlatfromObject>();
        GameObject* plate = GameObject::Create("Surface", &root.GetTransform());
        plate->GetTransform().SetLocalPosition({0, 0.02f, 0});
        plate->GetTransform().SetLocalScale({kLaneWidth, 0.04f, PerfectPlatform::kSegmentSpacing - 0.4f});
        object->meshRenderer = plate->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, surface);
        // Painted along the segment, reading up the road from the camera behind: the racer drives
        // over its label instead of under it, and the label stays within its own segment.
        GameObject* label = GameObject::Create("Label", &root.GetTransform());
        label->GetTransform().SetLocalPosition({0, 0.06f, 0});
        label->GetTransform().SetLocalRotation(engine::Quat::Euler(-90, 90, 0));
        object->text = label->AddComponent<engine::Text3D>("", kBonusLabelSize);
        GameObject* fx = GameObject::Create("FX", &root.GetTransform());
        fx->AddComponent<engine::Effect>("confetti", engine::Color::White(), 1.5f, false);
        fx->SetActive(false);
        object->fx = fx;
    };
    bonus->perfectPlatformPrefab = engine::Prefab("PerfectSegment", segment);
    bonus->perfectPlatfromEndPrefab = engine::Prefab("PerfectSegmentEnd", segment);
}

Platform* AddPlatform(Transform& parent, const std::string& name, PlatfromType role, const TerrainContent& terrain,
                      VehicleType optimal, Vec3 centre, float width, float length, float volumeLength,
                      const SceneAssets& assets) {
    GameObject* o = GameObject::Create(name, &parent);
    o->SetLayer(kVolumeLayer);
    o->GetTransform().SetPosition(centre);
    if (terrain.floor) AddFloor(o->GetTransform(), terrain.color, width, length, assets);
    // The volume may be shorter than the floor; it keeps the floor's back edge.
    const float volumeCentre = -length / 2 + volumeLength / 2;
    auto* box = o->AddComponent<engine::BoxCollider>(Vec3{width, kVolumeHeight, volumeLength},
                                                     Vec3{0, kVolumeHeight / 2 - kFloorThickness, volumeCentre}, true);
    auto* platform = o->AddComponent<Platform>(role);
    platform->optimalType = optimal;
    platform->SetPlatformDatas(Rows(terrain));
    platform->SetBoxCollider(box);
    return platform;
}

/// Ground reaches this far below its top: below water's bed and the fail areas, so that a racer
/// that sank or fell meets a wall at the next platform instead of slipping under its road.
constexpr float kGroundDepth = 14.0f;

void AddGround(Transform& parent, const std::string& name, float x, float width, float z0, float z1, float top) {
    GameObject* g = GameObject::Create(name, &parent);
    g->SetLayer(kGroundLayer);
    g->GetTransform().SetPosition({x, top - kGroundDepth / 2, (z0 + z1) / 2});
    g->AddComponent<engine::BoxCollider>(Vec3{width, kGroundDepth, z1 - z0});
}

/// A stretch of one lane's ground: absent over a sky gap, lower under water.
struct GroundStretch {
    float z0, z1;
    bool floor;
    float top;
};

/// A gentle slope up to the road's edge at the far end of water or a gap, over a wall down to the
/// ground's depth. A racer rides up the slope; one whose nose would meet the road's edge or the
/// slope from below is put on it at ride height first (LaneReturn), as a box catching the road's
/// corner is thrown high in the air.
constexpr float kBankLength = 4.0f;
constexpr float kBankDepth = 0.6f;

void AddBank(Transform& parent, const std::string& name, float x, float edgeZ, float top) {
    GameObject* wall = GameObject::Create(name + " wall", &parent);
    wall->SetLayer(kGroundLayer);
    const float wallHeight = kGroundDepth - kBankDepth;
    wall->GetTransform().SetPosition({x, top - kGroundDepth + wallHeight / 2, edgeZ - kBankLength / 2});
    wall->AddComponent<engine::BoxCollider>(Vec3{kLaneWidth, wallHeight, kBankLength});

    // The plank's top face runs from (edge − length, top − depth) to (edge, top); its underside
    // lies within the wall, so nothing can get beneath it.
    GameObject* slope = GameObject::Create(name + " slope", &parent);
    slope->SetLayer(kGroundLayer);
    const float angle = std::atan2(kBankDepth, kBankLength);
    const float plank = std::sqrt(kBankLength * kBankLength + kBankDepth * kBankDepth);
    const Vec3 down{0, -std::cos(angle) * kFloorThickness / 2, std::sin(angle) * kFloorThickness / 2};
    slope->GetTransform().SetPosition(Vec3{x, top - kBankDepth / 2, edgeZ - kBankLength / 2} + down);
    slope->GetTransform().SetRotation(engine::Quat::Euler(-angle * engine::kRadToDeg, 0, 0));
    slope->AddComponent<engine::BoxCollider>(Vec3{kLaneWidth, kFloorThickness, plank});
}

/// One collider per run of stretches at one height, so that racers meet seams only where the
/// height changes.
void AddLaneGround(Transform& parent, const std::string& name, float x, const std::vector<GroundStretch>& stretches) {
    for (size_t i = 0; i + 1 < stretches.size(); ++i) {
        const GroundStretch& here = stretches[i];
        const GroundStretch& next = stretches[i + 1];
        if (next.floor && (!here.floor || here.top < next.top - kBankDepth))
            AddBank(parent, name + " bank " + std::to_string(i), x, next.z0, next.top);
    }
    for (size_t i = 0; i < stretches.size();) {
        size_t j = i + 1;
        while (j < stretches.size() && stretches[j].floor == stretches[i].floor && stretches[j].top == stretches[i].top) ++j;
        if (stretches[i].floor)
            AddGround(parent, name + " " + std::to_string(i), x, kLaneWidth, stretches[i].z0, stretches[j - 1].z1,
                      stretches[i].top);
        i = j;
    }
}

}  // namespace

BuiltTrack BuildTrack(const LevelContent& level, const SceneAssets& assets) {
    const Content& content = assets.GetContent();
    BuiltTrack built;
    GameObject* root = GameObject::Create("Platforms");
    GameObject* environment = GameObject::Create("Environment");
    GameObject* startParent = GameObject::Create("Start", &root->GetTransform());
    GameObject* playerParent = GameObject::Create("Player Lane", &root->GetTransform());
    GameObject* enemyParent = GameObject::Create("Enemy Lane", &root->GetTransform());
    GameObject* finishParent = GameObject::Create("Finish", &root->GetTransform());
    const float bothLanes = 2 * kLaneOffset + kLaneWidth;

    // The start shows and drives as the start kind's own terrain, on a floor even where that
    // terrain has none (a sky gap's): the racers stand on its ground until the start.
    TerrainContent startTerrain = *content.TerrainFor(level.startKind);
    startTerrain.floor = true;
    built.start = AddPlatform(startParent->GetTransform(), "Start Platform", PlatfromType::Start, startTerrain,
                              level.startKind, {0, 0, kStartLength / 2}, bothLanes, kStartLength, kStartVolumeEnd, assets);
    AddStretchScenery(environment->GetTransform(), startTerrain, 0, kStartLength, true, assets);
    built.verges.push_back({0, kStartLength, VergeOf(startTerrain)});
    for (float lane : {-kLaneOffset, kLaneOffset})
        AddDressing(built.start->GetTransform(), startTerrain, DressingPlace::Lane, lane, kLaneWidth, kStartLength,
                    DressingSeed(0, lane), assets);
    const float laneEdge = kLaneOffset + kLaneWidth / 2;
    built.surface.Add({-laneEdge, laneEdge, 0, kStartLength, 0, 0});

    // One pool for the level's splashes and sparks.
    EffectPool* pool = AddEffectPool(root->GetTransform());
    std::vector<GroundStretch> ground{{0, kStartLength, true, 0}};
    std::vector<float> platformStart;
    float z = kStartLength;
    for (size_t i = 0; i < level.platforms.size(); ++i) {
        const TerrainContent& t = *content.Terrain(level.platforms[i].terrain);
        const float length = level.platforms[i].length > 0 ? level.platforms[i].length : t.length;
        const std::string suffix = std::to_string(i + 1) + " " + t.id;
        const float centre = z + length / 2;
        built.player.push_back(AddPlatform(playerParent->GetTransform(), "Platform P" + suffix, PlatfromType::Road, t,
                                           t.optimalKind, {-kLaneOffset, 0, centre}, kLaneWidth, length, length, assets));
        GameObject& player = built.player.back()->GetGameObject();
        PerfectCounter* counter = AddPerfectCounter(player, t, kLaneWidth, length, level.PerfectLength(t, length));  // only the player's count
        AddTerrainZones(player, t, kLaneWidth, length, counter, pool, -1.0f, assets);
        built.enemy.push_back(AddPlatform(enemyParent->GetTransform(), "Platform E" + suffix, PlatfromType::Road, t,
                                          t.optimalKind, {kLaneOffset, 0, centre}, kLaneWidth, length, length, assets));
        AddTerrainZones(built.enemy.back()->GetGameObject(), t, kLaneWidth, length, nullptr, pool, 1.0f, assets);
        AddDressing(built.player.back()->GetTransform(), t, DressingPlace::Lane, 0, kLaneWidth, length,
                    DressingSeed(z, -kLaneOffset), assets);
        AddDressing(built.enemy.back()->GetTransform(), t, DressingPlace::Lane, 0, kLaneWidth, length,
                    DressingSeed(z, kLaneOffset), assets);
        AddStretchScenery(environment->GetTransform(), t, z, z + length, false, assets);
        built.verges.push_back({z, z + length, VergeOf(t)});
        if (t.floor)
            for (float lane : {-kLaneOffset, kLaneOffset})
                built.surface.Add({lane - kLaneWidth / 2, lane + kLaneWidth / 2, z, z + length, 0, 0});
        ground.push_back({z, z + length, t.floor, t.floorTop});
        platformStart.push_back(z);
        z += length;
    }

    // Hazards stand in the player's lane (the opponent could never break an obstacle), flip
    // ramps across both lanes (the first racer of the ramp's kind is thrown).
    GameObject* hazards = GameObject::Create("Hazards", &root->GetTransform());
    for (const LevelHazard& h : level.hazards) {
        if (h.platform < 0 || h.platform >= static_cast<int>(built.player.size())) continue;  // checked with the content
        const size_t i = static_cast<size_t>(h.platform);
        Platform& platform = *built.player[i];
        const TerrainContent& t = *content.Terrain(level.platforms[i].terrain);
        const float length = ground[i + 1].z1 - ground[i + 1].z0;
        if (h.type == "obstacle") {
            AddObstacle(hazards->GetTransform(), platform, h, -kLaneOffset, kLaneWidth, platformStart[i], length,
                        t.decorationColor, assets);
        } else {
            const VehicleType kind = h.kind != VehicleType::Null ? h.kind : platform.optimalType;
            AddFlipRamp(hazards->GetTransform(), h, kind, bothLanes, platformStart[i], length, t.color, assets);
            // The slope's top face passes through the road at `rampLength` before the lip.
            const float lip = platformStart[i] + h.at * length;
            built.surface.Add({-laneEdge, laneEdge, lip - h.rampLength, lip, 0, h.height});
        }
    }

    built.finishZ = z;
    const TerrainContent& finish = *content.Terrain("finish");
    built.finish = AddPlatform(finishParent->GetTransform(), "Finish Platform", PlatfromType::End, finish,
                               VehicleType::Null, {0, 0, z + kFinishLength / 2}, bothLanes, kFinishLength,
                               kFinishLength, assets);
    AddStretchScenery(environment->GetTransform(), finish, z, z + kFinishLength + kRunOut, true, assets);
    built.verges.push_back({z, z + kFinishLength + kRunOut, VergeOf(finish)});
    for (float lane : {-kLaneOffset, kLaneOffset})
        AddDressing(built.finish->GetTransform(), finish, DressingPlace::Lane, lane, kLaneWidth, kFinishLength,
                    DressingSeed(z, lane), assets);
    AddBonusRoad(finishParent->GetTransform(), z, assets);
    // The road the racers roll on after the finish shows as the finish's own floor.
    GameObject* runOut = GameObject::Create("Run-out", &finishParent->GetTransform());
    runOut->GetTransform().SetPosition({0, 0, z + kFinishLength + kRunOut / 2});
    AddFloor(runOut->GetTransform(), finish.color, bothLanes, kRunOut, assets);
    built.surface.Add({-laneEdge, laneEdge, z, z + kFinishLength + kRunOut, 0, 0});
    built.environment = &environment->GetTransform();

    // Each lane's ground from the back of the start to the end of the run-out.
    ground.push_back({z, z + kFinishLength + kRunOut, true, 0});
    AddLaneGround(root->GetTransform(), "Ground P", -kLaneOffset, ground);
    AddLaneGround(root->GetTransform(), "Ground E", kLaneOffset, ground);
    BuildLandscape(environment->GetTransform(), z + kFinishLength + kRunOut, static_cast<uint64_t>(level.number), assets);

    auto* creator = root->AddComponent<PlatformCreator>();
    creator->startPlatform = built.start;
    creator->finishPlatform = built.finish;
    for (Platform* p : built.player) creator->playerPlatforms.emplace_back(p);
    for (Platform* p : built.enemy) creator->enemyPlatforms.emplace_back(p);
    creator->startParent = &startParent->GetTransform();
    creator->playerParent = &playerParent->GetTransform();
    creator->enemyParent = &enemyParent->GetTransform();
    creator->finishParent = &finishParent->GetTransform();
    creator->randomPlatformCount = static_cast<int32_t>(level.platforms.size());
    creator->randomVehicleTypeCount = static_cast<int32_t>(level.kinds.size());
    built.creator = creator;
    return built;
}
