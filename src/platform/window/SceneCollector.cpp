/*
 * Flattens the scene tree into the lists of a SceneFrame: mesh instances by primitive and detail,
 * particles, and glyph vertices already in world space. CollectScene empties the frame, builds the
 * view's planes when given a matrix, sends a Walker down from each root with the world matrix
 * composed so far, and then sorts the mesh lists by distance from the camera. DrawMeshIndex and
 * its two inverses fix the list numbering, which SceneRenderer also uses for its mesh buffers.
 */
#include "platform/window/SceneCollector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <typeinfo>

#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text3D.h"
#include "platform/window/Font.h"
#include "platform/window/PrimitiveGeometry.h"

namespace engine {

namespace {

void AppendText3D(const Text3D& label, const Mat4& m, const Font& font, std::vector<WorldTextVertex>& out) {
    const float lineHeight = label.FontSize() * Text3D::kWorldUnitsPerPoint;
    // The font's line height at size 1 converts the wanted line height into a glyph size: a height
    // of 0.5 with a font line of 1.25 gives 0.4.
    const float size = lineHeight / font.LineHeight(1.0f);
    std::vector<std::u32string> lines;
    std::u32string all = DecodeUtf8(label.GetText());
    size_t start = 0;
    while (true) {
        // A trailing newline yields a last, empty line that still counts towards the block's
        // height, so "a\n" is two lines.
        size_t nl = all.find(U'\n', start);
        lines.push_back(all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start));
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Up is positive and the node's origin is at zero. Three lines of 0.5 with a fraction of 0.5
    // put the top at 0.75, and the block reaches down to −0.75.
    const float top = blockHeight * AnchorFractionDown(label.Alignment());
    const Color c = label.GetColor();
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = 0;
        for (char32_t ch : lines[i]) width += font.Advance(ch, size);
        // Each line is measured by itself, so lines of different widths are aligned one by one.
        float pen = -width * AnchorFractionX(label.Alignment());
        float baseline = top - lineHeight * static_cast<float>(i) - font.LineTop(size) - font.Ascent(size);
        for (char32_t ch : lines[i]) {
            const Glyph& g = font.GlyphFor(ch);
            // A glyph without area emits no quad but still moves the pen.
            if (g.width > 0 && g.height > 0) {
                float x0 = pen + g.offsetX * size, x1 = x0 + g.width * size;
                float y0 = baseline + g.offsetY * size, y1 = y0 + g.height * size;
                // Reading space (right, up) to the node's plane: the reader's right is the node's −x.
                auto put = [&](float rx, float ry, float u, float v) {
                    Vec3 p = m.TransformPoint({-rx, ry, 0});
                    out.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
                };
                // Corners go bottom left, top left, top right, bottom right. The index pattern in
                // SceneRenderer::Draw relies on four vertices per glyph in this cyclic order.
                put(x0, y0, g.u0, g.v0);
                put(x0, y1, g.u0, g.v1);
                put(x1, y1, g.u1, g.v1);
                put(x1, y0, g.u1, g.v0);
            }
            pen += g.advance * size;
        }
    }
}

/// The six planes of a view (a, b, c, d with the normal pointing inwards), from a world-to-clip
/// matrix (GL clip space: −w ≤ x, y, z ≤ w).
struct Frustum {
    std::array<Vec4, 6> planes;
    Vec4 depth;           // clip w as a function of the world position
    float verticalScale;  // clip y per world unit across the view (1 / tan of half the view)

    explicit Frustum(const Mat4& c) {
        auto row = [&](int r) { return Vec4{c(r, 0), c(r, 1), c(r, 2), c(r, 3)}; };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // A clip coordinate is a matrix row dotted with the position, so −w ≤ x becomes (r3 + r0)
        // · p ≥ 0, and x ≤ w becomes (r3 − r0) · p ≥ 0. The y and z pairs follow the same way.
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        depth = r3;
        // The camera's rotation does not change the length of this row, so only the projection's
        // vertical scale is left: about 1.73 for a 60° view.
        verticalScale = std::sqrt(r1.x * r1.x + r1.y * r1.y + r1.z * r1.z);
        // With unit normals a plane yields a distance in world units, which Outside can compare
        // with a radius. A plane with a zero normal is left as it is to avoid dividing by zero.
        for (Vec4& p : planes) {
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (length > 0.0f) p = {p.x / length, p.y / length, p.z / length, p.w / length};
        }
    }
    /// How much of the view's half height a sphere at `centre` spans (clip w is its depth).
    float ScreenRadius(Vec3 centre, float radius) const {
        const float w = depth.x * centre.x + depth.y * centre.y + depth.z * centre.z + depth.w;
        // When the sphere reaches the camera's depth the ratio means nothing, so 1 is returned,
        // which keeps full detail. Otherwise a radius of 0.5 at scale 1.73 gives 0.043 at depth 20
        // and 0.035 at depth 25, on either side of the far-detail limit.
        return w > radius ? radius * verticalScale / w : 1.0f;
    }
    // True only when the sphere is wholly behind a single plane. One near a corner of the view may
    // pass though it is out of sight, which costs a draw but loses nothing visible.
    bool Outside(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return true;
        return false;
    }
};

/// The largest stretch a matrix gives any direction (its longest column of the 3 × 3 part).
float MaxScale(const Mat4& m) {
    float best = 0.0f;
    for (int c = 0; c < 3; ++c)
        best = std::max(best, m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c));
    return std::sqrt(best);
}

// Holds what stays the same during the descent. A null font skips 3D texts, and a null frustum
// turns off both culling and far detail. The frustum is borrowed from CollectScene and must
// outlive the walk.
struct Walker {
    const Font* font;
    Vec3 camera;
    SceneFrame& out;
    const Frustum* frustum;

    void Visit(const GameObject& o, const Mat4& parent) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!o.ActiveInHierarchy() || o.IsDestroyRequested()) return;
        const Transform& t = o.GetTransform();
        const Mat4 world = parent * TrsMatrix(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
        for (const auto& c : o.Components()) {
            const Component& component = *c;
            // The comparison is with the exact dynamic type, so a class derived from one of these
            // three is not gathered by these branches.
            const std::type_info& type = typeid(component);
            if (type == typeid(MeshRenderer)) {
                const auto& r = static_cast<const MeshRenderer&>(*c);
                if (!r.IsVisible()) continue;
                Color color = r.GetColor();
                // Nothing would show at zero alpha. From 0.999 up the colour counts as opaque
                // below.
                if (color.a <= 0.0f) continue;
                bool far = false;
                if (frustum) {
                    // The translation column is the mesh's origin in the world, the point
                    // PrimitiveBoundingRadius measures from.
                    const Vec3 centre{world(0, 3), world(1, 3), world(2, 3)};
                    const float radius = PrimitiveBoundingRadius(r.Mesh()) * MaxScale(world);
                    if (frustum->Outside(centre, radius)) continue;
                    far = frustum->ScreenRadius(centre, radius) < kFarDetailScreenRadius;
                }
                (color.a < 0.999f ? out.transparent : out.opaque)[DrawMeshIndex(r.Mesh(), far)].push_back(
                    {world, color});
            } else if (type == typeid(Effect)) {
                AppendParticles(static_cast<const Effect&>(*c), world, out.particles);
            } else if (type == typeid(Text3D)) {
                const auto& label = static_cast<const Text3D&>(*c);
                if (font && label.IsVisible() && !label.GetText().empty()) AppendText3D(label, world, *font, out.text);
            }
        }
        // The continues above skip one component only, so the children of a culled mesh are still
        // visited.
        for (size_t i = 0; i < t.ChildCount(); ++i) Visit(t.GetChild(i)->GetGameObject(), world);
    }
};

// Only the order matters to the sorts, so the square root is spared.
float DistanceSquared(const Mat4& m, Vec3 p) { return (Vec3{m(0, 3), m(1, 3), m(2, 3)} - p).SqrLength(); }

}  // namespace

void SceneFrame::Clear() {
    for (auto& v : opaque) v.clear();
    for (auto& v : transparent) v.clear();
    particles.clear();
    text.clear();
}

size_t SceneFrame::InstanceCount() const {
    size_t n = 0;
    for (const auto& v : opaque) n += v.size();
    for (const auto& v : transparent) n += v.size();
    return n;
}

// A rounded mesh of value 1 goes to list 7 when far, and DrawListMesh turns 7 back into 1. Other
// shapes stay in their full-detail list at any distance.
size_t DrawMeshIndex(PrimitiveMesh mesh, bool far) {
    const bool rounded = mesh == PrimitiveMesh::Cylinder || mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Capsule;
    return static_cast<size_t>(mesh) + (far && rounded ? kPrimitiveMeshCount : 0);
}

PrimitiveMesh DrawListMesh(size_t index) { return static_cast<PrimitiveMesh>(index % kPrimitiveMeshCount); }

bool DrawListIsFar(size_t index) { return index >= kPrimitiveMeshCount; }

float PrimitiveBoundingRadius(PrimitiveMesh mesh) {
    // Built on the first call and kept, since generating the geometry for every mesh visited would
    // be wasteful.
    static const std::array<float, kPrimitiveMeshCount> radii = [] {
        std::array<float, kPrimitiveMeshCount> r{};
        for (size_t i = 0; i < kPrimitiveMeshCount; ++i)
            for (const MeshVertex& v : BuildPrimitiveMesh(static_cast<PrimitiveMesh>(i)).vertices)
                r[i] = std::max(r[i], v.position.Length());
        return r;
    }();
    return radii[static_cast<size_t>(mesh)];
}

void CollectScene(World& world, const Font* font, Vec3 cameraPosition, SceneFrame& out, const Mat4* viewProjection) {
    out.Clear();
    std::optional<Frustum> frustum;
    if (viewProjection) frustum.emplace(*viewProjection);
    Walker walker{font, cameraPosition, out, frustum ? &*frustum : nullptr};
    const Mat4 identity;
    // Only objects without a parent start a walk. Children are reached through them, and starting
    // from a child too would draw it twice and without its parent's placement.
    for (const auto& o : world.Objects())
        if (o && !o->GetTransform().Parent()) walker.Visit(*o, identity);
    // Opaque near to far: nearer surfaces fill the depth buffer first and hide the rest before it
    // is shaded.
    for (auto& list : out.opaque)
        std::sort(list.begin(), list.end(), [&](const MeshInstance& a, const MeshInstance& b) {
            return DistanceSquared(a.model, cameraPosition) < DistanceSquared(b.model, cameraPosition);
        });
    // Blending mixes with what is already drawn, so the farther surface has to come first.
    for (auto& list : out.transparent)
        std::sort(list.begin(), list.end(), [&](const MeshInstance& a, const MeshInstance& b) {
            return DistanceSquared(a.model, cameraPosition) > DistanceSquared(b.model, cameraPosition);
        });
}

}  // namespace engine
