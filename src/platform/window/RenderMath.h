#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {

/// A 4 × 4 matrix in column-major order, as GL reads it: element (row r, column c) is m[c * 4 + r].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    const float* Data() const { return m.data(); }

    Mat4 operator*(const Mat4& b) const;
    Vec3 TransformPoint(Vec3 p) const;
    /// x, y, z and w of the product with (p, 1).
    Vec4 Transform(Vec4 p) const;
};

/// Translate · rotate · scale.
Mat4 TrsMatrix(Vec3 position, Quat rotation, Vec3 scale);
/// World to camera space for a camera at `position` turned by `rotation` (the camera looks
/// along its +z with +y up, and +x is right on screen).
Mat4 ViewMatrix(Vec3 position, Quat rotation);
/// Camera space (+z ahead, the world's left-handed convention) to GL clip space: a point at
/// depth `nearClip` lands on NDC z = −1, one at `farClip` on +1; x and y match the camera's
/// world-to-screen mapping.
Mat4 PerspectiveMatrix(float verticalFovDegrees, float aspect, float nearClip, float farClip);

}  // namespace engine
