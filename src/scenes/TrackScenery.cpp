/*
 * Builds the drawn surroundings of one stretch of track. AddStretchScenery makes a parent node for
 * the stretch, lays verges, median and pillars under it if the terrain has a floor, then adds
 * dressing and decorations whether or not there is one. Positions follow from z0, z1 and the
 * shared lane constants alone, so building a level again puts each piece in the same place.
 * VergeOf and VergeColor answer from the terrain's content and build nothing.
 */
#include "scenes/TrackScenery.h"

#include <cmath>
#include <vector>

#include "content/Decorations.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/Landscape.h"
#include "scenes/SceneAssets.h"
#include "scenes/TerrainDressing.h"
#include "scenes/TrackBuilder.h"
#include "scenes/VehicleModels.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveMesh;
using engine::Transform;
using engine::Vec3;
using namespace scenery;

constexpr float kFloorThickness = 0.5f;  // as the lanes' floor tiles
constexpr float kPillarWidth = 1.2f;
constexpr float kDecorationSpacing = 14.0f;
// Two units outside the lanes' outer edge, so decorations stand on the verge.
constexpr float kDecorationSide = track::kLaneOffset + track::kLaneWidth / 2 + 2.0f;
const Color kConcrete = Color::Bytes(150, 148, 142);

// Takes the slab's edges and its top height. The box is placed by its centre, hence the midpoints
// and the half depth below the top.
void Slab(Transform& parent, const char* name, float x0, float x1, float z0, float z1, float top, float depth,
          Color color, const SceneAssets& assets) {
    AddShape(parent, name, PrimitiveMesh::Box, {(x0 + x1) / 2, top - depth / 2, (z0 + z1) / 2}, {x1 - x0, depth, z1 - z0},
             color, assets);
}

void AddDecorations(Transform& parent, const TerrainContent& t, float z0, float z1, const SceneAssets& assets) {
    std::vector<ModelPart> parts = DecorationParts(t.decoration);
    if (parts.empty()) return;
    // Fixed places, alternating sides, so every build of a level looks the same.
    int index = 0;
    // Rows start half a spacing in: from 0 to 40 they lie at 7, 21 and 35. A stretch of 7 units or
    // less gets none.
    for (float z = z0 + kDecorationSpacing / 2; z < z1; z += kDecorationSpacing, ++index) {
        for (float side : {-1.0f, 1.0f}) {
            // Odd rows stand 1.5 units further out, and the line below shifts the left piece 2
            // back and the right 2 forward, which breaks up the regular pairs.
            const float x = side * (kDecorationSide + (index % 2) * 1.5f);
            GameObject* piece = GameObject::Create(t.decoration, &parent);
            piece->GetTransform().SetPosition({x, 0, z + side * 2.0f});
            for (const ModelPart& p : parts) AddModelPart(piece->GetTransform(), p, t.decorationColor, t.decorationColor, assets);
        }
    }
}

void AddDeck(Transform& parent, const TerrainContent& t, float z0, float z1, bool oneFloor, const SceneAssets& assets) {
    const float inner = track::kLaneOffset + track::kLaneWidth / 2;
    const Color verge = VergeColor(t);
    Slab(parent, "Verge", -kVergeOuter, -inner, z0, z1, 0, kFloorThickness, verge, assets);
    Slab(parent, "Verge", inner, kVergeOuter, z0, z1, 0, kFloorThickness, verge, assets);
    if (!oneFloor) {
        // Distance from the track's middle to each lane's inner edge, so the median fills exactly
        // the strip between the lanes.
        const float gap = track::kLaneOffset - track::kLaneWidth / 2;
        Slab(parent, "Median", -gap, gap, z0, z1, 0, kFloorThickness, verge, assets);
    }
    // Pillars on a fixed pitch along the whole track, wherever there is deck to hold. (No girder
    // under the verges: the software rasteriser would pay for all of its hidden top.)
    const float bottom = -kFloorThickness;
    const float height = bottom - landscape::kGroundY;
    // Rounding up to a multiple of the spacing ties pillars to world z rather than to z0, so the
    // pitch carries on across stretches. From 0 to 100 they stand at 40 and 80, from 100 to 200 at
    // 120 and 160. Centres keep 2 units from either end.
    for (float z = std::ceil((z0 + 2) / kPillarSpacing) * kPillarSpacing; z < z1 - 2; z += kPillarSpacing)
        for (float x : {-kVergeOuter + 1.5f, kVergeOuter - 1.5f}) {
            AddShape(parent, "Pillar", PrimitiveMesh::Box, {x, bottom - height / 2, z}, {kPillarWidth, height, kPillarWidth},
                     kConcrete, assets);
        }
}

}  // namespace

Color VergeColor(const TerrainContent& t) {
    if (t.vergeColor) return *t.vergeColor;
    constexpr float kShade = 0.85f;
    return {t.color.r * kShade, t.color.g * kShade, t.color.b * kShade, 1.0f};
}

Verge VergeOf(const TerrainContent& t) {
    if (!t.floor) return Verge::None;
    // A floor top of exactly 0 counts as firm.
    return t.floorTop < 0.0f ? Verge::Water : Verge::Firm;
}

void AddStretchScenery(Transform& environment, const TerrainContent& t, float z0, float z1, bool oneFloor,
                       const SceneAssets& assets) {
    GameObject* stretch = GameObject::Create("Stretch " + t.id, &environment);
    if (t.floor) AddDeck(stretch->GetTransform(), t, z0, z1, oneFloor, assets);
    // The terrain's own dressing on the verges too (waves, stones, drifts, clouds over a gap).
    GameObject* middle = GameObject::Create("Verges", &stretch->GetTransform());
    // AddDressing gets a sideways offset, a width and a length but no z, so this node carries the
    // stretch's middle.
    middle->GetTransform().SetLocalPosition({0, 0, (z0 + z1) / 2});
    const float inner = track::kLaneOffset + track::kLaneWidth / 2;
    // The number passed before the assets depends only on z0, in eighths of a unit, and the side.
    // For z0 = 10 it is 80 * 7919 + 2 on the left and + 1 on the right.
    for (float side : {-1.0f, 1.0f})
        AddDressing(middle->GetTransform(), t, DressingPlace::Verge, side * (inner + kVergeOuter) / 2, kVergeOuter - inner,
                    z1 - z0, static_cast<uint64_t>(std::lround(z0 * 8.0f)) * 7919u + (side > 0 ? 1u : 2u), assets);
    AddDecorations(stretch->GetTransform(), t, z0, z1, assets);
}
