/*
 * Checks the 3x3 matrix from storage layout up to rotations built from axes, direction pairs and
 * view vectors, and the way back to Euler angles. Layout and multiplication order come first,
 * because the later tests read their expected matrices through them. Rotations are mostly judged
 * by what they do to a vector. Functions that can fail are checked for both their return value and
 * what they leave in the output.
 */
#include <gtest/gtest.h>

#include <limits>

#include "MathTestHelpers.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
Matrix3x3f Filled3(float value)
{
    Matrix3x3f m;
    for (float& e : m.m_Data)
        e = value;
    return m;
}

// Takes degrees and converts them, since SetAxisAngle works in radians. The axes passed in these
// tests have unit length.
Matrix3x3f AxisAngle(const Vector3f& axis, float degrees)
{
    Matrix3x3f m;
    m.SetAxisAngle(axis, Deg2Rad(degrees));
    return m;
}
}

TEST(Matrix3x3, StoresColumnMajorAndSetsRowsFromVectors)
{
    Matrix3x3f m;
    m.SetFromVectors(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(4.0f, 5.0f, 6.0f), Vector3f(7.0f, 8.0f, 9.0f));
    // The three vectors become rows, but storage runs down the columns, so the first three floats
    // are the x components 1, 4, 7.
    const float expected[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], expected[i]) << i;
    // Multiplying by the x axis picks out column 0, which confirms the layout independently of the
    // index operator.
    EXPECT_EQ(m.MultiplyVector3(Vector3f(1.0f, 0.0f, 0.0f)), Vector3f(1.0f, 4.0f, 7.0f));

    // The matrix still holds 1 to 9 here, so the zeros off the diagonal show that SetScale
    // overwrites the whole matrix.
    m.SetScale(Vector3f(2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(Near(m, Matrix3FromRows({2, 0, 0, 0, 3, 0, 0, 0, 4}), 0.0f));
}

TEST(Matrix3x3, SetAxisAngleTurnsCounterClockwiseAboutTheAxis)
{
    // One over the square root of three, which gives (third, third, third) unit length. A 120
    // degree turn about that diagonal cycles the axes: x goes to y, and y goes to z.
    const float third = 0.57735026f;
    struct Case { Vector3f axis; float degrees; Vector3f in; Vector3f out; };
    const Case cases[] = {
        {Vector3f(0, 0, 1), 90.0f, Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(1, 0, 0), 90.0f, Vector3f(0, 1, 0), Vector3f(0, 0, 1)},
        {Vector3f(0, 1, 0), 90.0f, Vector3f(0, 0, 1), Vector3f(1, 0, 0)},
        {Vector3f(third, third, third), 120.0f, Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(third, third, third), 120.0f, Vector3f(0, 1, 0), Vector3f(0, 0, 1)},
        {Vector3f(0, 0, 1), 0.0f, Vector3f(1, 2, 3), Vector3f(1, 2, 3)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(AxisAngle(c.axis, c.degrees).MultiplyVector3(c.in), c.out, 1e-6f)) << c.degrees;
}

TEST(Matrix3x3, MultiplyInPlaceIsThisTimesOther)
{
    Matrix3x3f rotate = AxisAngle(Vector3f(0, 0, 1), 90.0f), scale;
    scale.SetScale(Vector3f(2.0f, 1.0f, 1.0f));
    Matrix3x3f m = rotate;
    m.MultiplyInPlace(scale);  // scale first, then rotate
    // Scaling first takes (1, 0, 0) to (2, 0, 0), and the turn then gives (0, 2, 0). In the
    // opposite order the vector would already lie along y, where the scale is 1, and the result
    // would be (0, 1, 0).
    EXPECT_TRUE(Near(m.MultiplyVector3(Vector3f(1, 0, 0)), Vector3f(0, 2, 0), 1e-6f));
    EXPECT_TRUE(Near(m, rotate * scale, 0.0f));
}

TEST(Matrix3x3, InvertAndInvertTranspose)
{
    // Powers of two have exact reciprocals in float, so the comparison can use tolerance 0.
    Matrix3x3f m = Matrix3FromRows({2, 0, 0, 0, 4, 0, 0, 0, 8});
    EXPECT_TRUE(m.Invert());
    EXPECT_TRUE(Near(m, Matrix3FromRows({0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0.125f}), 0.0f));

    // The inverse of this shear has -2 at row 0, column 1. Transposing moves it to row 1, column
    // 0, so a routine that skipped the transpose would be caught.
    Matrix3x3f shear = Matrix3FromRows({1, 2, 0, 0, 1, 0, 0, 0, 1});
    EXPECT_TRUE(Matrix3x3InvertTranspose(shear));
    EXPECT_TRUE(Near(shear, Matrix3FromRows({1, 0, 0, -2, 1, 0, 0, 0, 1}), 0.0f));

    // The second row is twice the first, so the determinant is zero. On failure the matrix is
    // overwritten with zeros, so a caller that needs the old value must keep a copy.
    Matrix3x3f singular = Matrix3FromRows({1, 2, 3, 2, 4, 6, 0, 0, 1});
    EXPECT_FALSE(singular.Invert());
    EXPECT_TRUE(Near(singular, Filled3(0.0f), 0.0f));
    singular = Matrix3FromRows({1, 2, 3, 0, 0, 0, 4, 5, 6});
    EXPECT_FALSE(Matrix3x3InvertTranspose(singular));
    EXPECT_TRUE(Near(singular, Filled3(0.0f), 0.0f));
}

// The inputs are unit vectors, for example 0.6^2 + 0.8^2 = 1. Opposite vectors need separate rows
// because their cross product is zero and so gives no axis to turn about.
TEST(Matrix3x3, FromToRotationTable)
{
    const float h = 0.70710677f;
    struct Case { const char* name; Vector3f from, to; };
    const Case cases[] = {
        {"same direction", Vector3f(0, 1, 0), Vector3f(0, 1, 0)},
        {"x to y", Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {"x to diagonal", Vector3f(1, 0, 0), Vector3f(h, h, 0)},
        {"oblique", Vector3f(0.6f, 0.0f, 0.8f), Vector3f(0.0f, -0.8f, 0.6f)},
        {"opposite z", Vector3f(0, 0, 1), Vector3f(0, 0, -1)},
        {"opposite x", Vector3f(1, 0, 0), Vector3f(-1, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Matrix3x3f r = FromToRotationMatrix3x3(c.from, c.to);
        EXPECT_TRUE(Near(r.MultiplyVector3(c.from), c.to, 1e-6f));
        // A determinant of +1 rules out a reflection, which could also carry from onto to and pass
        // the orthonormality check.
        EXPECT_NEAR(r.GetDeterminant(), 1.0f, 1e-5f);
        // Orthonormal: R^T R = I.
        Matrix3x3f rt = r;
        // Transpose works in place, so it is applied to a copy and r stays available for the
        // product.
        rt.Transpose();
        EXPECT_TRUE(Near(rt * r, Matrix3x3f::identity(), 1e-6f));
    }

    // For equal directions the result must be the identity exactly, hence the zero tolerance.
    EXPECT_TRUE(Near(FromToRotationMatrix3x3(Vector3f(0, 1, 0), Vector3f(0, 1, 0)), Matrix3x3f::identity(), 0.0f));
    // Half turns about the reference axis perpendicular to from: x for from along z; y when from
    // lies along x.
    EXPECT_TRUE(Near(FromToRotationMatrix3x3(Vector3f(0, 0, 1), Vector3f(0, 0, -1)), Matrix3FromRows({1, 0, 0, 0, -1, 0, 0, 0, -1}), 0.0f));
    EXPECT_TRUE(Near(FromToRotationMatrix3x3(Vector3f(1, 0, 0), Vector3f(-1, 0, 0)), Matrix3FromRows({-1, 0, 0, 0, 1, 0, 0, 0, -1}), 0.0f));
    // The general case turns about from x to: (1, 0, 0) -> (0, 1, 0) keeps z.
    EXPECT_TRUE(Near(FromToRotationMatrix3x3(Vector3f(1, 0, 0), Vector3f(0, 1, 0)).MultiplyVector3(Vector3f(0, 0, 1)), Vector3f(0, 0, 1), 1e-6f));
}

TEST(Matrix3x3, LookRotationTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A fill value that is neither zero nor part of an identity, so a failure that writes the
    // identity can be told from one that writes nothing.
    const Matrix3x3f untouched = Filled3(7.0f);
    struct Case { const char* name; Vector3f view, up; bool succeeds; Matrix3x3f expected; };
    // The columns of the result are right, up and forward. For view (1, 0, 0) and up (0, 1, 0),
    // column 2 is the view and column 0 is up x view = (0, 0, -1). An up hint of (0, 1, 1) loses
    // its part along the view and becomes (0, 1, 0). Zero or parallel inputs return false with the
    // identity written, while a NaN or infinite up returns false and writes nothing.
    const Case cases[] = {
        {"forward", Vector3f(0, 0, 1), Vector3f(0, 1, 0), true, Matrix3x3f::identity()},
        {"lengths do not matter", Vector3f(0, 0, 5), Vector3f(0, 3, 0), true, Matrix3x3f::identity()},
        {"right: a quarter turn about y", Vector3f(1, 0, 0), Vector3f(0, 1, 0), true, Matrix3FromRows({0, 0, 1, 0, 1, 0, -1, 0, 0})},
        {"up hint is orthogonalised", Vector3f(0, 0, 1), Vector3f(0, 1, 1), true, Matrix3x3f::identity()},
        {"zero view", Vector3f(0, 0, 0), Vector3f(0, 1, 0), false, Matrix3x3f::identity()},
        {"up parallel to view", Vector3f(0, 1, 0), Vector3f(0, 2, 0), false, Matrix3x3f::identity()},
        {"zero up", Vector3f(0, 0, 1), Vector3f(0, 0, 0), false, Matrix3x3f::identity()},
        {"NaN up leaves the matrix untouched", Vector3f(0, 0, 1), Vector3f(nan, 1, 0), false, untouched},
        {"infinite up leaves the matrix untouched", Vector3f(0, 0, 1), Vector3f(inf, 0, 0), false, untouched},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so nothing written by the previous case can satisfy
        // the next.
        Matrix3x3f m = untouched;
        EXPECT_EQ(Matrix3x3LookRotation(c.view, c.up, m), c.succeeds);
        EXPECT_TRUE(Near(m, c.expected, 1e-6f));
    }
}

TEST(Matrix3x3, ToEulerGimbalLockSetsZToZeroAndReportsIt)
{
    // Looking straight down (R(1,2) = -1) and straight up (R(1,2) = 1): only one of y and z is
    // recoverable; z is put to 0 and x is pi/2 or 3 pi/2 (-pi/2 wrapped).
    Matrix3x3f down = AxisAngle(Vector3f(1, 0, 0), 90.0f);
    Vector3f euler;
    // False does not mean that no angles were produced: euler is still filled in, with the choice
    // described above.
    EXPECT_FALSE(Matrix3x3ToEuler(down, euler));
    EXPECT_TRUE(Near(euler, Vector3f(1.5707964f, 0.0f, 0.0f), 1e-6f));

    Matrix3x3f up = AxisAngle(Vector3f(1, 0, 0), -90.0f);
    EXPECT_FALSE(Matrix3x3ToEuler(up, euler));
    // A turn of -pi/2 about x is reported as 3 pi/2 = 4.712389.
    EXPECT_EQ(euler.x, 4.712389f);
    EXPECT_EQ(euler.z, 0.0f);

    // Just inside the limit the full solution is used.
    Matrix3x3f nearly = AxisAngle(Vector3f(1, 0, 0), 87.0f);  // R(1,2) = -sin 87 = -0.9986
    EXPECT_TRUE(Matrix3x3ToEuler(nearly, euler));
    EXPECT_NEAR(euler.x, Deg2Rad(87.0f), 1e-5f);
}
