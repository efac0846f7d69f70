#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

/// Triangles of a primitive in its local units (the sizes Mesh.h gives), each wound counter-
/// clockwise as seen from outside on screen, so back faces can be culled. Rounded shapes have
/// smooth normals, boxes and the wedge flat ones; the plane has one side, facing +y.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

/// How finely the rounded shapes (cylinder, sphere, capsule) are divided: Far has about half the
/// segments around and half the rings, for shapes a few pixels across. Flat shapes are the same
/// at either detail.
enum class MeshDetail { Full, Far };

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);

}  // namespace engine
