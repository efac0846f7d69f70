#include "scenes/ViewingDeck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/Landscape.h"
#include "scenes/SceneAssets.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

constexpr float kThickness = 0.2f;
/// The verges' slabs are this thick; a post into the water ends at the slab's underside, out of sight.
constexpr float kVergeThickness = 0.5f;
/// Timber posts stand this far in from the deck's edges, at most this far apart along it.
constexpr float kPostInset = 0.3f;
constexpr float kPostSpacing = 4.0f;
constexpr float kPostWidth = 0.28f;
/// The piers that carry a deck over a gap are the scenery's concrete, thicker for their height,
/// and fewer: a row of them would read as a tower.
constexpr float kPierWidth = 0.6f;
constexpr float kPierInset = 0.6f;
constexpr float kPierSpacing = 8.0f;
constexpr float kRailHeight = 0.9f;
constexpr float kRailThickness = 0.1f;

const Color kPlanks = Color::Bytes(160, 116, 72);
const Color kTimber = Color::Bytes(104, 72, 44);
const Color kConcrete = Color::Bytes(150, 148, 142);

void Box(Transform& parent, const char* name, Vec3 centre, Vec3 size, Color color, const SceneAssets& assets) {
    AddShape(parent, name, engine::PrimitiveMesh::Box, centre, size, color, assets);
}

/// Places evenly from `first` to `last`, both ends included, as few as keep them at most `spacing` apart.
std::vector<float> Spread(float first, float last, float spacing) {
    const int gaps = std::max(1, static_cast<int>(std::ceil((last - first) / spacing)));
    std::vector<float> at;
    for (int i = 0; i <= gaps; ++i) at.push_back(first + (last - first) * static_cast<float>(i) / static_cast<float>(gaps));
    return at;
}

}  // namespace

Verge VergeAt(const std::vector<VergeStretch>& verges, float z) {
    for (const VergeStretch& s : verges)
        if (z >= s.z0 && z < s.z1) return s.verge;
    return Verge::None;
}

bool FirmAlong(const std::vector<VergeStretch>& verges, float z0, float z1) {
    // Every stretch the range meets is firm, and they leave no hole: each ends where the next begins.
    float reached = z0;
    for (const VergeStretch& s : verges) {
        if (s.z1 <= reached || s.z0 >= z1) continue;
        if (s.z0 > reached || s.verge != Verge::Firm) return false;
        reached = s.z1;
    }
    return reached >= z1;
}

float AddViewingDeck(Transform& parent, float x, float width, float z0, float z1,
                     const std::vector<VergeStretch>& verges, const SceneAssets& assets) {
    GameObject* root = GameObject::Create("Viewing deck", &parent);
    Transform& r = root->GetTransform();
    const float back = z0 - deck::kMargin, front = z1 + deck::kMargin;
    const float halfWidth = width / 2 + deck::kMargin;
    Box(r, "Deck", {x, deck::kTop - kThickness / 2, (back + front) / 2}, {2 * halfWidth, kThickness, front - back},
        kPlanks, assets);

    // Where there is a verge (firm, or the water's surface) the deck stands on two rows of timber
    // posts; over a gap on a few concrete piers under its middle, down to the country below.
    const float top = deck::kTop - kThickness;
    const float first = back + kPostInset, last = front - kPostInset;
    const float outward = x < 0 ? -1.0f : 1.0f;
    const float outer = x + outward * (halfWidth - kPostInset), inner = x - outward * (halfWidth - kPostInset);
    for (float z : Spread(first, last, kPostSpacing)) {
        const Verge under = VergeAt(verges, z);
        if (under != Verge::None) {
            const float bottom = under == Verge::Firm ? 0.0f : -kVergeThickness;
            for (float at : {inner, outer})
                Box(r, "Post", {at, (top + bottom) / 2, z}, {kPostWidth, top - bottom, kPostWidth}, kTimber, assets);
        }
        // The rail's uprights stand over the outer row.
        Box(r, "Upright", {outer, deck::kTop + kRailHeight / 2, z}, {kRailThickness, kRailHeight, kRailThickness},
            kTimber, assets);
    }
    for (float z : Spread(back + kPierInset, front - kPierInset, kPierSpacing)) {
        if (VergeAt(verges, z) != Verge::None) continue;
        const float bottom = landscape::kGroundY;
        Box(r, "Pier", {x, (top + bottom) / 2, z}, {kPierWidth, top - bottom, kPierWidth}, kConcrete, assets);
    }
    Box(r, "Rail", {outer, deck::kTop + kRailHeight, (first + last) / 2},
        {kRailThickness * 1.4f, kRailThickness * 1.4f, last - first + kRailThickness}, kTimber, assets);
    return deck::kTop;
}
