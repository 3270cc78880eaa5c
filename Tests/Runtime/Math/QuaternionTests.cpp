/*
 * Pins the behaviour of the quaternion functions with hand-computed values: layout, product order,
 * and conversion to and from matrices, Euler angles and axis-angle. The later tests cover
 * interpolation and the look and from-to rotations. Most tests build a quaternion, run it through
 * one conversion and compare within a small tolerance, often by rotating an axis or converting
 * back. Angles passed to the Euler functions are in radians. Since q and -q are the same rotation,
 * SameRotation is used where the sign of the result is not part of the expectation. The tests
 * share only constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
const float kH = 0.70710677f;  // sin 45 = cos 45
const Vector3f kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// Lets the tables below list angles in degrees while the Euler functions receive radians. The
// three values are converted independently, so no rotation order is implied here.
Vector3f Degrees(float x, float y, float z) { return Vector3f(Deg2Rad(x), Deg2Rad(y), Deg2Rad(z)); }
}

TEST(Quaternion, LayoutIsXYZWWithIdentityLast)
{
    // Checked at compile time: x at byte 0 and w at byte 12 leave room for exactly three floats
    // before w.
    static_assert(offsetof(Quaternionf, x) == 0 && offsetof(Quaternionf, w) == 12);
    Quaternionf q = Quaternionf::identity();
    // Index 3 must address w, in step with the byte offset asserted above.
    EXPECT_EQ(q[3], 1.0f);
    EXPECT_EQ(q[0] + q[1] + q[2], 0.0f);
}

TEST(Quaternion, HamiltonProductRotatesByRightOperandFirst)
{
    // Both are quarter turns, so every result lands on an axis and the two product orders cannot
    // be confused.
    Quaternionf aboutZ = AxisAngleDegrees(kZ, 90.0f), aboutX = AxisAngleDegrees(kX, 90.0f);
    // aboutX takes y to z, which aboutZ keeps; the other order would give -x.
    EXPECT_TRUE(Near(RotateVectorByQuat(aboutZ * aboutX, kY), kZ, 1e-6f));
    // Here aboutZ acts first and takes y to -x, which lies on the axis of aboutX and so stays put.
    EXPECT_TRUE(Near(RotateVectorByQuat(aboutX * aboutZ, kY), -kX, 1e-6f));
    // Two quarter turns make a half turn about z: the half angle is 90 degrees, so z = sin 90 = 1
    // and w = cos 90 = 0.
    EXPECT_TRUE(Near(aboutZ * aboutZ, Quaternionf(0, 0, 1, 0), 1e-6f));
    // The conjugate undoes a rotation only for unit quaternions, which AxisAngleDegrees supplies
    // here.
    EXPECT_TRUE(Near(aboutZ * Conjugate(aboutZ), Quaternionf::identity(), 1e-6f));
}

TEST(Quaternion, NormalizeSafeTurnsZeroLengthIntoIdentity)
{
    struct Case { Quaternionf in, out; };
    // The cases sit on both sides of the length threshold: 0.000009 counts as zero and gives
    // identity, while 0.00002 is still scaled up to length 1. A quaternion of (0, 0, 3, 4) has
    // length 5 and gives 0.6 and 0.8. A negative w keeps its sign, so (0, 0, 0, -2) becomes -1 and
    // is not turned into identity.
    const Case cases[] = {
        {Quaternionf(0, 0, 0, 0), Quaternionf::identity()},
        {Quaternionf(0, 0, 0, 0.000009f), Quaternionf::identity()},
        {Quaternionf(0, 0, 3, 4), Quaternionf(0, 0, 0.6f, 0.8f)},
        {Quaternionf(0, 0, 0, -2), Quaternionf(0, 0, 0, -1)},
        {Quaternionf(0.00002f, 0, 0, 0), Quaternionf(1, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(NormalizeSafe(c.in), c.out, 1e-6f));
}

TEST(Quaternion, RotationMatrixFollowsTheQuaternionWithoutNormalising)
{
    Matrix3x3f m;
    // With z = w = sin 45, 1 - 2 z^2 is 0 and 2 w z is 1, which is the quarter turn about z
    // written out in the expected rows.
    QuaternionToMatrix3x3(Quaternionf(0, 0, kH, kH), m);
    EXPECT_TRUE(Near(m, Matrix3FromRows({0, -1, 0, 1, 0, 0, 0, 0, 1}), 1e-6f));

    // Not normalised first: (0, 0, 1, 1) gives R(0,0) = 1 - 2 z^2 = -1 and R(1,0) = 2 w z = 2.
    QuaternionToMatrix3x3(Quaternionf(0, 0, 1, 1), m);
    // Exact comparison is possible because the inputs are 0 and 1, so each product and sum is a
    // small whole number that a float holds exactly.
    EXPECT_EQ(m.Get(0, 0), -1.0f);
    EXPECT_EQ(m.Get(1, 0), 2.0f);
    EXPECT_EQ(m.Get(0, 1), -2.0f);

    // Filling with 7 first exposes any element that the conversion does not write. The translation
    // and the elements at 3 and 15 must change from 7 to 0, 0 and 1.
    Matrix4x4f m4 = FilledMatrix(7.0f);
    Quaternionf q = Normalize(Quaternionf(0.3f, -0.5f, 0.1f, 0.8f));
    QuaternionToMatrix4x4(q, m4);
    QuaternionToMatrix3x3(q, m);
    // The tolerance is zero because the 3x3 part must hold the same values from both functions,
    // not merely close ones.
    EXPECT_TRUE(Near(Matrix4x4ToMatrix3x3(m4), m, 0.0f));
    EXPECT_EQ(m4.GetPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(m4[3], 0.0f);
    EXPECT_EQ(m4[15], 1.0f);
    // The vector rotation agrees with the matrix.
    const Vector3f v(1.5f, -2.0f, 0.25f);
    EXPECT_TRUE(Near(RotateVectorByQuat(q, v), m.MultiplyVector3(v), 1e-6f));
}

TEST(Quaternion, Matrix3x3ToQuaternionCoversEveryBranch)
{
    // For a unit quaternion the trace is 4 w^2 - 1. The identity has trace 3 and the quarter turn
    // 1, while each half turn has w = 0 and trace -1, where w cannot serve as the divisor and the
    // largest diagonal element selects the component to start from.
    struct Case { const char* name; Matrix3x3f m; Quaternionf q; };
    const Case cases[] = {
        {"identity (positive trace)", Matrix3x3f::identity(), Quaternionf::identity()},
        {"quarter turn about z", Matrix3FromRows({0, -1, 0, 1, 0, 0, 0, 0, 1}), Quaternionf(0, 0, kH, kH)},
        {"half turn about x (largest diagonal x)", Matrix3FromRows({1, 0, 0, 0, -1, 0, 0, 0, -1}), Quaternionf(1, 0, 0, 0)},
        {"half turn about y", Matrix3FromRows({-1, 0, 0, 0, 1, 0, 0, 0, -1}), Quaternionf(0, 1, 0, 0)},
        {"half turn about z", Matrix3FromRows({-1, 0, 0, 0, -1, 0, 0, 0, 1}), Quaternionf(0, 0, 1, 0)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Matrix3x3ToQuaternion(c.m), c.q, 1e-6f)) << c.name;

    // Round trip through the matrix for rotations of each branch.
    const Quaternionf rotations[] = {Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)), Normalize(Quaternionf(0.9f, 0.1f, -0.2f, 0.1f)),
                                     Normalize(Quaternionf(-0.1f, 0.8f, 0.3f, -0.2f)), Normalize(Quaternionf(0.2f, -0.3f, 0.9f, 0.05f))};
    // The first rotation has a large w and so a positive trace. The other three have a small w,
    // with x, y and z in turn as the largest component, so each path is also taken with no
    // component equal to zero.
    for (const Quaternionf& q : rotations)
    {
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        Quaternionf back = Matrix3x3ToQuaternion(m);
        // The matrix is the same for q and -q, so the sign cannot be recovered and only the
        // rotation is compared.
        EXPECT_TRUE(SameRotation(back, q, 1e-6f));
        EXPECT_NEAR(Magnitude(back), 1.0f, 1e-6f);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    // y by 90 takes z to x.
    EXPECT_TRUE(Near(RotateVectorByQuat(EulerToQuaternion(Vector3f(0, kHalfPI, 0)), kZ), kX, 1e-6f));
    // x first, then y: y -> z -> x (y first would leave y, then x takes it to z).
    EXPECT_TRUE(Near(RotateVectorByQuat(EulerToQuaternion(Degrees(90, 90, 0)), kY), kX, 1e-6f));
    // z first, then x: x -> y -> z (x first would leave x, then z takes it to y).
    EXPECT_TRUE(Near(RotateVectorByQuat(EulerToQuaternion(Degrees(90, 0, 90)), kX), kZ, 1e-6f));

    const Vector3f euler = Degrees(10, 20, 30);
    // The right operand acts first, so this product turns about z, then x, then y. Changing the
    // order of the factors would describe a different Euler convention.
    Quaternionf composed = AxisAngleToQuaternion(kY, euler.y) * AxisAngleToQuaternion(kX, euler.x) * AxisAngleToQuaternion(kZ, euler.z);
    EXPECT_TRUE(Near(EulerToQuaternion(euler), composed, 1e-6f));
}

TEST(Quaternion, ToEulerRoundTripsAndWrapsIntoZeroToTwoPi)
{
    struct Case { const char* name; Vector3f in, out; };
    // Results are brought into the range from 0 to 2 pi, so -30 degrees returns as 330, or 5.7596.
    // The wrap starts slightly below zero: -0.00005 is returned as it is, which keeps rounding
    // noise around zero from jumping to almost 2 pi. A y of 200 degrees must survive as well, so y
    // needs the full circle.
    const Case cases[] = {
        {"identity", Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
        {"y quarter turn", Vector3f(0, kHalfPI, 0), Vector3f(0, kHalfPI, 0)},
        {"all positive", Degrees(10, 20, 30), Degrees(10, 20, 30)},
        {"-30 about x wraps to 5.7596", Degrees(-30, 0, 0), Vector3f(5.7595865f, 0, 0)},
        {"-10 about x wraps to 6.1087", Degrees(-10, 0, 0), Vector3f(6.1086524f, 0, 0)},
        {"all negative", Degrees(-10, -20, -30), Degrees(350, 340, 330)},
        {"beyond a half turn about y", Degrees(0, 200, 0), Degrees(0, 200, 0)},
        {"a tiny negative angle stays negative", Vector3f(0, 0, -0.00005f), Vector3f(0, 0, -0.00005f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3f euler;
        // True means that the angles are unique, that is, x is not at a quarter turn up or down.
        // The gimbal lock test below expects false.
        EXPECT_TRUE(QuaternionToEuler(EulerToQuaternion(c.in), euler));
        EXPECT_TRUE(Near(euler, c.out, 2e-5f));
    }
}

TEST(Quaternion, ToEulerInGimbalLockKeepsTheRotation)
{
    // The field x is the expected pitch after wrapping: -90 and 270 degrees are the same angle, so
    // both give 3 pi / 2.
    struct Case { Vector3f in; float x; };
    const Case cases[] = {
        {Degrees(90, 0, 0), 1.5707964f}, {Degrees(90, 40, 25), 1.5707964f}, {Degrees(-90, 40, 25), 4.712389f}, {Degrees(270, -70, 10), 4.712389f}};
    for (const Case& c : cases)
    {
        Quaternionf q = EulerToQuaternion(c.in);
        Vector3f euler;
        // False still comes with usable angles; it reports that y and z could not be told apart.
        EXPECT_FALSE(QuaternionToEuler(q, euler));
        EXPECT_NEAR(euler.x, c.x, 1e-6f);
        // At x = 90 degrees the y and z turns share one axis, so z is set to 0 and y carries both.
        // For (90, 40, 25) that leaves y = 40 - 25 = 15 degrees; at -90 the turns add up instead,
        // giving 65.
        EXPECT_EQ(euler.z, 0.0f);
        EXPECT_GE(euler.y, -0.0001f);
        EXPECT_LT(euler.y, kTwoPI);
        // The angles describe the same rotation.
        EXPECT_TRUE(SameRotation(EulerToQuaternion(euler), q, 1e-3f)) << euler.x << ' ' << euler.y;
    }
}

TEST(Quaternion, SlerpTable)
{
    const Quaternionf identity = Quaternionf::identity();
    const Quaternionf quarterZ = AxisAngleDegrees(kZ, 90.0f);
    const Quaternionf q = Normalize(Quaternionf(0.3f, -0.5f, 0.1f, 0.8f));
    struct Case { const char* name; Quaternionf a, b; float t; Quaternionf expected; };
    // The result stays on the side of a: when the dot product is negative, b is negated first.
    // That is why q and -q give q even at t = 1, where b itself would be -q. With t outside 0 to 1
    // the turn continues at the same rate, so t = 2 doubles 90 degrees to 180. In the 10 degree
    // case t is 0.5, where a normalised lerp and a true slerp agree by symmetry.
    const Case cases[] = {
        {"t = 0 gives a", identity, quarterZ, 0.0f, identity},
        {"t = 1 gives b", identity, quarterZ, 1.0f, quarterZ},
        {"halfway turns half the angle", identity, quarterZ, 0.5f, AxisAngleDegrees(kZ, 45.0f)},
        {"t is not clamped", identity, quarterZ, 2.0f, AxisAngleDegrees(kZ, 180.0f)},
        {"negative t extrapolates backwards", identity, quarterZ, -1.0f, AxisAngleDegrees(kZ, -90.0f)},
        {"shorter arc: -b is the same rotation", identity, -quarterZ, 0.5f, AxisAngleDegrees(kZ, 45.0f)},
        {"q and -q give q at t = 0", q, -q, 0.0f, q},
        {"q and -q give q at t = 0.3", q, -q, 0.3f, q},
        {"q and -q give q at t = 1", q, -q, 1.0f, q},
        {"q and -q give q at t = 2", q, -q, 2.0f, q},
        {"close rotations use the normalised lerp", identity, AxisAngleDegrees(kZ, 10.0f), 0.5f, AxisAngleDegrees(kZ, 5.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Quaternionf r = QuaternionSlerp(c.a, c.b, c.t);
        EXPECT_TRUE(Near(r, c.expected, 2e-5f));
        // Checked separately so that the extrapolated cases must come out at unit length too.
        EXPECT_NEAR(Magnitude(r), 1.0f, 1e-5f);
    }
}

TEST(Quaternion, LerpIsNormalisedAlongTheShorterArc)
{
    // The dot product with the identity is about -0.707, so the second operand has to be negated
    // first. Blending without that would give (0, 0, -0.707, 0.293) before normalising, a turn of
    // -135 degrees instead of 45.
    Quaternionf r = QuaternionLerp(Quaternionf::identity(), -AxisAngleDegrees(kZ, 90.0f), 0.5f);
    EXPECT_TRUE(Near(r, AxisAngleDegrees(kZ, 45.0f), 1e-6f));
    EXPECT_NEAR(Magnitude(r), 1.0f, 1e-6f);
}

TEST(Quaternion, LookRotationToQuaternion)
{
    // The nines make it visible if a call returned true without writing its result.
    Quaternionf q(9, 9, 9, 9);
    EXPECT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f(0, 1, 0), &q));
    // Turning z onto x is a quarter turn about y, so y and w are both sin 45.
    EXPECT_TRUE(SameRotation(q, Quaternionf(0, kH, 0, kH), 1e-6f));
    EXPECT_TRUE(Near(RotateVectorByQuat(q, kZ), kX, 1e-6f));

    // The view vector has length 3, yet only its direction counts, and z forward with y up is the
    // identity.
    EXPECT_TRUE(LookRotationToQuaternion(Vector3f(0, 0, 3), Vector3f(0, 1, 0), &q));
    EXPECT_TRUE(Near(q, Quaternionf::identity(), 1e-6f));

    // Failure leaves the result untouched.
    const Quaternionf untouched(9, 9, 9, 9);
    // A zero view has no direction, and a view along the up vector leaves no sideways axis to
    // build the rotation from.
    for (const Vector3f& view : {Vector3f(0, 0, 0), Vector3f(0, 1, 0)})
    {
        q = untouched;
        EXPECT_FALSE(LookRotationToQuaternion(view, Vector3f(0, 1, 0), &q));
        EXPECT_EQ(q, untouched);
    }
}

TEST(Quaternion, FromToRotationTable)
{
    struct Case { const char* name; Vector3f from, to; Quaternionf expected; };
    // Vectors that are too short for a direction yield identity. Opposite vectors can be joined by
    // a half turn about any perpendicular axis, so the table fixes which one is chosen: x for z,
    // and y for x.
    const Case cases[] = {
        {"zero from", Vector3f(0, 0, 0), Vector3f(1, 0, 0), Quaternionf::identity()},
        {"short to", Vector3f(1, 0, 0), Vector3f(0, 0.000009f, 0), Quaternionf::identity()},
        {"same direction", Vector3f(0, 2, 0), Vector3f(0, 5, 0), Quaternionf::identity()},
        {"quarter turn about z, lengths ignored", Vector3f(2, 0, 0), Vector3f(0, 3, 0), Quaternionf(0, 0, kH, kH)},
        {"opposite z: half turn about x", Vector3f(0, 0, 1), Vector3f(0, 0, -1), Quaternionf(1, 0, 0, 0)},
        {"opposite x: half turn about y", Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Quaternionf(0, 1, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Quaternionf q = QuaternionFromToRotation(c.from, c.to);
        EXPECT_TRUE(SameRotation(q, c.expected, 1e-6f));
    }
    Vector3f from(1, 2, 3), to(-3, 0.5f, 2);
    // The vectors differ in length and the function only rotates, so both sides are normalised
    // before they are compared.
    EXPECT_TRUE(Near(RotateVectorByQuat(QuaternionFromToRotation(from, to), Normalize(from)), Normalize(to), 1e-6f));
}

TEST(Quaternion, ToAxisAngleOfUnitQuaternions)
{
    Vector3f axis;
    // Starts at -1 so that the 0 expected for the identity must have been written by the call.
    float angle = -1.0f;
    QuaternionToAxisAngle(Quaternionf::identity(), &axis, &angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis.x, 1.0f) << "below 1e-6 the x axis";
    QuaternionToAxisAngle(AxisAngleToQuaternion(kY, 1.0f), &axis, &angle);
    EXPECT_NEAR(angle, 1.0f, 1e-6f);
    EXPECT_TRUE(Near(axis, kY, 1e-6f));
    // This is the same rotation as the identity, but the angle is 2 acos(w), so w = -1 yields a
    // full turn rather than 0.
    QuaternionToAxisAngle(Quaternionf(0, 0, 0, -1), &axis, &angle);
    EXPECT_NEAR(angle, 2.0f * kPI, 1e-6f);
    EXPECT_FALSE(std::isfinite(axis.x)) << "a division by sqrt(0)";
}

// Looking straight up, x is 3 pi / 2 (0x4096CBE4) exactly: -pi / 2 wrapped once.
TEST(Quaternion, ToEulerLookingUpIsThreeHalvesPi)
{
    Vector3f euler;
    // An x of -pi / 2 is in gimbal lock, so the return value is false and only the angle matters
    // here.
    QuaternionToEuler(EulerToQuaternion(Vector3f(-kHalfPI, 0.5f, 0)), euler);
    EXPECT_EQ(euler.x, 4.71238899f);
    QuaternionToEuler(AxisAngleToQuaternion(kX, Deg2Rad(-10.0f)), euler);
    EXPECT_NEAR(euler.x, 6.10865259f, 1e-6f);
}
