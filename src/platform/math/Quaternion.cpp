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
    float d = Clamp(Dot(na, nb), -1.0f, 1.0f);
    if (d > 0.999999f) return Identity();
    if (d < -0.999999f) {
        Vec3 axis = Cross(na, Vec3::Right());
        if (axis.SqrLength() < 1e-6f) axis = Cross(na, Vec3::Up());
        return AxisRotation(axis.Normalized(), kPi);
    }
    return AxisRotation(Cross(na, nb).Normalized(), std::acos(d));
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0.0f) return Identity();
    Vec3 r = Cross(up, f);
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
    // Rotation matrix elements of R = Ry · Rx · Rz that the extraction needs.
    float m12 = 2.0f * (y * z - w * x);
    float m02 = 2.0f * (x * z + w * y);
    float m22 = 1.0f - 2.0f * (x * x + y * y);
    float m10 = 2.0f * (x * y + w * z);
    float m11 = 1.0f - 2.0f * (x * x + z * z);
    float m20 = 2.0f * (x * z - w * y);
    float m00 = 1.0f - 2.0f * (y * y + z * z);
    float ex, ey, ez;
    if (std::fabs(m12) > 0.99999f) {
        // Gimbal lock: fold the roll into the yaw.
        ex = m12 < 0 ? 90.0f : -90.0f;
        ey = std::atan2(-m20, m00) * kRadToDeg;
        ez = 0.0f;
    } else {
        ex = std::asin(Clamp(-m12, -1.0f, 1.0f)) * kRadToDeg;
        ey = std::atan2(m02, m22) * kRadToDeg;
        ez = std::atan2(m10, m11) * kRadToDeg;
    }
    return {WrapDegrees360(ex), WrapDegrees360(ey), WrapDegrees360(ez)};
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
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

bool Approximately(Quat a, Quat b, float degrees) { return Angle(a, b) <= degrees; }

}  // namespace engine
