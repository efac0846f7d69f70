/*
 * Fills the world around the track with ground, fields, hills, trees and clouds made of primitive
 * shapes. BuildLandscape makes one root node and one seeded generator, then runs the ground, hill,
 * wood and cloud passes in turn, each stepping along z and placing shapes with drawn offsets,
 * sizes and colours. The passes all take from that one generator by reference, so an added,
 * dropped or moved draw changes what is placed after it.
 */
#include "scenes/Landscape.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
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

const Color kMeadow = Color::Bytes(122, 170, 92);
const std::array<Color, 5> kFields{Color::Bytes(150, 186, 96), Color::Bytes(104, 152, 80), Color::Bytes(196, 184, 110),
                                   Color::Bytes(134, 160, 70), Color::Bytes(168, 196, 120)};
const std::array<Color, 3> kHills{Color::Bytes(98, 150, 78), Color::Bytes(112, 160, 84), Color::Bytes(88, 136, 72)};
const std::array<Color, 3> kCrowns{Color::Bytes(52, 112, 56), Color::Bytes(70, 128, 58), Color::Bytes(44, 96, 60)};
const Color kTrunk = Color::Bytes(96, 70, 48);
const Color kCloud = Color::Bytes(250, 252, 255);

/// Draws of the landscape's own generator.
struct Draws {
    engine::Xoshiro256 source;
    float Range(float min, float max) { return engine::Random::Range(source, min, max); }
    // `count` itself is left out: Index(3) gives 0, 1 or 2, so a colour table's size can be passed
    // as it is.
    int Index(int count) { return engine::Random::Range(source, 0, count); }
    /// Left of the track (where the race camera looks) twice as often as right of it.
    float Side(float nearest, float farthest) {
        const float x = Range(nearest, farthest);
        return Index(3) == 0 ? x : -x;
    }
};

void Visual(Transform& parent, const char* name, PrimitiveMesh mesh, Vec3 position, Vec3 size, Color color,
            const SceneAssets& assets, float yaw = 0.0f) {
    AddShape(parent, name, mesh, position, size, color, assets, {0, yaw, 0});
}

void AddGround(Transform& root, float z0, float z1, Draws& draw, const SceneAssets& assets) {
    const float width = 2 * kReach;
    // With `trackEnd` at 600, z runs from -430 to 1030: the plane is centred at z = 300 and scaled
    // by 860 / 10 = 86 across and 1460 / 10 = 146 along.
    Visual(root, "Ground", PrimitiveMesh::Plane, {0, kGroundY, (z0 + z1) / 2},
           {width / kPlaneSize, 1, (z1 - z0) / kPlaneSize}, kMeadow, assets);
    // Fields: flat patches a little over the ground (drawn before the plane, they hide it).
    GameObject* fields = GameObject::Create("Fields", &root);
    for (float z = z0 + 40; z < z1 - 40; z += 40) {
        // The limit is drawn anew at each test and is 1 or 2: the first patch always passes, a
        // second passes on one of the two values, a third never. Every test uses up a draw.
        for (int i = 0; i < 1 + draw.Index(2); ++i) {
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
    // A hill is a sphere centred on the ground, so only half its height shows. Doubling the
    // allowed rise keeps the tops within kHighestTop: a size of 14 rises 7 above the ground.
    const float highest = 2 * (kHighestTop - kGroundY);
    for (float z = z0; z < z1; z += 70) {
        const float radius = draw.Range(20, 48);
        const Vec3 size{radius * 2, draw.Range(14, highest), radius * draw.Range(1.4f, 2.2f)};
        // Wider hills start farther out: a radius of 20 adds 12 to the nearest distance, one of 48
        // adds 28.8.
        const float x = draw.Side(kTrackClearance + radius * 0.6f, 330);
        Visual(hills->GetTransform(), "Hill", PrimitiveMesh::Sphere, {x, kGroundY, z + draw.Range(-20, 20)}, size,
               kHills[static_cast<size_t>(draw.Index(static_cast<int>(kHills.size())))], assets, draw.Range(0, 180));
    }
}

/// Trees are boxes turned a quarter off the track: a handful of pixels each from the road, where
/// a rounded crown would cost the software renderer ten times the vertices for the same look.
void AddTree(Transform& parent, Vec3 at, float height, bool pine, Color crown, const SceneAssets& assets) {
    GameObject* tree = GameObject::Create(pine ? "Pine" : "Tree", &parent);
    tree->GetTransform().SetLocalPosition(at);
    tree->GetTransform().SetLocalRotation(engine::Quat::Euler(0, 45, 0));
    const float trunk = height * 0.35f;
    Visual(tree->GetTransform(), "Trunk", PrimitiveMesh::Box, {0, trunk / 2, 0}, {height * 0.1f, trunk, height * 0.1f},
           kTrunk, assets);
    if (pine) {
        // For a pine 10 high the trunk ends at 3.5, these needles fill 3.5 to 6.5 and the narrower
        // ones 6.5 to 9.5, so the tiers meet without a gap.
        Visual(tree->GetTransform(), "Needles", PrimitiveMesh::Box, {0, trunk + height * 0.15f, 0},
               {height * 0.42f, height * 0.3f, height * 0.42f}, crown, assets);
        Visual(tree->GetTransform(), "Needles", PrimitiveMesh::Box, {0, trunk + height * 0.45f, 0},
               {height * 0.24f, height * 0.3f, height * 0.24f}, crown, assets);
    } else {
        Visual(tree->GetTransform(), "Crown", PrimitiveMesh::Box, {0, trunk + height * 0.28f, 0},
               {height * 0.6f, height * 0.5f, height * 0.6f}, crown, assets);
    }
}

void AddWoods(Transform& root, float z0, float z1, Draws& draw, const SceneAssets& assets) {
    GameObject* woods = GameObject::Create("Woods", &root);
    for (float z = z0 + 10; z < z1; z += 44) {
        const Vec3 centre{draw.Side(kTrackClearance, 200), kGroundY, z + draw.Range(-10, 10)};
        // Kind and number are drawn once per clump, giving 3 to 5 trees of one kind; place, crown
        // colour and height are drawn for each tree.
        const bool pines = draw.Index(3) == 0;
        const int trees = 3 + draw.Index(3);
        for (int i = 0; i < trees; ++i) {
            const Vec3 at = centre + Vec3{draw.Range(-12, 12), 0, draw.Range(-12, 12)};
            const Color crown = kCrowns[static_cast<size_t>(draw.Index(static_cast<int>(kCrowns.size())))];
            AddTree(woods->GetTransform(), at, draw.Range(7, 12), pines, crown, assets);
        }
    }
}

// Two overlapping puffs, measured in proportion to `size`: at 10 the base is 17 wide and 5.5 high,
// and the second puff, 8.5 wide, sits 4.5 to the side and 2 up.
void AddCloud(Transform& parent, Vec3 at, float size, Draws& draw, const SceneAssets& assets) {
    GameObject* cloud = GameObject::Create("Cloud", &parent);
    cloud->GetTransform().SetLocalPosition(at);
    Visual(cloud->GetTransform(), "Puff", PrimitiveMesh::Sphere, {}, {size * 1.7f, size * 0.55f, size}, kCloud, assets);
    Visual(cloud->GetTransform(), "Puff", PrimitiveMesh::Sphere, {size * 0.45f, size * 0.2f, draw.Range(-0.2f, 0.2f) * size},
           Vec3{1, 0.7f, 1} * (size * 0.85f), kCloud, assets);
}

void AddClouds(Transform& root, float z0, float z1, Draws& draw, const SceneAssets& assets) {
    GameObject* clouds = GameObject::Create("Clouds", &root);
    // Under the road, between it and the ground: the drop reads through them.
    for (float z = z0; z < z1; z += 64)
        AddCloud(clouds->GetTransform(), {draw.Side(8, 160), draw.Range(-27, -19), z + draw.Range(-12, 12)},
                 draw.Range(6, 12), draw, assets);
    // High and far ahead, over the horizon.
    for (float z = z0 + 120; z < z1 + 200; z += 130)
        AddCloud(clouds->GetTransform(), {draw.Range(-260, 60), draw.Range(40, 70), z + draw.Range(-30, 30)},
                 draw.Range(18, 30), draw, assets);
}

}  // namespace

void BuildLandscape(Transform& environment, float trackEnd, uint64_t seed, const SceneAssets& assets) {
    GameObject* root = GameObject::Create("Landscape", &environment);
    // The product wraps modulo 2^64, as unsigned arithmetic does, so no seed can overflow; seed 0
    // leaves 0x1D.
    Draws draw{engine::Xoshiro256(seed * 0x9E3779B97F4A7C15ull + 0x1D)};
    const float z0 = -kReach, z1 = trackEnd + kReach;
    AddGround(root->GetTransform(), z0, z1, draw, assets);
    AddHills(root->GetTransform(), z0 + 60, z1 - 60, draw, assets);
    // Trees cover a shorter stretch than the ground and hills: with `trackEnd` at 600, z from -120
    // to 860 on ground that runs from -430 to 1030.
    AddWoods(root->GetTransform(), -120, trackEnd + 260, draw, assets);
    AddClouds(root->GetTransform(), -60, trackEnd + 200, draw, assets);
}
