/*
 * Matrix arithmetic for placing objects, viewing them from a camera and projecting them. Matrices
 * multiply column vectors, so in a product the right-hand factor acts first. The builders start
 * from Mat4's identity and write only the elements that differ.
 */
#include "platform/window/RenderMath.h"

#include <cmath>

namespace engine {

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(r, k) * b(k, c);
            out(r, c) = s;
        }
    return out;
}

Vec4 Mat4::Transform(Vec4 p) const {
    return {(*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3) * p.w,
            (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3) * p.w,
            (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3) * p.w,
            (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3) * p.w};
}

// Drops w without dividing by it, so the result is a true point only for matrices whose last row
// is 0, 0, 0, 1, not for a projection.
Vec3 Mat4::TransformPoint(Vec3 p) const { return Transform(Vec4{p, 1.0f}).xyz(); }

// Each of the first three columns is a rotated axis times its scale, and the fourth is the
// position. The formula expects a unit quaternion.
Mat4 TrsMatrix(Vec3 t, Quat q, Vec3 s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 m;
    m(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    m(1, 0) = 2 * (xy + wz) * s.x;
    m(2, 0) = 2 * (xz - wy) * s.x;
    m(0, 1) = 2 * (xy - wz) * s.y;
    m(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    m(2, 1) = 2 * (yz + wx) * s.y;
    m(0, 2) = 2 * (xz + wy) * s.z;
    m(1, 2) = 2 * (yz - wx) * s.z;
    m(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

Mat4 ViewMatrix(Vec3 position, Quat rotation) {
    // The inverse of a rotation followed by a translation: transpose the rotation, and move by
    // the rotated-back position.
    Mat4 r = TrsMatrix({}, rotation, Vec3::One());
    Mat4 v;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) v(i, j) = r(j, i);
    Vec3 t = rotation.Inverse() * position;
    v(0, 3) = -t.x;
    v(1, 3) = -t.y;
    v(2, 3) = -t.z;
    return v;
}

// Row 3 copies the depth into w, so the later divide shrinks distant things. With n = 1 and f = 3,
// row 2 gives 2z − 3: depth 1 yields −1 / 1 = −1 and depth 3 yields 3 / 3 = 1. Equal n and f would
// divide by zero.
Mat4 PerspectiveMatrix(float fovDegrees, float aspect, float n, float f) {
    const float tanHalf = std::tan(fovDegrees * 0.5f * kDegToRad);
    Mat4 p;
    p(0, 0) = 1.0f / (tanHalf * aspect);
    p(1, 1) = 1.0f / tanHalf;
    p(2, 2) = (f + n) / (f - n);
    p(2, 3) = -2.0f * f * n / (f - n);
    p(3, 2) = 1.0f;
    p(3, 3) = 0.0f;
    return p;
}

}  // namespace engine
