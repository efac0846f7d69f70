#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"

namespace engine {

enum class ColliderShape : uint8_t { Box, Sphere, Capsule };

namespace detail {

/// An axis-aligned box in world space.
struct Aabb {
    Vec3 min, max;
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

/// A collider's shape placed in the world, in world units (scale already applied). The exact
/// trigger overlaps and ray casts work on this, not on the simulation's rounded shapes.
struct WorldShape {
    ColliderShape kind = ColliderShape::Box;
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere, capsule
    float halfHeight = 0.0f;             // capsule: half the distance between its two cap centres
    int axis = 1;                        // capsule: its long axis in its own frame (0 x, 1 y, 2 z)

    /// Capsule: the two cap centres.
    Vec3 SegmentStart() const;
    Vec3 SegmentEnd() const;
};

Aabb BoundsOf(const WorldShape& s);

/// The first point where a ray from `origin` along the unit vector `direction` meets the shape's
/// surface within `maxDistance`. A ray that starts inside the shape does not hit it; one that starts
/// on the surface and goes in hits at distance 0. `normal` is the outward surface normal there.
bool RayHit(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal);

/// True when the two shapes overlap or touch.
bool Overlaps(const WorldShape& a, const WorldShape& b);

/// A box's own axes in the world, worked out once for the many overlap tests of one placement.
struct BoxAxes {
    Vec3 axis[3];
};
BoxAxes AxesOf(const WorldShape& box);
/// Overlaps for two boxes whose axes are known.
bool BoxesOverlap(const WorldShape& a, const BoxAxes& axesA, const WorldShape& b, const BoxAxes& axesB);

/// Closest point of the segment [a, b] to p, as the parameter in [0, 1].
float ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p);

}  // namespace detail
}  // namespace engine
