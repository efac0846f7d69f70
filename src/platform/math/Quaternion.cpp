#include "platform/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

Quat AxisRotation(Vec3 axis, float rad) {
    float s = std::sin(rad * 0.5f);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(rad * 0.5f)};
}

}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AxisRotation(Vec3::Up(), yDeg * kDegToRad) * AxisRotation(Vec3::Right(), xDeg * kDegToRad) *
           AxisRotation(Vec3::Forward(), zDeg * kDegToRad);
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrLength() == 0.0f) return Identity();
    return AxisRotation(n, deg * kDegToRad);
}

Quat Quat::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::FromToRotation(Vec3 a, Vec3 b) {
    Vec3 na = a.Normalized(), nb = b.Normalized();
    if (na.SqrLength() == 0.0f || nb.SqrLength() == 0.0f) return Identity();
    // Half-way form (a × b, 1 + a·b) of the unit vectors, normalised, all in double: exact for
    // tiny angles (where acos(a·b) rounds to nothing) and for directions a few thousandths of a
    // degree from opposite (where 1 + a·b in float is all rounding).
    double la = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
    double lb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
    double ax = a.x / la, ay = a.y / la, az = a.z / la, bx = b.x / lb, by = b.y / lb, bz = b.z / lb;
    double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    double w = 1.0 + (ax * bx + ay * by + az * bz);
    if (w < 1e-12) {
        // Opposite directions: any perpendicular axis is a shortest arc; take a × x, or a × y
        // when a lies along x, so the choice never depends on rounding noise.
        Vec3 axis = Cross(na, Vec3::Right());
        if (axis.SqrLength() < 1e-6f) axis = Cross(na, Vec3::Up());
        return AxisRotation(axis.Normalized(), kPi);
    }
    double len = std::sqrt(cx * cx + cy * cy + cz * cz + w * w);
    return {static_cast<float>(cx / len), static_cast<float>(cy / len), static_cast<float>(cz / len),
            static_cast<float>(w / len)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0.0f) return Identity();
    Vec3 r = Cross(up.Normalized(), f);
    if (r.SqrLength() < 1e-10f) return FromToRotation(Vec3::Forward(), f);
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
    // Elements of R = Ry · Rx · Rz that the extraction needs, in double so that a pitch close
    // to ±90° keeps its yaw and roll.
    double qx = x, qy = y, qz = z, qw = w;
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    double ex, ey, ez;
    ex = std::atan2(-m12, cosPitch);
    if (cosPitch < 1e-6) {
        // Gimbal lock: yaw and roll turn about the same axis; all of it goes into the yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    } else {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees360(static_cast<float>(ex * kToDeg)), WrapDegrees360(static_cast<float>(ey * kToDeg)),
            WrapDegrees360(static_cast<float>(ez * kToDeg))};
}

Quat LerpUnclamped(Quat a, Quat b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
}

Quat Lerp(Quat a, Quat b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(Clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    float t = maxDegrees / angle;
    // A step that covers the remaining angle lands on the goal itself, not on a slerp
    // rounded a few ulps short of it.
    if (t >= 1.0f) return to;
    return Slerp(from, to, t);
}

float PreciseAngle(Quat a, Quat b) {
    // Angle of the relative rotation b · a⁻¹ from its vector and scalar parts: unlike acos of
    // the dot product it stays accurate down to a millionth of a degree.
    double ax = a.x, ay = a.y, az = a.z, aw = a.w, bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double rw = bw * aw + bx * ax + by * ay + bz * az;
    double rx = -bw * ax + bx * aw - by * az + bz * ay;
    double ry = -bw * ay + by * aw - bz * ax + bx * az;
    double rz = -bw * az + bz * aw - bx * ay + by * ax;
    double v = std::sqrt(rx * rx + ry * ry + rz * rz);
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(rw)) * (180.0 / 3.14159265358979323846));
}

bool Approximately(Quat a, Quat b, float degrees) { return PreciseAngle(a, b) <= degrees; }

}  // namespace engine
