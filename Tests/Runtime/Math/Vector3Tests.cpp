/*
 * Tables of inputs and hand-computed outputs for the vector functions, followed by the rectangle
 * intersection. Much of the weight is on degenerate input such as zero, parallel and opposite
 * vectors, where a plain formula would divide by zero and a fixed fallback is expected. Several
 * functions lean on the same choice of perpendicular, so the results in the AnyOrthogonal table
 * reappear in the orthonormalising, rotating and slerp tables. Functions that work in place are
 * given copies, which keeps the table rows constant.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "MathTestHelpers.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

namespace
{
const float kH = 0.70710677f;
const float kHalfPi = 1.5707964f;

// The conversion factors are compared by their exact representation, where a float tolerance would
// hide a difference in the last place.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}
}

TEST(Vector3, NormalizeSafeUsesTheZeroLengthThreshold)
{
    struct Case { Vector3f in, out; };
    // A length must exceed 0.00001 to be normalised. Anything shorter, or exactly at it, yields
    // the zero vector instead of a quotient of tiny numbers.
    const Case cases[] = {
        {Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
        {Vector3f(0.00001f, 0, 0), Vector3f(0, 0, 0)},  // not above the threshold
        {Vector3f(0, 0.00002f, 0), Vector3f(0, 1, 0)},
        {Vector3f(3, 0, 4), Vector3f(0.6f, 0, 0.8f)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(NormalizeSafe(c.in), c.out, 1e-6f));
    // With a second argument, that vector is returned for input that is too short, in place of
    // zero.
    EXPECT_EQ(NormalizeSafe(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), Vector3f(0, 0, 1));
    EXPECT_EQ(NormalizeSafe(Vector2f(0, 0)), Vector2f(0, 0));
    EXPECT_TRUE(CompareApproximately(NormalizeSafe(Vector2f(0, -0.5f)), Vector2f(0, -1)));
}

TEST(Vector3, DegreeConversionsUseTheStoredFactors)
{
    // One unit in the last place away from the nearest float to the exact ratios; Euler angles
    // in degrees depend on these exact bits.
    EXPECT_EQ(Bits(kDeg2Rad), 0x3C8EFA36u);
    EXPECT_EQ(Bits(kRad2Deg), 0x42652EE0u);
    EXPECT_EQ(Deg2Rad(90.0f), 90.0f * 0.017453294f);
    EXPECT_NEAR(Rad2Deg(Deg2Rad(330.0f)), 330.0f, 1e-4f);
}

TEST(Vector3, CrossIsRightHandedOnTheComponents)
{
    EXPECT_EQ(Cross(Vector3f(1, 0, 0), Vector3f(0, 1, 0)), Vector3f(0, 0, 1));
    EXPECT_EQ(Cross(Vector3f(0, 1, 0), Vector3f(1, 0, 0)), Vector3f(0, 0, -1));
    // Worked out: 2 x 6 - 3 x 5 = -3, 3 x 4 - 1 x 6 = 6 and 1 x 5 - 2 x 4 = -3.
    EXPECT_EQ(Cross(Vector3f(1, 2, 3), Vector3f(4, 5, 6)), Vector3f(-3, 6, -3));
}

TEST(Vector3, AnyOrthogonalTable)
{
    const float third = 0.57735026f;
    struct Case { Vector3f in, out; };
    // When |z| is above 1/sqrt 2 the result is (0, -z, y) scaled to length 1, otherwise (-y, x,
    // 0). The switch keeps the divisor away from zero: the second form would vanish for the z axis
    // and the first for the x axis. For (0, 0.6, 0.8) the first form gives (0, -0.8, 0.6).
    const Case cases[] = {
        {Vector3f(0, 0, 1), Vector3f(0, -1, 0)},
        {Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(0, 1, 0), Vector3f(-1, 0, 0)},
        {Vector3f(third, third, third), Vector3f(-kH, kH, 0)},  // |z| below 1/sqrt 2
        {Vector3f(0, 0.6f, 0.8f), Vector3f(0, -0.8f, 0.6f)},
    };
    for (const Case& c : cases)
    {
        Vector3f o = AnyOrthogonal(c.in);
        EXPECT_TRUE(Near(o, c.out, 1e-4f));
        // These two hold for every row whichever form was taken: perpendicular to the input and of
        // unit length.
        EXPECT_NEAR(Dot(o, c.in), 0.0f, 1e-6f);
        EXPECT_NEAR(Magnitude(o), 1.0f, 1e-6f);
    }
}

TEST(Vector3, OrthoNormalizeTable)
{
    struct Case { const char* name; Vector3f u, v, uOut, vOut; };
    // u is normalised first, and v then loses its part along u. A zero u is replaced by the x
    // axis, and a v with nothing left by the perpendicular that AnyOrthogonal gives for u. In the
    // oblique row v = (0, 1, 0) minus (0.5, 0.5, 0) leaves (-0.5, 0.5, 0), which scales to (-kH,
    // kH, 0).
    const Case cases[] = {
        {"zero u becomes x", Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {"v parallel to u", Vector3f(2, 0, 0), Vector3f(-4, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {"zero v", Vector3f(0, 0, 3), Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0)},
        {"v loses its part along u", Vector3f(0, 0, 3), Vector3f(1, 0, 5), Vector3f(0, 0, 1), Vector3f(1, 0, 0)},
        {"oblique", Vector3f(1, 1, 0), Vector3f(0, 1, 0), Vector3f(kH, kH, 0), Vector3f(-kH, kH, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both vectors are overwritten by the call, hence the local copies.
        Vector3f u = c.u, v = c.v;
        OrthoNormalize(&u, &v);
        EXPECT_TRUE(Near(u, c.uOut, 1e-6f));
        EXPECT_TRUE(Near(v, c.vOut, 1e-6f));
    }
}

TEST(Vector3, OrthoNormalize3Table)
{
    struct Case { const char* name; Vector3f u, v, w, uOut, vOut, wOut; };
    // w is reduced against u and v and keeps its own side, so a left-handed set stays left-handed.
    // Only when nothing remains of w is it replaced by u x v. In the general row (1, 1, 7) loses
    // its x and y parts and becomes (0, 0, 1).
    const Case cases[] = {
        {"general", Vector3f(3, 0, 0), Vector3f(1, 2, 0), Vector3f(1, 1, 7), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)},
        {"w in the plane of u and v becomes u x v", Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(2, 3, 0), Vector3f(1, 0, 0),
         Vector3f(0, 1, 0), Vector3f(0, 0, 1)},
        {"everything degenerate", Vector3f(0, 0, 0), Vector3f(5, 0, 0), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0),
         Vector3f(0, 0, 1)},
        {"left-handed input keeps the sign of w", Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, -2), Vector3f(1, 0, 0),
         Vector3f(0, 1, 0), Vector3f(0, 0, -1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3f u = c.u, v = c.v, w = c.w;
        OrthoNormalize3(&u, &v, &w);
        EXPECT_TRUE(Near(u, c.uOut, 1e-6f));
        EXPECT_TRUE(Near(v, c.vOut, 1e-6f));
        EXPECT_TRUE(Near(w, c.wOut, 1e-6f));
    }
}

TEST(Vector3, MoveTowardsTable)
{
    struct Case { Vector3f current, target; float delta; Vector3f out; };
    // A target within reach is returned itself, which also covers a distance of zero without
    // dividing by it. In the last row the distance is 5 and the step 2.5, so the result is the
    // midpoint. A negative step moves away from the target without limit.
    const Case cases[] = {
        {Vector3f(0, 0, 0), Vector3f(10, 0, 0), 3.0f, Vector3f(3, 0, 0)},
        {Vector3f(0, 0, 0), Vector3f(10, 0, 0), 20.0f, Vector3f(10, 0, 0)},
        {Vector3f(0, 0, 0), Vector3f(10, 0, 0), 10.0f, Vector3f(10, 0, 0)},
        {Vector3f(0, 0, 0), Vector3f(10, 0, 0), -3.0f, Vector3f(-3, 0, 0)},  // moves away
        {Vector3f(1, 1, 1), Vector3f(1, 1, 1), 0.0f, Vector3f(1, 1, 1)},
        {Vector3f(1, 2, 3), Vector3f(4, 6, 3), 2.5f, Vector3f(2.5f, 4, 3)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(MoveTowards(c.current, c.target, c.delta), c.out, 1e-6f)) << c.delta;
}

TEST(Vector3, RotateTowardsTable)
{
    struct Case { const char* name; Vector3f current, target; float maxAngle, maxMagnitude; Vector3f out; };
    // Direction and length are limited separately. In the first row the direction turns 45 of 90
    // degrees and the length grows from 1 to 1.5, giving 1.5 x kH on both axes. Parallel or zero
    // vectors have no turning plane, so they move in a straight line by the magnitude limit.
    // Opposite vectors turn about the AnyOrthogonal axis, which is y for x, so 0.1 radians gives
    // (cos 0.1, 0, -sin 0.1).
    const Case cases[] = {
        {"angle and length both limited", Vector3f(1, 0, 0), Vector3f(0, 2, 0), kHalfPi / 2, 0.5f, Vector3f(1.5f * kH, 1.5f * kH, 0)},
        {"angle not limited when the target is nearer", Vector3f(1, 0, 0), Vector3f(0, 1, 0), 10.0f, 0.0f, Vector3f(0, 1, 0)},
        {"length shrinks by at most the delta", Vector3f(3, 0, 0), Vector3f(0, 1, 0), 4.0f, 0.5f, Vector3f(0, 2.5f, 0)},
        {"length never overshoots", Vector3f(1, 0, 0), Vector3f(0, 2, 0), 4.0f, 5.0f, Vector3f(0, 2, 0)},
        {"opposite turns the full angle about the perpendicular", Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.1f, 0.0f,
         Vector3f(0.99500417f, 0, -0.09983342f)},
        {"same direction moves in a line", Vector3f(1, 0, 0), Vector3f(5, 0, 0), 1.0f, 2.0f, Vector3f(3, 0, 0)},
        {"zero current moves in a line", Vector3f(0, 0, 0), Vector3f(0, 0, 4), 1.0f, 1.0f, Vector3f(0, 0, 1)},
        {"negative angle turns away", Vector3f(1, 0, 0), Vector3f(0, 1, 0), -kHalfPi / 2, 0.0f, Vector3f(kH, -kH, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(RotateTowards(c.current, c.target, c.maxAngle, c.maxMagnitude), c.out, 1e-5f));
    }
}

TEST(Vector3, SlerpTable)
{
    struct Case { const char* name; Vector3f a, b; float t; Vector3f out; };
    // The length is interpolated linearly while the direction turns evenly: halfway between
    // lengths 1 and 2 is 1.5, at 45 degrees. Zero or parallel input leaves no usable plane and is
    // blended linearly. For opposite input the quarter turn about y takes x to -z.
    const Case cases[] = {
        {"length and direction interpolate", Vector3f(1, 0, 0), Vector3f(0, 0, 2), 0.5f, Vector3f(1.5f * kH, 0, 1.5f * kH)},
        {"in the xy plane", Vector3f(1, 0, 0), Vector3f(0, 2, 0), 0.5f, Vector3f(1.5f * kH, 1.5f * kH, 0)},
        {"t = 1 gives b", Vector3f(1, 0, 0), Vector3f(0, 2, 0), 1.0f, Vector3f(0, 2, 0)},
        {"t not clamped", Vector3f(1, 0, 0), Vector3f(0, 1, 0), 2.0f, Vector3f(-1, 0, 0)},
        {"zero a falls back to lerp", Vector3f(0, 0, 0), Vector3f(4, 0, 0), 0.25f, Vector3f(1, 0, 0)},
        {"parallel falls back to lerp", Vector3f(1, 0, 0), Vector3f(3, 0, 0), 0.5f, Vector3f(2, 0, 0)},
        {"opposite turns about the perpendicular", Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f, Vector3f(0, 0, -1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(Slerp(c.a, c.b, c.t), c.out, 1e-5f));
    }
}

TEST(Vector3, NormalizeRobustTable)
{
    struct Case { const char* name; Vector3f in, out; float invScale, largest, invLength; };
    // Dividing by the largest absolute component first keeps the squares in range; 1e20 squared
    // would overflow a float. For (3, 4, 0) the largest is 4, the scaled vector (0.75, 1, 0) has
    // length 1.25, invScale is 1 / 1.25 = 0.8 and invLength is 0.8 / 4 = 0.2. Zero input gives the
    // y axis, with largest set to 1 and both inverses to 0.
    const Case cases[] = {
        {"huge components do not overflow", Vector3f(1e20f, 1e20f, 0), Vector3f(kH, kH, 0), kH, 1e20f, kH / 1e20f},
        {"zero", Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.0f, 1.0f, 0.0f},
        {"sub-threshold components are zero", Vector3f(1e-6f, -5e-6f, 9e-6f), Vector3f(0, 1, 0), 0.0f, 1.0f, 0.0f},
        {"negative largest keeps its sign", Vector3f(0, -5, 0), Vector3f(0, -1, 0), 1.0f, 5.0f, 0.2f},
        {"y largest", Vector3f(3, 4, 0), Vector3f(0.6f, 0.8f, 0), 0.8f, 4.0f, 0.2f},
        {"tiny components beside a large one vanish", Vector3f(1e-6f, 1e-6f, 2), Vector3f(0, 0, 1), 1.0f, 2.0f, 0.5f},
        {"tie chooses x", Vector3f(-2, 2, 2), Vector3f(-0.57735026f, 0.57735026f, 0.57735026f), 0.57735026f, 2.0f, 0.28867513f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The -1 values cannot be valid results, so an output left unwritten fails the comparison.
        float invScale = -1.0f, largest = -1.0f, invLength = -1.0f;
        EXPECT_TRUE(Near(NormalizeRobust(c.in, invScale, largest), c.out, 1e-6f));
        EXPECT_NEAR(invScale, c.invScale, 1e-6f);
        EXPECT_EQ(largest, c.largest);
        EXPECT_TRUE(Near(NormalizeRobustInvLength(c.in, invLength), c.out, 1e-6f));
        // The tolerance is relative because the expected values go down to about 7e-21, where a
        // fixed 1e-6 would accept anything. For zero input it demands exactly 0.
        EXPECT_NEAR(invLength, c.invLength, c.invLength * 1e-6f);
    }
}

TEST(Rect, IntersectRectfTable)
{
    struct Case { const char* name; Rectf a, b, out; };
    // The result runs from the larger minimum to the smaller maximum, with negative sizes raised
    // to 0. For the disjoint pair x starts at 5 and would end at 1, so the width becomes 0 and the
    // position stays at 5. Touching edges keep the shared height of 2 with no width.
    const Case cases[] = {
        {"overlapping", Rectf(0, 0, 10, 10), Rectf(5, 2, 10, 3), Rectf(5, 2, 5, 3)},
        {"contained", Rectf(0, 0, 10, 10), Rectf(2, 3, 4, 5), Rectf(2, 3, 4, 5)},
        {"disjoint leaves zero size", Rectf(0, 0, 1, 1), Rectf(5, 5, 1, 1), Rectf(5, 5, 0, 0)},
        {"touching edges", Rectf(0, 0, 2, 2), Rectf(2, 0, 2, 2), Rectf(2, 0, 0, 2)},
    };
    for (const Case& c : cases)
    {
        // The first argument is both input and output, so the row's rectangle is copied.
        Rectf r = c.a;
        IntersectRectf(r, c.b);
        EXPECT_EQ(r, c.out) << c.name;
    }
    Rectf r(1, 2, 3, 4);
    ClearRectf(r);
    EXPECT_EQ(r, Rectf(0, 0, 0, 0));
}
