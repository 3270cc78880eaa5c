/*
 * Checks the 4x4 matrix: layout, products, composition from translation, rotation and scale,
 * inverses, projections, scale classification and batch transforms. Expected values are worked out
 * by hand with small numbers, or taken from a second route to the same result. Outputs are often
 * filled with a marker first, so an element left unwritten shows up. Later tests repeat calls with
 * the output aliasing an input, and compare bits where two routes must round alike.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "MathTestHelpers.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
// Components are x, y, z, w, with the sine and cosine of 45 degrees, half the turn. It takes x to
// y and y to -x.
const Quaternionf kQuarterTurnZ(0.0f, 0.0f, 0.70710677f, 0.70710677f);

// Counts 1 to 16 in storage order, so the columns are consecutive runs and row 0 reads 1, 5, 9,
// 13.
Matrix4x4f Sequential()
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m.m_Data[i] = float(i + 1);
    return m;
}

Matrix4x4f ScaleMatrix(const Vector3f& scale)
{
    Matrix4x4f m;
    m.SetScale(scale);
    return m;
}
}

TEST(Matrix4x4, StoresElementsColumnMajorWithTranslationInTwelveToFourteen)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(m.m_Data[12], 5.0f);
    EXPECT_EQ(m.m_Data[13], 6.0f);
    EXPECT_EQ(m.m_Data[14], 7.0f);
    // The index is row + 4 * column, here 1 + 4 * 3 = 13.
    EXPECT_EQ(&m.Get(1, 3), &m.m_Data[13]);  // row 1, column 3
    EXPECT_EQ(m.MultiplyPoint3(Vector3f(1.0f, 1.0f, 1.0f)), Vector3f(6.0f, 7.0f, 8.0f));
    // Same input as the point above, but a direction ignores the translation and comes back
    // unchanged.
    EXPECT_EQ(m.MultiplyVector3(Vector3f(1.0f, 1.0f, 1.0f)), Vector3f(1.0f, 1.0f, 1.0f));
}

TEST(Matrix4x4, MultiplyComputesColumnMajorProduct)
{
    Matrix4x4f b;
    const float bData[16] = {2, 0, 1, 0, 0, 1, 0, 3, 1, 0, 0, 1, 0, 2, 0, 1};
    for (int i = 0; i < 16; ++i)
        b.m_Data[i] = bData[i];

    Matrix4x4f out;
    Matrix4x4fMultiply(Sequential(), b, out);
    // Each output column mixes the left matrix's columns by one column of b. The first column of b
    // is (2, 0, 1, 0), giving 2 * (1, 2, 3, 4) + (9, 10, 11, 12) = (11, 14, 17, 20). Integers this
    // small are exact in float, so equality is fair.
    const float expected[16] = {11, 14, 17, 20, 44, 48, 52, 56, 14, 16, 18, 20, 23, 26, 29, 32};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out.m_Data[i], expected[i]) << "element " << i;

    // The product overwrites its own left operand here, so a routine that read elements it had
    // already replaced would differ from out.
    Matrix4x4f inPlace = Sequential();
    inPlace.MultiplyInPlace(b);
    EXPECT_TRUE(BitwiseEqual(inPlace, out));
    EXPECT_TRUE(BitwiseEqual(Sequential() * b, out));
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst)
{
    Matrix4x4f translate, scale;
    translate.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    scale.SetScale(Vector3f(2.0f, 3.0f, 4.0f));
    // T x S scales, then translates; S x T scales the translation too.
    EXPECT_EQ((translate * scale).GetPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ((scale * translate).GetPosition(), Vector3f(2.0f, 6.0f, 12.0f));

    Matrix4x4f m;
    // Scale multiplies on the right and therefore acts first: (1, 0, 0) becomes (2, 0, 0), then
    // moves to (3, 2, 3).
    m.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f)).Scale(Vector3f(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(m.MultiplyPoint3(Vector3f(1.0f, 0.0f, 0.0f)), Vector3f(3.0f, 2.0f, 3.0f));
    // SetScale discards the earlier translation; otherwise the origin would not land on (2, 0, 0),
    // which is the new offset (1, 0, 0) doubled.
    m.SetScale(Vector3f(2.0f, 2.0f, 2.0f)).Translate(Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.MultiplyPoint3(Vector3f(0.0f, 0.0f, 0.0f)), Vector3f(2.0f, 0.0f, 0.0f));
}

TEST(Matrix4x4, SetTRSIsTranslationTimesRotationTimesScale)
{
    // Three different scale factors make a wrong order of rotation and scale visible. The point
    // (1, 1, 1) scales to (2, 3, 4), turns to (-3, 2, 4) and moves to (-2, 4, 7).
    const Vector3f position(1.0f, 2.0f, 3.0f), scale(2.0f, 3.0f, 4.0f);
    Matrix4x4f trs;
    trs.SetTRS(position, kQuarterTurnZ, scale);

    // Hand-computed: scale (2, 3, 4), quarter turn about z (x -> y, y -> -x), then translate.
    EXPECT_TRUE(Near(trs.MultiplyPoint3(Vector3f(1.0f, 1.0f, 1.0f)), Vector3f(-2.0f, 4.0f, 7.0f), 1e-5f));
    // The axes are the matrix's columns with the scale left in, so they are not unit vectors: x
    // has length 2 and y has length 3.
    EXPECT_TRUE(Near(trs.GetAxisX(), Vector3f(0.0f, 2.0f, 0.0f), 1e-6f));
    EXPECT_TRUE(Near(trs.GetAxisY(), Vector3f(-3.0f, 0.0f, 0.0f), 1e-6f));
    EXPECT_EQ(trs.Get(3, 0), 0.0f);
    EXPECT_EQ(trs.Get(3, 3), 1.0f);

    Matrix4x4f t, r, s;
    t.SetTranslate(position);
    QuaternionToMatrix4x4(kQuarterTurnZ, r);
    s.SetScale(scale);
    // The direct construction is compared with the product of its three factors, within a
    // tolerance because the two may round differently.
    EXPECT_TRUE(Near(trs, t * r * s, 1e-6f));

    Matrix4x4f tr;
    tr.SetTR(position, kQuarterTurnZ);
    EXPECT_TRUE(Near(tr, t * r, 1e-6f));
}

TEST(Matrix4x4, SetTRInverseUndoesSetTR)
{
    Matrix4x4f tr, inverse;
    tr.SetTR(Vector3f(1.0f, 2.0f, 3.0f), kQuarterTurnZ);
    // Takes the same position and rotation as SetTR, not inverted ones; the inversion happens
    // inside.
    inverse.SetTRInverse(Vector3f(1.0f, 2.0f, 3.0f), kQuarterTurnZ);
    // Translation = conj(q) applied to -position: (-1, -2, -3) turned back a quarter about z.
    EXPECT_TRUE(Near(inverse.GetPosition(), Vector3f(-2.0f, 1.0f, -3.0f), 1e-6f));
    EXPECT_TRUE(Matrix4x4GetIsIdentity(inverse * tr, 1e-6f));
}

TEST(Matrix4x4, AxisSettersPlaceAxesInColumnsOrRows)
{
    const Vector3f x(1.0f, 2.0f, 3.0f), y(4.0f, 5.0f, 6.0f), z(7.0f, 8.0f, 9.0f), p(10.0f, 11.0f, 12.0f);
    // The 99s would survive in an element the setter forgot, including the last row, which must
    // end as 0, 0, 0, 1.
    Matrix4x4f m = FilledMatrix(99.0f);
    m.SetAxesAndPosition(p, x, y, z);
    EXPECT_TRUE(Near(m, MatrixFromRows({1, 4, 7, 10, 2, 5, 8, 11, 3, 6, 9, 12, 0, 0, 0, 1}), 0.0f));

    m = FilledMatrix(99.0f);
    m.SetRowsFromAxes(x, y, z);
    EXPECT_TRUE(Near(m, MatrixFromRows({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1}), 0.0f));

    Matrix3x3f three = Matrix3FromRows({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Different fills for the two targets: an element that neither routine wrote would hold 99 in
    // one and 98 in the other, and the bitwise comparison would fail.
    Matrix4x4f a = FilledMatrix(99.0f), b = FilledMatrix(98.0f);
    a.SetFromMatrix3x3(three);
    Matrix3x3ToMatrix4x4(three, b);
    EXPECT_TRUE(Near(a, MatrixFromRows({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1}), 0.0f));
    EXPECT_TRUE(BitwiseEqual(a, b));
    EXPECT_TRUE(Near(Matrix4x4ToMatrix3x3(a), three, 0.0f));
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns)
{
    Matrix4x4f m = Sequential();
    m.Transpose();
    // Sequential stores 1 to 4 down column 0, so after the transpose they read along row 0.
    EXPECT_TRUE(Near(m, MatrixFromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), 0.0f));
}

// One row of the inversion table. For a matrix with no inverse, expected is the zero matrix, and a
// tolerance of 0 asks for exact values.
struct InvertCase
{
    const char* name;
    Matrix4x4f source;
    bool succeeds;
    Matrix4x4f expected;
    float tolerance;
};

TEST(Matrix4x4, InvertTable)
{
    // Small but not zero, so inversion must still succeed. Its reciprocal 1e30 fits in a float,
    // and the tolerance of 1e24 is one millionth of it.
    const float e = 1e-30f;
    // The failing rows reach zero at different stages. A zero row or column is singular from the
    // start. With rows (1, 2, 0, 0) and (2, 4, 0, 0), subtracting twice the first clears the
    // second. In the last case row 3 is the sum of the other three, so its final entry only
    // becomes zero at the end: 3 - 1 - 1 - 1 = 0.
    const InvertCase cases[] = {
        {"identity", Matrix4x4f::identity(), true, Matrix4x4f::identity(), 0.0f},
        {"permutation gives its transpose exactly",
         MatrixFromRows({0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0}), true,
         MatrixFromRows({0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}), 0.0f},
        {"diagonal", MatrixFromRows({2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 16}), true,
         MatrixFromRows({0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 0.0625f}), 0.0f},
        {"general (det -136)", MatrixFromRows({2, 1, 0, 3, 1, 3, 2, 0, 0, 1, 4, 1, 5, 0, 1, 2}), true,
         MatrixFromRows({-1.0f / 8, 5.0f / 68, -13.0f / 136, 4.0f / 17, 1.0f / 8, 23.0f / 68, -19.0f / 136, -2.0f / 17,
                         -1.0f / 8, -3.0f / 68, 35.0f / 136, 1.0f / 17, 3.0f / 8, -11.0f / 68, 15.0f / 136, -2.0f / 17}),
         1e-6f},
        {"nearly singular inverts to large values", MatrixFromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, e}), true,
         MatrixFromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1e30f}), 1e24f},
        {"zero row", MatrixFromRows({1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 9, 1, 2, 3}), false, FilledMatrix(0.0f), 0.0f},
        {"zero column", MatrixFromRows({0, 2, 3, 4, 0, 1, 0, 0, 0, 6, 7, 8, 0, 1, 2, 3}), false, FilledMatrix(0.0f), 0.0f},
        {"dependent rows reach a zero second pivot", MatrixFromRows({1, 2, 0, 0, 2, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), false,
         FilledMatrix(0.0f), 0.0f},
        {"zero last pivot", MatrixFromRows({1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 3}), false, FilledMatrix(0.0f), 0.0f},
    };
    for (const InvertCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled with 7 so that a failing inversion has to write the zeros itself.
        Matrix4x4f result = FilledMatrix(7.0f);
        EXPECT_EQ(Matrix4x4f::Invert(c.source, result), c.succeeds);
        EXPECT_TRUE(Near(result, c.expected, c.tolerance));

        // In place gives the same bits.
        Matrix4x4f inPlace = c.source;
        // Source and destination are the same object, so the routine must not depend on source
        // elements after overwriting them. This holds for failures too, where the matrix ends up
        // as zeros.
        EXPECT_EQ(Matrix4x4f::Invert(inPlace, inPlace), c.succeeds);
        EXPECT_TRUE(BitwiseEqual(inPlace, result));
    }
}

TEST(Matrix4x4, InvertOfTRSTimesTRSIsIdentity)
{
    Matrix4x4f trs, inverse;
    trs.SetTRS(Vector3f(3.0f, -4.0f, 5.0f), Normalize(Quaternionf(0.1f, 0.7f, -0.2f, 0.6f)), Vector3f(2.0f, 2.0f, 2.0f));
    // ASSERT rather than EXPECT, because the products below mean nothing without an inverse. Both
    // orders are then checked, left and right.
    ASSERT_TRUE(Matrix4x4f::Invert(trs, inverse));
    EXPECT_TRUE(Matrix4x4GetIsIdentity(inverse * trs, 1e-5f));
    EXPECT_TRUE(Matrix4x4GetIsIdentity(trs * inverse, 1e-5f));
}

TEST(Matrix4x4, InvertAffine)
{
    Matrix4x4f trs, affine, general;
    trs.SetTRS(Vector3f(1.0f, 2.0f, 3.0f), kQuarterTurnZ, Vector3f(2.0f, 2.0f, 2.0f));
    ASSERT_TRUE(Matrix4x4f::InvertAffine(trs, affine));
    // -S^-1 R^-1 t: (1, 2, 3) turned back a quarter about z is (2, -1, 3), halved and negated.
    EXPECT_TRUE(Near(affine.GetPosition(), Vector3f(-1.0f, 0.5f, -1.5f), 1e-6f));
    // The last row must be exact rather than close, since it marks the result as affine.
    EXPECT_EQ(affine.Get(3, 0), 0.0f);
    EXPECT_EQ(affine.Get(3, 3), 1.0f);
    ASSERT_TRUE(Matrix4x4f::Invert(trs, general));
    EXPECT_TRUE(Near(affine, general, 1e-6f));

    // The threshold is on det^2 of the upper 3x3: 1e-30 fails, 1e-12 passes.
    struct ScaleCase { float scale; bool succeeds; float expectedDiagonal; };
    // A scale of 0.00001 has determinant 1e-15, whose square is 1e-30. A scale of 0.01 gives 1e-6
    // and 1e-12, and its inverse has 100 on the diagonal. Invert has no such limit at this size:
    // the table above makes it accept a determinant of 1e-30.
    const ScaleCase scales[] = {{0.00001f, false, 0.0f}, {0.01f, true, 100.0f}};
    for (const ScaleCase& c : scales)
    {
        SCOPED_TRACE(c.scale);
        Matrix4x4f scale, result = FilledMatrix(7.0f);
        scale.SetScale(Vector3f(c.scale, c.scale, c.scale));
        EXPECT_EQ(Matrix4x4f::InvertAffine(scale, result), c.succeeds);
        if (c.succeeds)
            EXPECT_NEAR(result.Get(0, 0), c.expectedDiagonal, 1e-3f);
        else
            EXPECT_TRUE(IsAllZero(result));
    }
}

TEST(Matrix4x4, MultiplyAffineMatricesMatchesGeneralProduct)
{
    Matrix4x4f a, b, c;
    a.SetTRS(Vector3f(1.0f, 2.0f, 3.0f), kQuarterTurnZ, Vector3f(2.0f, 3.0f, 4.0f));
    b.SetTRS(Vector3f(-5.0f, 0.5f, 2.0f), Normalize(Quaternionf(0.3f, -0.1f, 0.4f, 0.8f)), Vector3f(1.0f, 0.5f, 1.0f));
    MultiplyAffineMatrices(a, b, c);
    EXPECT_TRUE(Near(c, a * b, 1e-5f));
    // The general product is matched within a tolerance, but the last row must be exactly 0, 0, 0,
    // 1.
    EXPECT_EQ(c.Get(3, 0), 0.0f);
    EXPECT_EQ(c.Get(3, 1), 0.0f);
    EXPECT_EQ(c.Get(3, 2), 0.0f);
    EXPECT_EQ(c.Get(3, 3), 1.0f);

    // The output may be the left operand. The bits must equal those of the separate output, so
    // aliasing changes neither the values nor the rounding.
    Matrix4x4f aliased = a;
    MultiplyAffineMatrices(aliased, b, aliased);
    EXPECT_TRUE(BitwiseEqual(aliased, c));
}

TEST(Matrix4x4, DeterminantInDoublePrecision)
{
    // The same matrix as the general case of the inversion table, whose fractions have
    // denominators dividing 136.
    EXPECT_EQ(MatrixFromRows({2, 1, 0, 3, 1, 3, 2, 0, 0, 1, 4, 1, 5, 0, 1, 2}).GetDeterminant(), -136.0);
    EXPECT_EQ(MatrixFromRows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5}).GetDeterminant(), 120.0);
    // The identity with two rows swapped, so the sign must flip.
    EXPECT_EQ(MatrixFromRows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}).GetDeterminant(), -1.0);
    EXPECT_EQ(MatrixFromRows({1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 9, 1, 2, 3}).GetDeterminant(), 0.0);
}

TEST(Matrix4x4, Projections)
{
    // Filled with 7 so that the loop over the remaining elements proves SetPerspective writes
    // their zeros.
    Matrix4x4f m = FilledMatrix(7.0f);
    m.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    EXPECT_NEAR(m[0], 1.7320508f, 1e-6f);  // cot (30 degrees)
    EXPECT_NEAR(m[5], 1.7320508f, 1e-6f);
    // With near 0.3 and far 1000 this is -(far + near) / (far - near) = -1000.3 / 999.7, and
    // element 14 is -2 * far * near / (far - near) = -600 / 999.7.
    EXPECT_NEAR(m[10], -1.0006002f, 1e-6f);
    EXPECT_NEAR(m[14], -0.6001800f, 1e-6f);
    // Row 3, column 2: it makes the transformed w equal to -z, so the view looks along negative z.
    EXPECT_EQ(m[11], -1.0f);
    EXPECT_EQ(m[15], 0.0f);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13})
        EXPECT_EQ(m[i], 0.0f) << "element " << i;

    // An aspect of 2 halves element 0 only: cot 45 degrees is 1, so the pair is 0.5 and 1. Depth
    // gives -(3 + 1) / 2 = -2 and -2 * 3 * 1 / 2 = -3.
    m.SetPerspective(90.0f, 2.0f, 1.0f, 3.0f);
    EXPECT_NEAR(m[0], 0.5f, 1e-6f);
    EXPECT_NEAR(m[5], 1.0f, 1e-6f);
    EXPECT_EQ(m[10], -2.0f);
    EXPECT_EQ(m[14], -3.0f);

    m = FilledMatrix(7.0f);
    // Takes the cotangent itself instead of an angle, and uses it for both x and y. The depth
    // terms match the previous case.
    m.SetPerspectiveCotan(2.0f, 1.0f, 3.0f);
    EXPECT_TRUE(Near(m, MatrixFromRows({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -2, -3, 0, 0, -1, 0}), 0.0f));

    m.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f);
    EXPECT_TRUE(Near(m, MatrixFromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}), 0.0f));
    // An off-centre box: x spans 0 to 4, giving scale 2 / 4 = 0.5 and offset -(4 + 0) / 4 = -1.
    // Depth spans 1 to 11, giving -2 / 10 = -0.2 and -(11 + 1) / 10 = -1.2.
    m.SetOrtho(0.0f, 4.0f, 0.0f, 2.0f, 1.0f, 11.0f);
    EXPECT_TRUE(Near(m, MatrixFromRows({0.5f, 0, 0, -1, 0, 1, 0, -1, 0, 0, -0.2f, -1.2f, 0, 0, 0, 1}), 1e-7f));
}

TEST(Matrix4x4, IdentityAndApproximateEqualityAreStrict)
{
    struct Case { int index; float offset; bool identity; };
    // Index -1 leaves the identity alone. Element 1 starts at 0, so adding 1e-5 makes the
    // difference equal to the tolerance, and the expected false shows that the comparison is
    // strictly less than.
    const Case cases[] = {
        {-1, 0.0f, true}, {0, 5e-6f, true}, {0, 1e-5f, false}, {1, 5e-6f, true}, {1, 1e-5f, false}, {15, -2e-5f, false}};
    for (const Case& c : cases)
    {
        Matrix4x4f m = Matrix4x4f::identity();
        if (c.index >= 0)
            m.m_Data[c.index] += c.offset;
        EXPECT_EQ(Matrix4x4GetIsIdentity(m, 0.00001f), c.identity) << "element " << c.index << " offset " << c.offset;
        EXPECT_EQ(Matrix4x4f::ApproximatelyEqual(m, Matrix4x4f::identity(), 0.00001f), c.identity);
    }
}

TEST(Matrix4x4, ComputeMatrixScaleTypeTable)
{
    struct Case { const char* name; Matrix4x4f m; TransformType type; float uniformScale; };
    // Translation and rotation must not affect the classification, so this case carries both along
    // with its uniform scale of 3.
    Matrix4x4f rotatedScale3;
    rotatedScale3.SetTRS(Vector3f(4.0f, 5.0f, 6.0f), Normalize(Quaternionf(0.2f, 0.4f, 0.1f, 0.9f)), Vector3f(3.0f, 3.0f, 3.0f));
    // The reported scale comes out positive, 2 for a mirror by -2, and is 1 whenever the type is
    // not uniform.
    const Case cases[] = {
        {"identity", Matrix4x4f::identity(), kNoScaleTransform, 1.0f},
        {"uniform 2", ScaleMatrix(Vector3f(2.0f, 2.0f, 2.0f)), kUniformScaleTransform, 2.0f},
        {"within tolerance of 1", ScaleMatrix(Vector3f(1.0f, 1.0f, 1.000001f)), kNoScaleTransform, 1.0f},
        {"non-uniform", ScaleMatrix(Vector3f(1.0f, 2.0f, 3.0f)), kNonUniformScaleTransform, 1.0f},
        {"zero axis", ScaleMatrix(Vector3f(0.0f, 1.0f, 1.0f)), kNonUniformScaleTransform, 1.0f},
        {"mirrored uniform", ScaleMatrix(Vector3f(-2.0f, -2.0f, -2.0f)), kUniformScaleTransform, 2.0f},
        {"rotated uniform 3", rotatedScale3, kUniformScaleTransform, 3.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts at a value no case expects, so the function has to set it even when the scale is
        // not uniform.
        float uniformScale = -1.0f;
        EXPECT_EQ(ComputeMatrixScaleType(c.m, uniformScale, 0.00001f), c.type);
        EXPECT_NEAR(uniformScale, c.uniformScale, 1e-6f);
    }
}

TEST(Matrix4x4, BatchTransforms)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1.0f, 2.0f, 3.0f), kQuarterTurnZ, Vector3f(2.0f, 3.0f, 4.0f));
    const Vector3f in[3] = {Vector3f(1.0f, 1.0f, 1.0f), Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    const Vector3f points[3] = {Vector3f(-2.0f, 4.0f, 7.0f), Vector3f(1.0f, 4.0f, 3.0f), Vector3f(1.0f, 2.0f, 3.0f)};
    // The same inputs without the translation: (1, 1, 1) scales to (2, 3, 4) and turns to (-3, 2,
    // 4), while the zero vector stays zero.
    const Vector3f directions[3] = {Vector3f(-3.0f, 2.0f, 4.0f), Vector3f(0.0f, 2.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};

    Vector3f out[3];
    TransformPoints4x4(m, in, out, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(out[i], points[i], 1e-5f)) << i;
    TransformDirections3x3(m, in, out, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(out[i], directions[i], 1e-5f)) << i;

    // Interleaved vertices: position then one more float, transformed in place.
    struct Vertex { Vector3f position; float tag; };
    Vertex vertices[3];
    for (int i = 0; i < 3; ++i)
        vertices[i] = Vertex{in[i], float(i)};
    // Strides are in bytes. Reading and writing the same array must leave the tag between
    // positions untouched, which the loop below checks.
    TransformPointsStrided4x4(m, vertices, sizeof(Vertex), vertices, sizeof(Vertex), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Near(vertices[i].position, points[i], 1e-5f)) << i;
        EXPECT_EQ(vertices[i].tag, float(i));
    }
    // The in-place call replaced the positions, so the inputs are restored before the direction
    // test.
    for (int i = 0; i < 3; ++i)
        vertices[i].position = in[i];
    // Input and output strides differ here: interleaved vertices in, tightly packed vectors out.
    TransformDirectionsStrided3x3(m, vertices, sizeof(Vertex), out, sizeof(Vector3f), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(out[i], directions[i], 1e-5f)) << i;
}

namespace
{
// Matrices of awkward values (not exactly representable sums) from a fixed seed.
Matrix4x4f Awkward(unsigned seed)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
    {
        // Unsigned arithmetic wraps by definition, so a given seed yields the same matrix on each
        // run.
        seed = seed * 1664525u + 1013904223u;
        // The shift drops the low bits, which vary least in a generator of this kind, and leaves a
        // 24-bit value that fits in an int. The remainder gives -10000 to 10000, so elements lie
        // within about 10.03 of zero.
        m.m_Data[i] = float(int(seed >> 8) % 20001 - 10000) / 997.0f;
    }
    return m;
}
}

// Inputs whose sums must be rounded make a different order of operations show up in the last bits,
// which a tolerance would hide. The array routines are held to their scalar versions and to the
// operators.
TEST(Matrix4x4, ArrayPrimitivesMatchTheirScalarTwinsBitForBit)
{
    const Matrix4x4f base = Awkward(1);
    Matrix4x4f a[5], b[5], out[5], twin[5], pairs[5];
    for (int i = 0; i < 5; ++i)
    {
        a[i] = Awkward(10 + i);
        b[i] = Awkward(20 + i);
    }
    Matrix4x4f product, scalarProduct;
    Matrix4x4fMultiply(a[0], b[0], product);
    Matrix4x4fMultiplyScalar(a[0], b[0], scalarProduct);
    EXPECT_TRUE(BitwiseEqual(product, scalarProduct));

    MultiplyMatrixArrayWithBase4x4(base, a, b, out, 5);
    MultiplyMatrixArrayWithBase4x4Scalar(base, a, b, twin, 5);
    MultiplyMatrixArray4x4(a, b, pairs, 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(BitwiseEqual(out[i], twin[i])) << "element " << i;
        // The grouping matters: float products are not associative, so (base * a) * b could differ
        // in the last bits.
        EXPECT_TRUE(BitwiseEqual(out[i], base * (a[i] * b[i]))) << "element " << i;
        EXPECT_TRUE(BitwiseEqual(pairs[i], a[i] * b[i])) << "element " << i;
    }
}

TEST(Matrix4x4, PrimitiveCases)
{
    // Translation x uniform scale: scales by 2, then translates.
    Matrix4x4f translate, scale, out;
    translate.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    scale.SetScale(Vector3f(2.0f, 2.0f, 2.0f));
    Matrix4x4fMultiply(translate, scale, out);
    EXPECT_EQ(out.MultiplyPoint3(Vector3f(1.0f, 1.0f, 1.0f)), Vector3f(3.0f, 4.0f, 5.0f));

    Matrix4x4f t, back;
    TransposeMatrix4x4(Sequential(), t);
    EXPECT_EQ(t.Get(0, 1), Sequential().Get(1, 0));
    TransposeMatrix4x4(t, back);
    EXPECT_TRUE(BitwiseEqual(back, Sequential()));
    // Transposing in place must not read an element after its mirror has been overwritten; the
    // result has to be t again.
    TransposeMatrix4x4(back, back);
    EXPECT_TRUE(BitwiseEqual(back, t));

    const Matrix4x4f identity = Matrix4x4f::identity();
    Matrix4x4f one;
    // An array of one element, with the same matrix serving as base and as both inputs.
    MultiplyMatrixArrayWithBase4x4(identity, &identity, &identity, &one, 1);
    EXPECT_TRUE(BitwiseEqual(one, identity));
}
