/*
 * Pins down the conventions of the quaternion type: axis directions, Euler order, how angles read
 * back, and what happens on degenerate input. Three helpers return assertion results that print
 * both values; they compare vectors by component, rotations by the angle between them, and Euler
 * angles modulo a full turn. Most tests walk a table of rows through them. Rotations are compared
 * by angle because a quaternion and its negation turn vectors identically.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"

namespace engine {
namespace {

::testing::AssertionResult VecNear(Vec3 actual, Vec3 expected, float tolerance) {
    // The tolerance applies to each component, not to the distance. A NaN makes its comparison
    // false and so ends in the failure below.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(Quat actual, Quat expected, float degrees = 1e-3f) {
    // PreciseAngle rather than Angle, since Angle reports small differences such as 0.1° as zero
    // and would hide errors far above the default tolerance of 0.001°.
    float angle = PreciseAngle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                         << actual.w << ") is " << angle << "° away from (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

// Read-back angles compare modulo 360 so that 359.9999 and 0 agree.
::testing::AssertionResult EulerNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(DeltaAngle(actual[i], expected[i])) > tolerance)
            return ::testing::AssertionFailure() << "reads (" << actual.x << ", " << actual.y << ", " << actual.z
                                                 << "), expected (" << expected.x << ", " << expected.y << ", "
                                                 << expected.z << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(Quaternion, AxesAndSignsOfEulerRotations) {
    EXPECT_EQ(Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
    struct Row {
        Vec3 euler, applied, gives;
    };
    const Row rows[] = {
        {{0, 90, 0}, Vec3::Forward(), {1, 0, 0}},   // positive yaw turns right
        {{90, 0, 0}, Vec3::Forward(), {0, -1, 0}},  // positive pitch is nose down
        {{0, 0, 90}, Vec3::Up(), {-1, 0, 0}},       // positive roll tips the top to the left
        {{0, 0, 90}, Vec3::Right(), {0, 1, 0}},
    };
    for (const Row& row : rows)
        EXPECT_TRUE(VecNear(Quat::Euler(row.euler) * row.applied, row.gives, 1e-6f))
            << "Euler (" << row.euler.x << ", " << row.euler.y << ", " << row.euler.z << ")";
}

TEST(Quaternion, EulerAppliesZThenXThenYAboutFixedAxes) {
    // Half-angles of 15, 20 and 25 degrees give w = cos 15 · cos 20 · cos 25 + sin 15 · sin 20 ·
    // sin 25 = 0.8226 + 0.0374 = 0.8600. Applying the turns in the reverse order would subtract
    // the second term and give 0.7852.
    Quat q = Quat::Euler(30, 40, 50);
    EXPECT_NEAR(q.x, 0.360042f, 1e-6f);
    EXPECT_NEAR(q.y, 0.196628f, 1e-6f);
    EXPECT_NEAR(q.z, 0.303372f, 1e-6f);
    EXPECT_NEAR(q.w, 0.860042f, 1e-6f);
}

TEST(Quaternion, EulerReadBackWrapsIntoZeroTo360WithPitchWithin90) {
    struct Row {
        Vec3 set, reads;
    };
    // A pitch beyond 90 is folded back and the half turn moves into yaw and roll: 95 reads as 180
    // - 95 = 85, and -100 as -80, which wraps to 280.
    const Row rows[] = {
        {{30, 40, 50}, {30, 40, 50}},    {{-100, 0, 0}, {280, 180, 180}}, {{95, 0, 0}, {85, 180, 180}},
        {{0, -120, 0}, {0, 240, 0}},     {{25, -33.7f, 0}, {25, 326.3f, 0}},
    };
    for (const Row& row : rows)
        EXPECT_TRUE(EulerNear(Quat::Euler(row.set).EulerAngles(), row.reads))
            << "set (" << row.set.x << ", " << row.set.y << ", " << row.set.z << ")";
}

TEST(Quaternion, EulerReadBackRebuildsTheSameRotationIncludingGimbalLock) {
    // At a pitch of exactly 90 or -90, yaw and roll turn about the same axis, so the original
    // split cannot be recovered. The test therefore compares the rebuilt rotation and not the
    // three angles.
    const Vec3 triples[] = {{10, 20, 30},   {89.9f, 45, 10}, {90, 30, 20},   {-90, 10, 40},
                            {270, 200, 5},  {179, 1, 359},   {0, 0, 180},    {-45, -135, -60},
                            {89.99f, 0, 0}, {0, 0, 0},       {360, 360, 360}};
    for (Vec3 set : triples) {
        Quat q = Quat::Euler(set);
        Vec3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The upper end is excluded: a full turn has to read as 0, not 360.
            EXPECT_LT(e[i], 360.0f);
        }
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
        EXPECT_TRUE(SameRotation(Quat::Euler(e), q, 2e-3f))
            << "set (" << set.x << ", " << set.y << ", " << set.z << ") reads (" << e.x << ", " << e.y << ", "
            << e.z << ")";
    }
}

TEST(Quaternion, FromToTakesTheShortestArcForAnyLengths) {
    struct Row {
        Vec3 a, b;
    };
    const Row rows[] = {
        {{0, 0, 1}, {1, 0, 0}},        {{0, 0, 5}, {0, 0.2f, 0}},   {{1, 2, 3}, {-3, 1, 0.5f}},
        {{0, 0, 1}, {0, 1e-4f, 1}},    // a few thousandths of a degree must not round to nothing
        {{0, 1, 0}, {0, 1, 0}},        {{2, 0, 0}, {-1, 0.001f, 0}},
    };
    for (const Row& row : rows) {
        Quat q = Quat::FromToRotation(row.a, row.b);
        EXPECT_TRUE(VecNear(q * row.a.Normalized(), row.b.Normalized(), 1e-6f));
        // Reaching b is not enough, because a longer turn about another axis also gets there. Only
        // the shortest arc has an angle equal to the one between the vectors.
        EXPECT_NEAR(PreciseAngle(Quat::Identity(), q), Angle(row.a, row.b), 2e-3f);
    }
    // The up direction tipped 10° forward is a pure 10° pitch.
    float r = 10 * kDegToRad;
    EXPECT_TRUE(EulerNear(Quat::FromToRotation(Vec3::Up(), {0, std::cos(r), std::sin(r)}).EulerAngles(), {10, 0, 0}));
    // A zero vector has no direction to turn from, so the result is the identity.
    EXPECT_EQ(Quat::FromToRotation(Vec3::Zero(), Vec3::Up()), Quat::Identity());
}

TEST(Quaternion, FromToBetweenOppositeDirectionsTurnsAboutTheDocumentedAxis) {
    struct Row {
        Vec3 a, axis;
    };
    // Any axis perpendicular to a would do for a half turn, so the choice is fixed here. For a =
    // (0, 1, 0), a × x is (0, 0, -1); for a along x that product is zero, hence a × y.
    const Row rows[] = {
        {{0, 0, 1}, {0, 1, 0}},   // a × x
        {{0, 1, 0}, {0, 0, -1}},  // a × x
        {{3, 0, 0}, {0, 0, 1}},   // a along x: a × y
        {{-1, 0, 0}, {0, 0, -1}},
    };
    for (const Row& row : rows) {
        Quat q = Quat::FromToRotation(row.a, -row.a);
        EXPECT_TRUE(SameRotation(q, Quat::AngleAxis(180, row.axis)))
            << "from (" << row.a.x << ", " << row.a.y << ", " << row.a.z << ")";
        EXPECT_TRUE(VecNear(q * row.a.Normalized(), -row.a.Normalized(), 1e-6f));
    }
}

TEST(Quaternion, LookRotationAlignsForwardThenUp) {
    EXPECT_TRUE(EulerNear(Quat::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(SameRotation(Quat::LookRotation({0, 0, 1}), Quat::Identity()));
    EXPECT_TRUE(SameRotation(Quat::LookRotation({0, 0, -2}), Quat::Euler(0, 180, 0)));

    // Forward along up: falls back to the from-to rotation.
    Quat alongUp = Quat::LookRotation({0, 1, 0});
    EXPECT_TRUE(SameRotation(alongUp, Quat::FromToRotation(Vec3::Forward(), Vec3::Up())));
    EXPECT_TRUE(EulerNear(alongUp.EulerAngles(), {270, 0, 0}));
    Vec3 f{1, -2, 0.5f};
    // A zero up gives no sideways direction either, so it takes the same fallback as forward along
    // up.
    EXPECT_TRUE(SameRotation(Quat::LookRotation(f, Vec3::Zero()), Quat::FromToRotation(Vec3::Forward(), f)));
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());

    // General case: z along forward, x along up × z, y = z × x, whatever the length of up.
    Vec3 forward{1, 1, 1}, up{0, 3, 0.5f};
    Quat q = Quat::LookRotation(forward, up);
    Vec3 z = forward.Normalized();
    Vec3 x = Cross(up, z).Normalized();
    EXPECT_TRUE(VecNear(q * Vec3::Forward(), z, 1e-6f));
    EXPECT_TRUE(VecNear(q * Vec3::Right(), x, 1e-6f));
    EXPECT_TRUE(VecNear(q * Vec3::Up(), Cross(z, x), 1e-6f));
}

TEST(Quaternion, NlerpAndSlerpClampTAndTakeTheShortWay) {
    Quat a = Quat::Euler(30, 0, 0);
    Quat b = Quat::Euler(0, 60, 10);
    // The same rotation as b with every sign flipped. Blending towards it without first choosing
    // the nearer sign would go the long way round.
    Quat minusB{-b.x, -b.y, -b.z, -b.w};
    // Blending components and normalizing gives x = 0.2485 and w = 0.9673, so 2 · atan(x / w) =
    // 28.8121. A constant-rate turn would give 28.8, which the tolerance tells apart.
    EXPECT_NEAR(Lerp(a, Quat::Identity(), 0.04f).EulerAngles().x, 28.8121f, 1e-3f);

    using Blend = Quat (*)(Quat, Quat, float);
    const Blend blends[] = {&Lerp, &Slerp};
    for (Blend blend : blends) {
        EXPECT_TRUE(SameRotation(blend(a, b, 1.7f), b));
        EXPECT_TRUE(SameRotation(blend(a, b, -0.5f), a));
        EXPECT_TRUE(SameRotation(blend(a, minusB, 0.3f), blend(a, b, 0.3f)));
        // From a 270° yaw to the identity is a 90° turn: half-way is at 315°, not at 135°.
        EXPECT_TRUE(EulerNear(blend(Quat::Euler(0, 270, 0), Quat::Identity(), 0.5f).EulerAngles(), {0, 315, 0}));
    }
    // Slerp turns at a constant rate; nlerp does not.
    Quat quarter90 = Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.25f);
    EXPECT_TRUE(SameRotation(quarter90, Quat::Euler(0, 22.5f, 0)));
    // Nlerp reaches only about 21.6° at a quarter of the way, 0.9° short of slerp's 22.5° and thus
    // outside the 0.5° allowed.
    EXPECT_FALSE(SameRotation(Lerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.25f), quarter90, 0.5f));
}

TEST(Quaternion, AngleIsInDegreesUpTo180AndSnapsTinyAnglesToZero) {
    struct Row {
        Quat a, b;
        float degrees;
    };
    Quat q = Quat::Euler(10, 20, 30);
    // The threshold is on the cosine of the half-angle: 0.1° gives about 0.9999996 and snaps to
    // zero, while 0.2° gives about 0.9999985 and is kept.
    const Row rows[] = {
        {Quat::Identity(), Quat::Euler(0, 90, 0), 90},
        {Quat::Identity(), Quat::Euler(0, 270, 0), 90},
        {Quat::Identity(), Quat::Euler(0, 180, 0), 180},
        {q, Quat{-q.x, -q.y, -q.z, -q.w}, 0},
        {Quat::Identity(), Quat::Euler(0, 0.1f, 0), 0},  // under the 0.999999 threshold
        {Quat::Identity(), Quat::Euler(0, 0.2f, 0), 0.2f},
    };
    for (const Row& row : rows) EXPECT_NEAR(Angle(row.a, row.b), row.degrees, 2e-3f) << row.degrees;
}

TEST(Quaternion, RotateTowardsReachesTheGoalExactlyOnTheNinthTenDegreeStep) {
    const Quat goal = Quat::Euler(0, 90, 0);
    Quat q = Quat::Identity();
    for (int call = 1; call <= 8; ++call) {
        q = RotateTowards(q, goal, 10);
        EXPECT_NEAR(PreciseAngle(Quat::Identity(), q), 10.0f * call, 1e-3f) << call;
    }
    // Eight steps leave about 10° to go. The ninth must return the goal itself, since an
    // interpolated value could differ in its last bits and fail the exact comparison.
    EXPECT_NE(q, goal);
    q = RotateTowards(q, goal, 10);
    EXPECT_EQ(q, goal);

    // The gap is ten times the step, yet the goal is returned at once, in keeping with Angle
    // rating 0.1° as zero.
    EXPECT_EQ(RotateTowards(Quat::Identity(), Quat::Euler(0, 0.1f, 0), 0.01f), Quat::Euler(0, 0.1f, 0));
    // A negative step does not turn away from the goal.
    EXPECT_EQ(RotateTowards(Quat::Identity(), goal, -5), Quat::Identity());
}

TEST(Quaternion, SelfSpaceTurnsAboutTheLocalAxisWorldSpaceAboutTheWorldAxis) {
    const Quat start = Quat::Euler(90, 0, 0);  // nose down: local up is world forward
    // The right-hand factor acts first, so this yaw happens in the body's own axes; in the next
    // line it acts last, about the world's.
    Quat self = start * Quat::Euler(0, 1, 0);
    Quat world = Quat::Euler(0, 1, 0) * start;
    EXPECT_FALSE(SameRotation(self, world, 0.5f));

    float r = 1 * kDegToRad;
    EXPECT_TRUE(VecNear(self * Vec3::Up(), start * Vec3::Up(), 1e-6f));  // the turning axis stays put
    EXPECT_TRUE(VecNear(self * Vec3::Forward(), {std::sin(r), -std::cos(r), 0}, 1e-6f));
    // A yaw about world up leaves a nose pointing straight down where it was.
    EXPECT_TRUE(VecNear(world * Vec3::Forward(), {0, -1, 0}, 1e-6f));
    EXPECT_TRUE(VecNear(world * Vec3::Up(), {std::sin(r), 0, std::cos(r)}, 1e-6f));
}

}  // namespace
}  // namespace engine
