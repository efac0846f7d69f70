#include "platform/window/PrimitiveGeometry.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Segments around the rounded shapes: enough to read round at race-camera distance, few
// enough that hundreds of instances stay cheap under software rendering. Far away a shape
// covers a few pixels, where half as many look the same.
struct Detail {
    int segments, rings;
};
constexpr Detail kFullDetail{20, 12};
constexpr Detail kFarDetail{12, 6};  // a multiple of four: the sides still reach the bounds

class Builder {
public:
    Builder(MeshData& data, Detail detail) : segments(detail.segments), ringCount(detail.rings), data(data) {}

    const int segments;
    const int ringCount;  // pole to pole on a sphere

    uint16_t Vertex(Vec3 p, Vec3 n) {
        assert(data.vertices.size() < 65535 && "a primitive fits 16-bit indices");
        data.vertices.push_back({p, n.Normalized()});
        return static_cast<uint16_t>(data.vertices.size() - 1);
    }
    /// Adds a triangle, reversing it if needed so that it faces the way its normals point.
    /// The world is left-handed, so a triangle faces the viewer when the cross product of its
    /// edges points away from them.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const MeshVertex &va = data.vertices[a], &vb = data.vertices[b], &vc = data.vertices[c];
        Vec3 facing = Cross(vb.position - va.position, vc.position - va.position);
        Vec3 outward = va.normal + vb.normal + vc.normal;
        if (Dot(facing, outward) > 0.0f) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    void Quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 n) {
        uint16_t a = Vertex(p0, n), b = Vertex(p1, n), c = Vertex(p2, n), d = Vertex(p3, n);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    /// Rings of a surface of revolution about y: ring r has radius(r) at height y(r) with
    /// normal(r, angle). Joined ring to ring.
    template <class Point, class Normal>
    void Revolve(int rings, Point point, Normal normal) {
        uint16_t first = static_cast<uint16_t>(data.vertices.size());
        for (int r = 0; r <= rings; ++r)
            for (int s = 0; s <= segments; ++s) {
                float a = 2.0f * kPi * static_cast<float>(s) / segments;
                Vertex(point(r, a), normal(r, a));
            }
        const int stride = segments + 1;
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                auto i = static_cast<uint16_t>(first + r * stride + s);
                auto below = static_cast<uint16_t>(i + stride);
                // Skip the degenerate halves at the poles.
                if (Distance(data.vertices[i].position, data.vertices[i + 1].position) > 1e-6f)
                    Triangle(i, below, static_cast<uint16_t>(i + 1));
                if (Distance(data.vertices[below].position, data.vertices[below + 1].position) > 1e-6f)
                    Triangle(static_cast<uint16_t>(i + 1), below, static_cast<uint16_t>(below + 1));
            }
    }
    void Disc(float y, float radius, Vec3 n) {
        uint16_t centre = Vertex({0, y, 0}, n);
        uint16_t first = static_cast<uint16_t>(data.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / segments;
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
        }
        for (int s = 0; s < segments; ++s)
            Triangle(centre, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1));
    }

private:
    MeshData& data;
};

void Box(Builder& b) {
    const float h = 0.5f;
    b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, Vec3::Right());
    b.Quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, Vec3::Left());
    b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Vec3::Up());
    b.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, Vec3::Down());
    b.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, Vec3::Forward());
    b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, Vec3::Back());
}

void Wedge(Builder& b) {
    const float h = 0.5f;
    b.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, Vec3::Down());
    b.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, Vec3::Forward());
    b.Quad({-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}, Vec3{0, 1, -1});
    for (float x : {-h, h}) {
        Vec3 n{x > 0 ? 1.0f : -1.0f, 0, 0};
        b.Triangle(b.Vertex({x, -h, -h}, n), b.Vertex({x, -h, h}, n), b.Vertex({x, h, h}, n));
    }
}

void Sphere(Builder& b, float radius, float stretch) {
    // Rings from the top pole down; a capsule moves its upper half up and its lower half down.
    const int poleToPole = b.ringCount;
    const int rings = poleToPole + (stretch > 0 ? 1 : 0);
    auto polar = [&](int r) {
        int upper = poleToPole / 2;
        if (stretch > 0 && r > upper) --r;
        return kPi * static_cast<float>(r) / poleToPole;
    };
    auto offset = [&](int r) {
        if (stretch <= 0) return 0.0f;
        return r <= poleToPole / 2 ? stretch : -stretch;
    };
    b.Revolve(
        rings,
        [&](int r, float a) {
            float p = polar(r);
            return Vec3{radius * std::sin(p) * std::cos(a), radius * std::cos(p) + offset(r),
                        radius * std::sin(p) * std::sin(a)};
        },
        [&](int r, float a) {
            float p = polar(r);
            return Vec3{std::sin(p) * std::cos(a), std::cos(p), std::sin(p) * std::sin(a)};
        });
}

void Cylinder(Builder& b) {
    const float radius = 0.5f;
    b.Revolve(
        1, [&](int r, float a) { return Vec3{radius * std::cos(a), r == 0 ? 1.0f : -1.0f, radius * std::sin(a)}; },
        [&](int, float a) { return Vec3{std::cos(a), 0, std::sin(a)}; });
    b.Disc(1.0f, radius, Vec3::Up());
    b.Disc(-1.0f, radius, Vec3::Down());
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, MeshDetail detail) {
    MeshData data;
    Builder b(data, detail == MeshDetail::Far ? kFarDetail : kFullDetail);
    switch (mesh) {
        case PrimitiveMesh::Box:
            Box(b);
            break;
        case PrimitiveMesh::Cylinder:
            Cylinder(b);
            break;
        case PrimitiveMesh::Sphere:
            Sphere(b, 0.5f, 0.0f);
            break;
        case PrimitiveMesh::Capsule:
            Sphere(b, 0.5f, 0.5f);
            break;
        case PrimitiveMesh::Plane:
            b.Quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, Vec3::Up());
            break;
        case PrimitiveMesh::Wedge:
            Wedge(b);
            break;
    }
    return data;
}

}  // namespace engine
