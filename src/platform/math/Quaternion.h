#pragma once

#include "platform/math/Vector.h"

namespace engine {

/// Rotation as a unit quaternion (x, y, z, w). Left-handed, y up, z forward; angles in degrees at
/// the API. A positive angle turns clockwise seen from the positive end of its axis.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }

    /// z degrees about z, then x about x, then y about y, all about the fixed axes: qY · qX · qZ.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat AngleAxis(float deg, Vec3 axis);
    /// z along forward, x along up × z, y = z × x. Zero forward gives the identity; forward
    /// collinear with up (or zero up) gives FromTo(+z, forward).
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    /// Shortest arc taking direction a onto direction b (any lengths; a zero input gives the
    /// identity). Opposite directions turn 180° about n(a × x), or n(a × y) when a lies along x:
    /// +z → −z turns about +y, +y → −y about −z, +x → −x about +z.
    static Quat FromToRotation(Vec3 a, Vec3 b);

    /// Read-back Euler angles, each in [0, 360); the pitch is within [-90, 90] wrapped, so a
    /// rotation pitched past 90° reads back with yaw and roll flipped by 180°.
    Vec3 EulerAngles() const;

    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        // v' = q v q*, expanded.
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

/// Normalised lerp, t clamped to 0..1, the short way round.
Quat Lerp(Quat a, Quat b, float t);
Quat LerpUnclamped(Quat a, Quat b, float t);
/// Spherical lerp, t clamped to 0..1, the short way round.
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);
/// Angle in degrees between two rotations, in [0, 180]: 2·acos(min(|a·b|, 1)), and 0 once
/// |a·b| > 0.999999 (below about 0.16°), the threshold the game's turning code relies on.
float Angle(Quat a, Quat b);
/// Turns from towards to by at most maxDegrees: the goal itself once the step covers the
/// remaining angle (or Angle reads 0), else Slerp(from, to, maxDegrees / angle). A negative
/// step does not turn.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// Angle in degrees between two rotations without the snap to 0 of Angle, accurate to about
/// 1e-5°; q and −q are the same rotation.
float PreciseAngle(Quat a, Quat b);
/// Same rotation within `degrees` (by PreciseAngle).
bool Approximately(Quat a, Quat b, float degrees = 1e-3f);

}  // namespace engine
