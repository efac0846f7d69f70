#include "scenes/Landscape.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/SceneAssets.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveMesh;
using engine::Transform;
using engine::Vec3;
using namespace landscape;

/// How far the country reaches beyond the track on every side: past the camera's far plane
/// (400), so the fog has turned it into the horizon before it ends.
constexpr float kReach = 430.0f;
/// The plane primitive is 10 × 10 units.
constexpr float kPlaneSize = 10.0f;
/// The mountains stand on a ring this far from the camera, where the fog (full at 320) leaves
/// only their outline.
constexpr float kMountainRing = 285.0f;
constexpr int kMountains = 28;

const Color kMeadow = Color::Bytes(122, 170, 92);
const std::array<Color, 5> kFields{Color::Bytes(150, 186, 96), Color::Bytes(104, 152, 80), Color::Bytes(196, 184, 110),
                                   Color::Bytes(134, 160, 70), Color::Bytes(168, 196, 120)};
const std::array<Color, 3> kHills{Color::Bytes(98, 150, 78), Color::Bytes(112, 160, 84), Color::Bytes(88, 136, 72)};
const std::array<Color, 3> kCrowns{Color::Bytes(52, 112, 56), Color::Bytes(70, 128, 58), Color::Bytes(44, 96, 60)};
const Color kTrunk = Color::Bytes(96, 70, 48);
const Color kCloud = Color::Bytes(250, 252, 255);
const std::array<Color, 2> kMountainColors{Color::Bytes(160, 176, 196), Color::Bytes(172, 186, 204)};

/// Draws of the landscape's own generator.
struct Draws {
    engine::Xoshiro256 source;
    float Range(float min, float max) { return engine::Random::Range(source, min, max); }
    int Index(int count) { return engine::Random::Range(source, 0, count); }
    /// Left of the track (where the race camera looks) twice as often as right of it.
    float Side(float nearest, float farthest) {
        const float x = Range(nearest, farthest);
        return Index(3) == 0 ? x : -x;
    }
};

void Visual(Transform& parent, const char* name, PrimitiveMesh mesh, Vec3 position, Vec3 size, Color color,
            const SceneAssets& assets, float yaw = 0.0f) {
    GameObject* o = GameObject::Create(name, &parent);
    o->GetTransform().SetLocalPosition(position);
    if (yaw != 0.0f) o->GetTransform().SetLocalRotation(engine::Quat::Euler(0, yaw, 0));
    o->GetTransform().SetLocalScale(size);
    o->AddComponent<engine::MeshRenderer>(mesh, assets.Material(color));
}

void AddGround(Transform& root, float z0, float z1, Draws& draw, const SceneAssets& assets) {
    const float width = 2 * kReach;
    Visual(root, "Ground", PrimitiveMesh::Plane, {0, kGroundY, (z0 + z1) / 2},
           {width / kPlaneSize, 1, (z1 - z0) / kPlaneSize}, kMeadow, assets);
    // Fields: flat patches a little over the ground (drawn before the plane, they hide it).
    GameObject* fields = GameObject::Create("Fields", &root);
    for (float z = z0 + 40; z < z1 - 40; z += 34) {
        for (int i = 0; i < 3; ++i) {
            const Vec3 size{draw.Range(24, 70), 0.2f, draw.Range(20, 60)};
            const float x = draw.Side(kTrackClearance, 320);
            Visual(fields->GetTransform(), "Field", PrimitiveMesh::Box, {x, kGroundY + 0.1f, z + draw.Range(-15, 15)}, size,
                   kFields[static_cast<size_t>(draw.Index(static_cast<int>(kFields.size())))], assets,
                   draw.Range(-25, 25));
        }
    }
}

void AddHills(Transform& root, float z0, float z1, Draws& draw, const SceneAssets& assets) {
    GameObject* hills = GameObject::Create("Hills", &root);
    const float highest = 2 * (kHighestTop - kGroundY);
    for (float z = z0; z < z1; z += 45) {
        for (int i = 0; i < 2; ++i) {
            const float radius = draw.Range(20, 48);
            const Vec3 size{radius * 2, draw.Range(14, highest), radius * draw.Range(1.4f, 2.2f)};
            const float x = draw.Side(kTrackClearance + radius * 0.6f, 330);
            Visual(hills->GetTransform(), "Hill", PrimitiveMesh::Sphere, {x, kGroundY, z + draw.Range(-20, 20)}, size,
                   kHills[static_cast<size_t>(draw.Index(static_cast<int>(kHills.size())))], assets, draw.Range(0, 180));
        }
    }
}

void AddTree(Transform& parent, Vec3 at, float height, bool pine, Color crown, const SceneAssets& assets) {
    GameObject* tree = GameObject::Create(pine ? "Pine" : "Tree", &parent);
    tree->GetTransform().SetLocalPosition(at);
    const float trunk = height * 0.35f;
    Visual(tree->GetTransform(), "Trunk", PrimitiveMesh::Box, {0, trunk / 2, 0}, {height * 0.1f, trunk, height * 0.1f},
           kTrunk, assets);
    if (pine)
        Visual(tree->GetTransform(), "Needles", PrimitiveMesh::Capsule, {0, trunk + height * 0.3f, 0},
               {height * 0.36f, height * 0.33f, height * 0.36f}, crown, assets);
    else
        Visual(tree->GetTransform(), "Crown", PrimitiveMesh::Sphere, {0, trunk + height * 0.3f, 0},
               Vec3{1, 0.85f, 1} * (height * 0.7f), crown, assets);
}

void AddWoods(Transform& root, float z0, float z1, Draws& draw, const SceneAssets& assets) {
    GameObject* woods = GameObject::Create("Woods", &root);
    for (float z = z0 + 10; z < z1; z += 26) {
        const Vec3 centre{draw.Side(kTrackClearance, 200), kGroundY, z + draw.Range(-10, 10)};
        const bool pines = draw.Index(3) == 0;
        const int trees = 3 + draw.Index(4);
        for (int i = 0; i < trees; ++i) {
            const Vec3 at = centre + Vec3{draw.Range(-12, 12), 0, draw.Range(-12, 12)};
            const Color crown = kCrowns[static_cast<size_t>(draw.Index(static_cast<int>(kCrowns.size())))];
            AddTree(woods->GetTransform(), at, draw.Range(7, 12), pines, crown, assets);
        }
    }
}

void AddCloud(Transform& parent, Vec3 at, float size, Draws& draw, const SceneAssets& assets) {
    GameObject* cloud = GameObject::Create("Cloud", &parent);
    cloud->GetTransform().SetLocalPosition(at);
    Visual(cloud->GetTransform(), "Puff", PrimitiveMesh::Sphere, {}, {size * 1.6f, size * 0.55f, size}, kCloud, assets);
    Visual(cloud->GetTransform(), "Puff", PrimitiveMesh::Sphere, {size * 0.5f, size * 0.18f, draw.Range(-0.2f, 0.2f) * size},
           Vec3{1, 0.7f, 1} * (size * 0.8f), kCloud, assets);
    Visual(cloud->GetTransform(), "Puff", PrimitiveMesh::Sphere, {-size * 0.55f, size * 0.05f, draw.Range(-0.2f, 0.2f) * size},
           Vec3{1, 0.6f, 0.9f} * (size * 0.7f), kCloud, assets);
}

void AddClouds(Transform& root, float z0, float z1, Draws& draw, const SceneAssets& assets) {
    GameObject* clouds = GameObject::Create("Clouds", &root);
    // Under the road, between it and the ground: the drop reads through them.
    for (float z = z0; z < z1; z += 38)
        AddCloud(clouds->GetTransform(), {draw.Side(8, 160), draw.Range(-27, -19), z + draw.Range(-12, 12)},
                 draw.Range(6, 12), draw, assets);
    // High and far ahead, over the horizon.
    for (float z = z0 + 120; z < z1 + 200; z += 90)
        AddCloud(clouds->GetTransform(), {draw.Range(-260, 60), draw.Range(40, 70), z + draw.Range(-30, 30)},
                 draw.Range(18, 30), draw, assets);
}

/// Keeps its node under the main camera (at its own height), so what stands on it stays on the
/// horizon however far the race has gone.
class HorizonFollower final : public engine::Behaviour {
public:
    void OnAfterFrame() override {
        engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        const Vec3 eye = camera->GetTransform().Position();
        Transform& t = GetTransform();
        t.SetPosition({eye.x, t.Position().y, eye.z});
    }
};

void AddMountains(Transform& root, Draws& draw, const SceneAssets& assets) {
    GameObject* ring = GameObject::Create("Horizon", &root);
    ring->AddComponent<HorizonFollower>();
    for (int i = 0; i < kMountains; ++i) {
        const float angle = (static_cast<float>(i) + draw.Range(-0.3f, 0.3f)) * 360.0f / kMountains * engine::kDegToRad;
        const float distance = kMountainRing + draw.Range(-15, 15);
        const float radius = draw.Range(40, 70);
        const Vec3 at{std::sin(angle) * distance, kGroundY, std::cos(angle) * distance};
        // Peaks from a little under to a little over the camera's height: an outline on the horizon.
        const Vec3 size{radius * 2, draw.Range(60, 110), radius * 1.6f};
        Visual(ring->GetTransform(), "Mountain", PrimitiveMesh::Sphere, at, size,
               kMountainColors[static_cast<size_t>(i % 2)], assets, angle * engine::kRadToDeg);
    }
}

}  // namespace

void BuildLandscape(Transform& environment, float trackEnd, uint64_t seed, const SceneAssets& assets) {
    GameObject* root = GameObject::Create("Landscape", &environment);
    Draws draw{engine::Xoshiro256(seed * 0x9E3779B97F4A7C15ull + 0x1D)};
    const float z0 = -kReach, z1 = trackEnd + kReach;
    AddGround(root->GetTransform(), z0, z1, draw, assets);
    AddHills(root->GetTransform(), z0 + 60, z1 - 60, draw, assets);
    AddWoods(root->GetTransform(), -120, trackEnd + 260, draw, assets);
    AddClouds(root->GetTransform(), -60, trackEnd + 200, draw, assets);
    AddMountains(root->GetTransform(), draw, assets);
}
