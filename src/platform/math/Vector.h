/*
 * Small float vectors with component-wise arithmetic, and the free functions that measure, blend
 * and compare them. They are plain values: default construction gives zeros, and no function keeps
 * state. Distance, MoveTowards and the Vec3 Approximately work on the difference of their inputs,
 * while Angle combines Cross and Dot. Clamping and the degree factor come from Scalar.h. Equality
 * with == is exact, so results of arithmetic are better compared with Approximately.
 */
#pragma once

#include <cmath>

#include "platform/math/Scalar.h"

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: zero gives infinities or NaN, so callers rule it out first, as
    // MoveTowards does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    // Index 0 is x, 1 is y and anything else reads z, so a wrong index goes unnoticed; keep i
    // within 0..2.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Spares the square root when only a comparison is needed; the limit must then be squared too.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction; a (near) zero vector gives zero.
    Vec3 Normalized() const {
        float len = Length();
        // The limit applies to the length itself: (0, 0, 2e-5) still becomes (0, 0, 1), while (0,
        // 0, 5e-6) becomes zero. A NaN length fails the test and gives zero as well.
        return len > 1e-5f ? *this / len : Vec3{};
    }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right × Up gives Forward; swapping the operands flips the sign, and parallel inputs give zero.
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
/// t clamped to 0..1.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
// Values of t outside 0..1 extrapolate: from 0 to 10, t = 1.5 gives 15.
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Steps along the straight line to the target: from (0, 0, 0) to (3, 4, 0) with maxDelta 1, the
// length is 5 and the result (0.6, 0.8, 0).
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    // The zero test matters when maxDelta is negative, where the first test fails and the division
    // below would be by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}
/// Angle in degrees between two directions, in [0, 180].
/// A zero vector gives 0. atan2 of |a × b| and a·b stays accurate near 0° and 180°, where acos
/// of the cosine rounds a few hundredths of a degree away.
inline float Angle(Vec3 a, Vec3 b) {
    if (a.SqrLength() < 1e-30f || b.SqrLength() < 1e-30f) return 0.0f;
    // The inputs need not be unit vectors: both arguments grow with the product of the lengths,
    // which cancels out in the ratio.
    return std::atan2(Cross(a, b).Length(), Dot(a, b)) * kRadToDeg;
}
// An absolute distance test, unlike the relative one for floats: with large coordinates, raise
// eps. The comparison is strict, so eps = 0 rejects even equal vectors.
inline bool Approximately(Vec3 a, Vec3 b, float eps = 1e-5f) { return (a - b).SqrLength() < eps * eps; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
    constexpr Vec3 xyz() const { return {x, y, z}; }
};
constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

}  // namespace engine
