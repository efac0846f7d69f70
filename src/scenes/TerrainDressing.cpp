/*
 * Dresses one strip of terrain with plain boxes and spheres, in a style chosen by the dressing
 * name in the terrain's content. AddDressing is the way in: it returns early for strips that get
 * nothing, settles the colour, and sets up a Dresser with the strip's geometry and a seeded
 * generator. It then hands that to the one function for the name, which places its pieces through
 * the Dresser's helpers.
 */
#include "scenes/TerrainDressing.h"

#include <cmath>

#include "platform/math/Random.h"
#include "platform/scene/Transform.h"
#include "scenes/SceneAssets.h"

namespace {

using engine::Color;
using engine::PrimitiveMesh;
using engine::Transform;
using engine::Vec3;

/// Half the width of the lane's middle that the racers' bodies cover (1.2 wide, and a margin).
constexpr float kPathHalfWidth = 0.8f;
/// Flat markings stand this high over the road: over its top, under the racers' shadows.
constexpr float kMark = 0.02f;

// One strip being dressed, centred on x across and on the parent's origin along z: a length of 20
// runs from −10 to 10. Random values come from one generator in sequence, so adding or dropping a
// draw changes the pieces after it.
struct Dresser {
    Transform& parent;
    const SceneAssets& assets;
    float x, width, length;
    Color color;
    engine::Xoshiro256 draw;

    float Range(float min, float max) { return engine::Random::Range(draw, min, max); }
    float Left() const { return x - width / 2; }
    float Right() const { return x + width / 2; }
    float Back() const { return -length / 2; }
    float Front() const { return length / 2; }

    void Piece(PrimitiveMesh mesh, Vec3 at, Vec3 size, Color c, float yaw = 0.0f) {
        AddShape(parent, "Dressing", mesh, at, size, c, assets, {0, yaw, 0});
    }
    /// A flat marking from z0 to z1 across x0..x1.
    void Mark(float x0, float x1, float z0, float z1, Color c, float height = kMark) {
        // Centred at half its height, so the underside is at y = 0 and the top at height;
        // overlapping markings are layered by making the upper one higher.
        Piece(PrimitiveMesh::Box, {(x0 + x1) / 2, height / 2, (z0 + z1) / 2}, {x1 - x0, height, z1 - z0}, c);
    }
    /// A mound half sunk in the floor (a sphere centred on the road's top).
    void Mound(float at, float z, Vec3 size, Color c) {
        Piece(PrimitiveMesh::Sphere, {at, 0, z}, size, c, Range(-30, 30));
    }
    /// x within the strip but outside the racers' path, on either side.
    float Edge(float margin) {
        // The offset starts 1.3 from the middle, or at half on a narrower strip. With a margin of
        // 0.3, a width of 4 draws from 1.3 to 1.7; a width of 3 gives 1.2 for both ends, as min
        // keeps the range from running backwards.
        const float half = width / 2 - margin;
        const float from = std::min(kPathHalfWidth + 0.5f, half);
        const float off = Range(from, half);
        return x + (Range(0, 1) < 0.5f ? -off : off);
    }
};

// A factor above 1 lightens; the cap keeps bright channels in range (0.8 × 1.35 = 1.08 becomes 1).
// Alpha is always opaque.
Color Shade(Color c, float f) { return {std::fmin(c.r * f, 1.0f), std::fmin(c.g * f, 1.0f), std::fmin(c.b * f, 1.0f), 1.0f}; }

void Dashes(Dresser& d) {
    // Dashes of 2.5 with gaps of 3.5, only where a whole one fits: a length of 20 gets them at −8,
    // −2 and 4.
    for (float z = d.Back() + 2; z + 2.5f < d.Front(); z += 6) d.Mark(d.x - 0.08f, d.x + 0.08f, z, z + 2.5f, d.color);
    for (float side : {d.Left() + 0.2f, d.Right() - 0.2f}) d.Mark(side - 0.06f, side + 0.06f, d.Back(), d.Front(), d.color);
}

void Stones(Dresser& d, DressingPlace place) {
    const float every = place == DressingPlace::Lane ? 8.0f : 10.0f;
    // Keeping 1 clear of both ends leaves room for the jitter of ±1, so a stone's centre stays on
    // the strip.
    for (float z = d.Back() + 1; z < d.Front() - 1; z += every) {
        const float size = d.Range(0.25f, place == DressingPlace::Lane ? 0.6f : 1.2f);
        d.Mound(d.Edge(size / 2), z + d.Range(-1, 1), {size, size * 0.6f, size * d.Range(0.7f, 1.2f)},
                Shade(d.color, d.Range(0.8f, 1.15f)));
    }
}

void Waves(Dresser& d) {
    // Foam crests across the water, shorter and scattered so they read as a moving surface.
    for (float z = d.Back() + 1.5f; z < d.Front() - 1; z += d.width > 5 ? 5.0f : 3.2f) {
        const float span = d.Range(0.8f, 1.8f);
        // Half the span is kept free at either side: a crest 1.8 long on water 3 wide is centred
        // at most 0.6 from the middle.
        const float at = d.Range(d.Left() + span / 2, d.Right() - span / 2);
        d.Piece(PrimitiveMesh::Box, {at, kMark / 2, z + d.Range(-0.8f, 0.8f)}, {span, kMark, 0.18f}, d.color, d.Range(-12, 12));
    }
}

void Clouds(Dresser& d, DressingPlace place) {
    // Under the gap, between the road's height and the fail area, so the drop reads through them;
    // beside the lanes lower still, clear of the race camera's foreground.
    const float top = place == DressingPlace::Lane ? -3.5f : -6.5f;
    for (float z = d.Back() + 3; z < d.Front() - 2; z += place == DressingPlace::Lane ? 11.0f : 14.0f) {
        const Vec3 at{d.x + d.Range(-d.width / 2, d.width / 2), d.Range(top - 3.5f, top), z + d.Range(-2, 2)};
        const float size = d.Range(1.6f, 2.8f);
        d.Piece(PrimitiveMesh::Sphere, at, {size * 1.7f, size * 0.6f, size}, d.color);
        d.Piece(PrimitiveMesh::Sphere, at + Vec3{size * 0.6f, size * 0.2f, 0.2f}, Vec3{1, 0.7f, 1} * size, d.color);
    }
}

void Ripples(Dresser& d, DressingPlace place) {
    if (place == DressingPlace::Verge) {
        for (float z = d.Back() + 4; z < d.Front() - 3; z += 9)
            d.Mound(d.Edge(1.2f), z + d.Range(-2, 2), {d.Range(2, 3.5f), d.Range(0.6f, 1.1f), d.Range(3, 5)}, d.color);
        return;
    }
    for (float z = d.Back() + 1; z < d.Front() - 0.5f; z += 2.2f)
        d.Piece(PrimitiveMesh::Box, {d.x, kMark / 2, z}, {d.width - 0.3f, kMark, 0.35f}, d.color, d.Range(-6, 6));
}

void Kerbs(Dresser& d) {
    constexpr float kBlock = 2.0f, kWide = 0.35f;
    for (float side : {d.Left() + kWide / 2, d.Right() - kWide / 2}) {
        // The white band's top is at 0.04 and the blocks' at 0.05, so the blocks cover it without
        // sharing its plane. Blocks of 2 repeat every 4, whole ones only: a length of 10 gets them
        // at −5, −1 and 3.
        d.Mark(side - kWide / 2, side + kWide / 2, d.Back(), d.Front(), Color::White(), 0.04f);
        for (float z = d.Back(); z + kBlock <= d.Front(); z += 2 * kBlock)
            d.Mark(side - kWide / 2, side + kWide / 2, z, z + kBlock, d.color, 0.05f);
    }
}

void Furrows(Dresser& d) {
    for (int i = 0; i < 4; ++i) {
        const float at = d.Left() + d.width * (static_cast<float>(i) + 0.5f) / 4;
        d.Mark(at - 0.12f, at + 0.12f, d.Back() + 0.5f, d.Front() - 0.5f, d.color);
    }
}

void Drifts(Dresser& d, DressingPlace place) {
    const float every = place == DressingPlace::Lane ? 9.0f : 10.0f;
    for (float z = d.Back() + 2; z < d.Front() - 1.5f; z += every) {
        // On a lane only low ones along its very edges, clear of the racers.
        const float size = place == DressingPlace::Lane ? d.Range(0.5f, 0.8f) : d.Range(0.9f, 2.4f);
        // On a lane the centre is 0.1 inside one edge, so much of the mound hangs over the side;
        // elsewhere Edge spreads them out.
        const float edge = place == DressingPlace::Lane ? (d.Range(0, 1) < 0.5f ? d.Left() + 0.1f : d.Right() - 0.1f)
                                                       : d.Edge(size / 2);
        d.Mound(edge, z + d.Range(-1, 1), {size, size * 0.5f, size * 2.4f}, d.color);
    }
}

void Stripes(Dresser& d) {
    for (float z = d.Back() + 2; z + 2 < d.Front(); z += 4) d.Mark(d.Left() + 0.1f, d.Right() - 0.1f, z, z + 2, d.color);
}

// Two rails over either cross sleepers or a strip under each rail. The dressing's colour goes to
// what lies beneath; the rails stay steel.
void Rails(Dresser& d, bool sleepers) {
    constexpr float kGauge = 1.1f, kRail = 0.1f;
    const Color steel = Color::Bytes(190, 194, 200);
    if (sleepers)
        for (float z = d.Back() + 0.4f; z < d.Front(); z += 1.8f) d.Mark(d.x - 0.9f, d.x + 0.9f, z, z + 0.35f, d.color, 0.03f);
    else
        for (float side : {-kGauge / 2, kGauge / 2}) {
            const float at = d.x + side;
            d.Mark(at - 0.2f, at + 0.2f, d.Back(), d.Front(), d.color);
        }
    for (float side : {-kGauge / 2, kGauge / 2}) {
        const float at = d.x + side;
        // At 0.06 the rails stand above the sleepers' 0.03 and the strips' 0.02, so neither hides
        // them.
        d.Mark(at - kRail / 2, at + kRail / 2, d.Back(), d.Front(), steel, 0.06f);
    }
}

void Boards(Dresser& d) {
    for (float side : {d.Left() + 0.08f, d.Right() - 0.08f}) {
        d.Piece(PrimitiveMesh::Box, {side, 0.25f, 0}, {0.12f, 0.5f, d.length}, Color::White());
        // The coloured band spans heights 0.43 to 0.49 on a board 0.5 high, and is 0.02 wider so
        // its sides stand out from the white.
        d.Piece(PrimitiveMesh::Box, {side, 0.46f, 0}, {0.14f, 0.06f, d.length}, d.color);
    }
    for (float z = d.Back() + 6; z < d.Front() - 2; z += 12) d.Mark(d.Left() + 0.2f, d.Right() - 0.2f, z, z + 0.3f, Color::Bytes(60, 110, 220));
    d.Mark(d.x - 0.06f, d.x + 0.06f, d.Back(), d.Front(), d.color);
}

void Checker(Dresser& d) {
    constexpr float kSquare = 0.5f;
    // Rounded down to whole squares and centred: a width of 3.2 takes 6, leaving 0.1 at either
    // side.
    const int across = static_cast<int>(d.width / kSquare);
    const float left = d.x - across * kSquare / 2;
    for (int row = 0; row < 2; ++row)
        for (int i = row % 2; i < across; i += 2) {
            const float z = d.Back() + row * kSquare;
            d.Mark(left + i * kSquare, left + (i + 1) * kSquare, z, z + kSquare, d.color);
        }
}

// Colours made with Shade follow the terrain's own, so recolouring a terrain recolours its
// dressing; the others are fixed.
Color DefaultColor(const std::string& name, const TerrainContent& t) {
    if (name == "stones") return Shade(t.color, 1.35f);
    if (name == "waves") return Color::Bytes(225, 240, 255);
    if (name == "clouds") return Color::White();
    if (name == "drifts") return Color::Bytes(222, 232, 246);  // a blue shade, so they show on white snow
    if (name == "ripples") return Shade(t.color, 1.12f);
    if (name == "kerbs") return Color::Bytes(220, 40, 40);
    if (name == "furrows") return Shade(t.color, 0.7f);
    if (name == "stripes") return Shade(t.color, 1.15f);
    if (name == "rails") return Shade(t.color, 0.75f);
    if (name == "sleepers") return Color::Bytes(110, 80, 52);
    if (name == "boards") return Color::Bytes(220, 40, 40);
    if (name == "checker") return Color::Bytes(24, 24, 24);
    return Color::White();  // dashes
}

}  // namespace

void AddDressing(Transform& parent, const TerrainContent& t, DressingPlace place, float x, float width, float length,
                 uint64_t seed, const SceneAssets& assets) {
    const std::string& name = t.dressing;
    if (name.empty()) return;
    // Only water and the sky's clouds spread over the verges: every piece there is seen near the
    // camera, where the software rasteriser pays most for it.
    const bool onVerges = name == "waves" || name == "clouds";
    if (place == DressingPlace::Verge && !onVerges) return;
    // A colour set in the content wins over the default. The generator is new for each call, so a
    // strip's draws don't depend on strips dressed before it.
    Dresser d{parent, assets, x, width, length, t.dressingColor.value_or(DefaultColor(name, t)), engine::Xoshiro256(seed)};
    // A name matching no branch adds no pieces. A new dressing needs a branch here and, unless
    // white will do, a colour in DefaultColor.
    if (name == "dashes") Dashes(d);
    else if (name == "stones") Stones(d, place);
    else if (name == "waves") Waves(d);
    else if (name == "clouds") Clouds(d, place);
    else if (name == "ripples") Ripples(d, place);
    else if (name == "kerbs") Kerbs(d);
    else if (name == "furrows") Furrows(d);
    else if (name == "drifts") Drifts(d, place);
    else if (name == "stripes") Stripes(d);
    else if (name == "rails") Rails(d, false);
    else if (name == "sleepers") Rails(d, true);
    else if (name == "boards") Boards(d);
    else if (name == "checker") Checker(d);
}
