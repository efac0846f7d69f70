/*
 * Keeps the name and local size of the primitive shapes in one table, which the lookups below scan
 * by shape or by name.
 */
#include "platform/render/Mesh.h"

#include <array>

namespace engine {

namespace {
struct MeshInfo {
    PrimitiveMesh mesh;
    std::string_view name;
    Vec3 size;
};
// Full sizes, not half extents; the plane's zero height makes its bounds flat.
constexpr std::array<MeshInfo, 6> kMeshes{{
    {PrimitiveMesh::Box, "box", {1, 1, 1}},
    {PrimitiveMesh::Cylinder, "cylinder", {1, 2, 1}},
    {PrimitiveMesh::Sphere, "sphere", {1, 1, 1}},
    {PrimitiveMesh::Capsule, "capsule", {1, 2, 1}},
    {PrimitiveMesh::Plane, "plane", {10, 0, 10}},
    {PrimitiveMesh::Wedge, "wedge", {1, 1, 1}},
}};
}  // namespace

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) {
    for (const MeshInfo& m : kMeshes)
        if (m.mesh == mesh) return m.name;
    return "box";
}

std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name) {
    for (const MeshInfo& m : kMeshes)
        if (m.name == name) return m.mesh;
    return std::nullopt;
}

Bounds PrimitiveBounds(PrimitiveMesh mesh) {
    for (const MeshInfo& m : kMeshes)
        if (m.mesh == mesh) return {Vec3::Zero(), m.size};
    // A shape without a table entry gets a unit cube, matching the "box" name fallback above.
    return {Vec3::Zero(), Vec3::One()};
}

}  // namespace engine
