#pragma once

#include <optional>
#include <string_view>

#include "platform/math/Vector.h"

namespace engine {

/// The built-in model shapes, each centred on its node's origin in local units:
/// Box 1×1×1; Cylinder radius 0.5, height 2 along y; Sphere diameter 1; Capsule diameter 1,
/// height 2 along y; Plane 10×10 in x–z facing +y; Wedge a 1×1×1 ramp rising towards +z (its
/// slope faces up and back, full height at z = +0.5).
enum class PrimitiveMesh { Box, Cylinder, Sphere, Capsule, Plane, Wedge };

std::string_view PrimitiveMeshName(PrimitiveMesh mesh);
/// "box", "cylinder", … (lower case, as content writes them); nullopt for anything else.
std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name);

/// Axis-aligned box by centre and full size.
struct Bounds {
    Vec3 center;
    Vec3 size;

    Vec3 Min() const { return center - size * 0.5f; }
    Vec3 Max() const { return center + size * 0.5f; }
};

/// The local bounds of a primitive (before its node's scale).
Bounds PrimitiveBounds(PrimitiveMesh mesh);

}  // namespace engine
