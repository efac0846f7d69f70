/*
 * Checks the pairwise overlap test and the bounding-box computation on hand-placed boxes, spheres
 * and capsules, with no physics world or stepping involved. Small builders fill a WorldShape
 * directly, and the tests pass the results to Overlaps or BoundsOf. Expected answers come from
 * plain geometry, so each placement can be checked by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Geometry.h"

using namespace engine;
using engine::detail::Overlaps;
using engine::detail::WorldShape;

namespace {

// The size is given as half extents: the default is a cube 2 units wide, whose unturned faces lie
// 1 from its centre.
WorldShape Box(Vec3 center, Vec3 half = Vec3::One(), Quat rotation = Quat::Identity()) {
    WorldShape s;
    s.kind = ColliderShape::Box;
    s.center = center;
    s.halfExtents = half;
    s.rotation = rotation;
    return s;
}
// Sets only what a sphere needs; its half extents and rotation are not set here.
WorldShape Sphere(Vec3 center, float radius) {
    WorldShape s;
    s.kind = ColliderShape::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}
// halfHeight runs from the centre to the centre of an end cap, so the capsule reaches halfHeight +
// radius along its axis. The axis is an index: 0 is x, 1 is y, 2 is z.
WorldShape Capsule(Vec3 center, float radius, float halfHeight, int axis) {
    WorldShape s;
    s.kind = ColliderShape::Capsule;
    s.center = center;
    s.radius = radius;
    s.halfHeight = halfHeight;
    s.axis = axis;
    return s;
}

TEST(Geometry, OverlapsJustInsideAndNotJustOutsideForEveryPairOfShapes) {
    // Half diagonals of the default cube: turned 45 degrees about y, its edge reaches r2 along x,
    // and a corner lies r3 from its centre.
    const float r2 = std::sqrt(2.0f), r3 = std::sqrt(3.0f);
    const Quat aboutZ = Quat::Euler(0, 0, 45), aboutX = Quat::Euler(45, 0, 0), aboutY = Quat::Euler(0, 45, 0);
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlaps;
    };
    // Most pairs sit 0.01 either side of contact, and exact touching counts as overlap. For the
    // sphere at 1.3 on each axis, the nearest corner is (1, 1, 1), so the gap is 0.3 * r3, about
    // 0.52. The skew capsules' centre lines pass 1 apart in y: radii of 0.49 + 0.5 fall short,
    // 0.51 + 0.5 reach.
    const Case cases[] = {
        {"faces apart", Box({0, 0, 0}), Box({2.01f, 0, 0}), false},
        {"faces touching", Box({0, 0, 0}), Box({2.0f, 0, 0}), true},
        {"faces overlapping", Box({0, 0, 0}), Box({1.99f, 0, 0}), true},
        {"a turned corner apart", Box({0, 0, 0}), Box({1 + r2 + 0.01f, 0, 0}, Vec3::One(), aboutY), false},
        {"a turned corner in", Box({0, 0, 0}), Box({1 + r2 - 0.01f, 0, 0}, Vec3::One(), aboutY), true},
        // Crossed edges: only the axis across both edges separates them.
        {"crossed edges apart", Box({0, 0, 0}, Vec3::One(), aboutZ), Box({0, 2 * r2 + 0.01f, 0}, Vec3::One(), aboutX),
         false},
        {"crossed edges in", Box({0, 0, 0}, Vec3::One(), aboutZ), Box({0, 2 * r2 - 0.01f, 0}, Vec3::One(), aboutX),
         true},
        {"sphere off a corner", Box({0, 0, 0}), Sphere({1.3f, 1.3f, 1.3f}, 0.3f * r3 - 0.01f), false},
        {"sphere on a corner", Box({0, 0, 0}), Sphere({1.3f, 1.3f, 1.3f}, 0.3f * r3 + 0.01f), true},
        {"sphere inside a box", Box({0, 0, 0}), Sphere({0.2f, 0, 0}, 0.1f), true},
        {"capsule above a face", Box({0, 0, 0}), Capsule({0, 1.51f, 0}, 0.5f, 2, 0), false},
        {"capsule on a face", Box({0, 0, 0}), Capsule({0, 1.49f, 0}, 0.5f, 2, 0), true},
        {"capsule along an edge", Box({0, 0, 0}), Capsule({1.2f, 1.2f, 0}, 0.2f * r2 - 0.01f, 3, 2), false},
        {"capsule on an edge", Box({0, 0, 0}), Capsule({1.2f, 1.2f, 0}, 0.2f * r2 + 0.01f, 3, 2), true},
        {"capsule end near a face", Box({0, 0, 0}), Capsule({0, 0, 3.51f}, 0.5f, 2, 2), false},
        {"capsule end on a face", Box({0, 0, 0}), Capsule({0, 0, 3.49f}, 0.5f, 2, 2), true},
        {"capsule through a box", Box({0, 0, 0}, {0.1f, 0.1f, 0.1f}), Capsule({0, 0, 0}, 0.01f, 5, 1), true},
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({0, 2.01f, 0}, 1), false},
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({0, 2, 0}, 1), true},
        {"sphere beside a capsule", Sphere({1.01f, 0.5f, 0}, 0.5f), Capsule({0, 0, 0}, 0.5f, 1, 1), false},
        {"sphere past a capsule's end", Sphere({0, 2.01f, 0}, 0.5f), Capsule({0, 0, 0}, 0.5f, 1, 1), false},
        {"sphere on a capsule's end", Sphere({0, 1.99f, 0}, 0.5f), Capsule({0, 0, 0}, 0.5f, 1, 1), true},
        {"skew capsules apart", Capsule({0, 0, 0}, 0.49f, 3, 0), Capsule({0.5f, 1, 0.5f}, 0.5f, 3, 2), false},
        {"skew capsules touching", Capsule({0, 0, 0}, 0.51f, 3, 0), Capsule({0.5f, 1, 0.5f}, 0.5f, 3, 2), true},
        {"parallel capsules apart", Capsule({0, 0, 0}, 0.5f, 1, 1), Capsule({0, 3.01f, 0}, 0.5f, 1, 1), false},
        // A long turned box: one point of its bounds lies along it; another, within its extents
        // along the world's axes, beside it.
        {"a box along a turned bar", Box({0, 0, 0}, {5, 0.1f, 1}, aboutY),
         Box(aboutY * Vec3{4, 0, 0}, {0.1f, 0.1f, 0.1f}), true},
        {"a box beside a turned bar, within its bounds", Box({0, 0, 0}, {5, 0.1f, 1}, aboutY),
         Box({3, 0, 0.5f}, {0.1f, 0.1f, 0.1f}), false},
        {"a big box around a small one's centre", Box({0.5f, 0, 0}, {0.1f, 0.1f, 0.1f}, aboutX),
         Box({0, 0, 0}, {3, 3, 3}, aboutZ), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.what;
        // The answer must not depend on argument order, so a mixed pair such as box and sphere is
        // also asked as sphere and box.
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.what << " (other way round)";
    }
}

TEST(Geometry, BoundsEncloseTurnedShapesTightly) {
    // A quarter turn about y swaps the x and z half extents, giving (2, 0.5, 1) around (1, 2, 3).
    // The tolerance absorbs rounding in the rotation.
    auto bounds = detail::BoundsOf(Box({1, 2, 3}, {1, 0.5f, 2}, Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(Approximately(bounds.min, {-1, 1.5f, 2}, 1e-5f));
    EXPECT_TRUE(Approximately(bounds.max, {3, 2.5f, 4}, 1e-5f));
    // Along x the cap adds to the half height, 1 + 0.5 = 1.5; across it only the radius counts.
    auto capsule = detail::BoundsOf(Capsule({0, 0, 0}, 0.5f, 1, 0));
    EXPECT_TRUE(Approximately(capsule.min, {-1.5f, -0.5f, -0.5f}, 1e-5f));
    EXPECT_TRUE(Approximately(capsule.max, {1.5f, 0.5f, 0.5f}, 1e-5f));
}

}  // namespace
