/*
 * Decides whether two placed shapes overlap and where a ray first enters one, and works out a
 * shape's world bounds. Overlaps sorts the pair by kind and picks one test: squared distance
 * against squared radius when a sphere or capsule takes part, separating axes for two boxes.
 * RayHit picks a solver by kind, and its outputs are written only on a hit. A capsule is treated
 * throughout as a segment with a radius, so the same segment helpers serve bounds, overlaps and
 * rays. Nothing is kept between calls; a caller that tests one box many times can hold its AxesOf
 * result and pass it to BoxesOverlap.
 */
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {

namespace {

Vec3 AxisVector(int axis) { return axis == 0 ? Vec3::Right() : (axis == 1 ? Vec3::Up() : Vec3::Forward()); }

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

/// Squared distance from p to a box, zero inside.
float SqrDistanceToBox(const WorldShape& box, Vec3 p) {
    // Works in the box's own frame, where the nearest point is a clamp per axis; rotation keeps
    // lengths, so the result holds in the world. With half extents of 1, local (3, 0, 0) clamps to
    // (1, 0, 0) and gives 4.
    Vec3 local = box.rotation.Inverse() * (p - box.center);
    Vec3 clamped{Clamp(local.x, -box.halfExtents.x, box.halfExtents.x),
                 Clamp(local.y, -box.halfExtents.y, box.halfExtents.y),
                 Clamp(local.z, -box.halfExtents.z, box.halfExtents.z)};
    return (local - clamped).SqrLength();
}

float SqrDistanceToSegment(Vec3 a, Vec3 b, Vec3 p) {
    float t = ClosestOnSegment(a, b, p);
    return (p - (a + (b - a) * t)).SqrLength();
}

/// Squared distance between segments [p1, q1] and [p2, q2].
float SqrDistanceSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    constexpr float kEps = 1e-12f;
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    // Segments no longer than about 1e-6 count as points, which keeps the divisions by a and e
    // below away from zero.
    if (a <= kEps && e <= kEps) return r.SqrLength();
    if (a <= kEps) {
        t = Clamp01(f / e);
    } else {
        float c = Dot(d1, r);
        if (e <= kEps) {
            s = Clamp01(-c / a);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // Closest parameter on the first segment to the second one's infinite line. For
            // parallel segments denom is near zero and the lines are equally far apart everywhere,
            // so s starts at 0 and the clamping of t below corrects it.
            s = denom > kEps ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Once t is pinned to an end, s has to be solved again for that end. For
            // (0,0,0)-(2,0,0) and (1,1,0)-(1,3,0), t comes out as -0.5 and becomes 0, s is 2 / 4 =
            // 0.5, and the squared distance is 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrLength();
}

/// Separating axes for two boxes; `axesB` is asked for only when the centres alone do not decide.
template <class AxesB>
bool BoxBox(const WorldShape& a, const BoxAxes& axesA, const WorldShape& b, AxesB&& axesB) {
    // Separating axes: the 3 + 3 face normals and the 9 edge cross products. A small epsilon on
    // the rotation terms keeps near-parallel edges from producing a false separating axis.
    constexpr float kEps = 1e-6f;
    const Vec3* ua = axesA.axis;
    float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    Vec3 d = b.center - a.center;
    // The offset between the centres in a's frame; every axis test below projects this instead of
    // world positions.
    float t[3] = {Dot(d, ua[0]), Dot(d, ua[1]), Dot(d, ua[2])};
    // The centre of b inside a (the usual case for a body well inside a volume): no axis can
    // separate them, and every test below would pass by at least the epsilon's margin.
    if (std::fabs(t[0]) <= ea[0] && std::fabs(t[1]) <= ea[1] && std::fabs(t[2]) <= ea[2]) return true;
    const BoxAxes& frameB = axesB();
    const Vec3* ub = frameB.axis;
    float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(ua[i], ub[j]);
            ar[i][j] = std::fabs(r[i][j]) + kEps;
        }
    // Face normals of a: the boxes are apart if the centre offset along the axis exceeds a's half
    // extent plus b's projected half size. Equality is not separation, so touching boxes overlap.
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
    }
    // Axis i of a crossed with axis j of b, written out in a's frame. The cross product is not
    // normalised, which is harmless because both sides of the comparison scale with its length.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool BoxCapsule(const WorldShape& box, const WorldShape& cap) {
    // The squared distance from a point moving along the segment to a box is convex in the
    // segment parameter, so a golden-section search finds its minimum.
    Vec3 p = cap.SegmentStart(), q = cap.SegmentEnd();
    float r2 = cap.radius * cap.radius;
    auto f = [&](float t) { return SqrDistanceToBox(box, p + (q - p) * t); };
    // The search below samples only interior points and merely closes in on an end, so both ends
    // are tested first.
    if (f(0.0f) <= r2 || f(1.0f) <= r2) return true;
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // Each pass keeps about 0.618 of the interval and reuses one of the two samples, so it costs
    // one new distance. It stops as soon as a sample lies within the radius; 40 passes leave about
    // 4e-9 of the segment.
    for (int i = 0; i < 40 && std::min(f1, f2) > r2; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = f(x2);
        }
    }
    return std::min(f1, f2) <= r2;
}

// Needs a unit dir, since the quadratic leaves out its squared length. Only the nearer root
// counts, so a sphere around or behind the origin is a miss. From (0,0,-3) along +z at a unit
// sphere in the origin: b = -3, c = 8, disc = 1, t = 2.
bool RaySphere(Vec3 center, float radius, Vec3 origin, Vec3 dir, float& t) {
    Vec3 oc = origin - center;
    float b = Dot(oc, dir);
    float c = oc.SqrLength() - radius * radius;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RayBox(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, float& distance, Vec3& normal) {
    Quat inv = s.rotation.Inverse();
    Vec3 o = inv * (origin - s.center);
    Vec3 d = inv * dir;
    float h[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
    if (std::fabs(o.x) < h[0] && std::fabs(o.y) < h[1] && std::fabs(o.z) < h[2]) return false;  // starts inside
    float tNear = -INFINITY, tFar = INFINITY;
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it either misses outright or
        // the pair puts no limit on it. This also avoids dividing by zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        float sign = -1.0f;  // entering through the face at -h when moving towards +
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The ray is inside the box only once it has entered all the slabs, so the latest entry is
        // the hit and its face gives the normal. With half extents of 0.5, a ray from (-2,0,0)
        // along +x enters at 1.5 with normal -x.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
    distance = tNear;
    Vec3 local;
    local[nearAxis] = nearSign;
    normal = s.rotation * local;
    return true;
}

bool RayCapsule(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, float& distance, Vec3& normal) {
    Vec3 a = s.SegmentStart(), b = s.SegmentEnd();
    float r = s.radius;
    if (SqrDistanceToSegment(a, b, origin) < r * r) return false;  // starts inside
    float best = INFINITY, t = 0.0f;
    // The surface is covered by two full spheres and the side wall. From outside, the earliest
    // entry into any of them is the entry into the capsule, so sphere parts buried inside do no
    // harm.
    if (RaySphere(a, r, origin, dir, t)) best = std::min(best, t);
    if (RaySphere(b, r, origin, dir, t)) best = std::min(best, t);
    Vec3 axis = b - a;
    float len = axis.Length();
    if (len > 1e-6f) {
        Vec3 u = axis / len;
        Vec3 oa = origin - a;
        Vec3 dPerp = dir - u * Dot(dir, u);
        Vec3 oPerp = oa - u * Dot(oa, u);
        float qa = dPerp.SqrLength();
        // Without a part across the axis, the ray can enter only through a cap.
        if (qa > 1e-12f) {
            float qb = Dot(oPerp, dPerp);
            float qc = oPerp.SqrLength() - r * r;
            float disc = qb * qb - qa * qc;
            if (disc >= 0.0f) {
                float tc = (-qb - std::sqrt(disc)) / qa;
                // The quadratic describes an endless cylinder; hits beyond the two cap centres are
                // dropped and left to the spheres.
                float along = Dot(oa + dir * tc, u);
                if (tc >= 0.0f && along >= 0.0f && along <= len) best = std::min(best, tc);
            }
        }
    }
    // With no hit best is still infinite, so maxDistance has to be finite for this to reject it.
    if (!(best <= maxDistance)) return false;
    distance = best;
    Vec3 p = origin + dir * best;
    // Clamping to the segment gives the right normal for wall and caps alike.
    Vec3 onAxis = a + (b - a) * ClosestOnSegment(a, b, p);
    normal = (p - onAxis).Normalized();
    return true;
}

}  // namespace

// A halfHeight of 0 puts both ends at the centre, and the segment helpers then treat the capsule
// as a sphere.
Vec3 WorldShape::SegmentStart() const { return center - rotation * (AxisVector(axis) * halfHeight); }
Vec3 WorldShape::SegmentEnd() const { return center + rotation * (AxisVector(axis) * halfHeight); }

float ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    // A segment of almost no length answers with its start instead of dividing by zero.
    if (len2 <= 1e-12f) return 0.0f;
    return Clamp01(Dot(p - a, ab) / len2);
}

Aabb BoundsOf(const WorldShape& s) {
    switch (s.kind) {
        case ColliderShape::Box: {
            // Each box axis adds its absolute world components times its half extent, giving the
            // tightest bounds. Half extents 2 and 1 turned by 45 degrees in their plane reach 3 *
            // 0.707, about 2.12.
            Vec3 ax = Abs(s.rotation * Vec3::Right()), ay = Abs(s.rotation * Vec3::Up()),
                 az = Abs(s.rotation * Vec3::Forward());
            Vec3 e = ax * s.halfExtents.x + ay * s.halfExtents.y + az * s.halfExtents.z;
            return {s.center - e, s.center + e};
        }
        case ColliderShape::Sphere: {
            Vec3 e{s.radius, s.radius, s.radius};
            return {s.center - e, s.center + e};
        }
        case ColliderShape::Capsule: {
            Vec3 p = s.SegmentStart(), q = s.SegmentEnd();
            Vec3 e{s.radius, s.radius, s.radius};
            Vec3 lo{std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)};
            Vec3 hi{std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)};
            return {lo - e, hi + e};
        }
    }
    return {s.center, s.center};
}

bool RayHit(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) {
    switch (s.kind) {
        case ColliderShape::Box:
            return RayBox(s, origin, direction, maxDistance, distance, normal);
        case ColliderShape::Sphere: {
            if ((origin - s.center).SqrLength() < s.radius * s.radius) return false;  // starts inside
            float t = 0.0f;
            if (!RaySphere(s.center, s.radius, origin, direction, t) || t > maxDistance) return false;
            distance = t;
            normal = (origin + direction * t - s.center).Normalized();
            return true;
        }
        case ColliderShape::Capsule:
            return RayCapsule(s, origin, direction, maxDistance, distance, normal);
    }
    return false;
}

BoxAxes AxesOf(const WorldShape& box) {
    return {{box.rotation * Vec3::Right(), box.rotation * Vec3::Up(), box.rotation * Vec3::Forward()}};
}

bool BoxesOverlap(const WorldShape& a, const BoxAxes& axesA, const WorldShape& b, const BoxAxes& axesB) {
    return BoxBox(a, axesA, b, [&]() -> const BoxAxes& { return axesB; });
}

bool Overlaps(const WorldShape& first, const WorldShape& second) {
    const WorldShape* a = &first;
    const WorldShape* b = &second;
    // Relies on the order of the enumerators: after the swap a has the lower kind, so each mixed
    // pair is handled in one order only.
    if (a->kind > b->kind) std::swap(a, b);  // Box < Sphere < Capsule
    switch (a->kind) {
        case ColliderShape::Box:
            if (b->kind == ColliderShape::Box) {
                // Declared outside the lambda because BoxBox keeps using the returned reference
                // after the lambda has ended.
                BoxAxes axesB;
                return BoxBox(*a, AxesOf(*a), *b, [&]() -> const BoxAxes& { return axesB = AxesOf(*b); });
            }
            if (b->kind == ColliderShape::Sphere) return SqrDistanceToBox(*a, b->center) <= b->radius * b->radius;
            return BoxCapsule(*a, *b);
        case ColliderShape::Sphere: {
            if (b->kind == ColliderShape::Sphere) {
                float r = a->radius + b->radius;
                return (a->center - b->center).SqrLength() <= r * r;
            }
            float r = a->radius + b->radius;
            return SqrDistanceToSegment(b->SegmentStart(), b->SegmentEnd(), a->center) <= r * r;
        }
        case ColliderShape::Capsule: {
            float r = a->radius + b->radius;
            return SqrDistanceSegmentSegment(a->SegmentStart(), a->SegmentEnd(), b->SegmentStart(), b->SegmentEnd()) <=
                   r * r;
        }
    }
    return false;
}

}  // namespace engine::detail
