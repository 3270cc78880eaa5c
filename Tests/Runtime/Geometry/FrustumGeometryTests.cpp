#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
const Vector3f kCube[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};

::testing::AssertionResult Near(const Vector3f& a, const Vector3f& b, float tolerance = 1e-4f)
{
    if (SqrMagnitude(a - b) <= tolerance * tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y << ", " << b.z
                                         << ")";
}
} // namespace

TEST(FrustumGeometry, CornersAndSlices)
{
    Vector3f corners[8];
    GetFrustumCorners(Matrix4x4f::identity(), corners);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], kCube[i]) << "corner " << i;

    // A 90-degree square frustum from 1 to 10: the near corners at z = -1, the far ones at z = -10.
    Matrix4x4f projection, inverse;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    ASSERT_TRUE(Matrix4x4f::Invert(projection, inverse));
    GetFrustumCorners(inverse, corners);
    EXPECT_TRUE(Near(corners[0], Vector3f(-1, -1, -1)));
    EXPECT_TRUE(Near(corners[2], Vector3f(1, 1, -1)));
    EXPECT_TRUE(Near(corners[6], Vector3f(10, 10, -10), 1e-3f));

    // A matrix giving w = 0 puts every corner at the origin.
    Matrix4x4f flat = Matrix4x4f::identity();
    flat.m_Data[15] = 0.0f;
    GetFrustumCorners(flat, corners);
    for (const Vector3f& c : corners)
        EXPECT_EQ(c, Vector3f(0, 0, 0));

    Vector3f slice[8];
    GetFrustumSlice(kCube, 0.25f, 0.5f, slice);
    EXPECT_EQ(slice[0], Vector3f(-1, -1, -0.5f));
    EXPECT_EQ(slice[6], Vector3f(1, 1, 0));
}

TEST(FrustumGeometry, SliceBoundingSpheres)
{
    Vector3f center;
    float radius = 0;
    // A cube: neither diagonal sphere holds the other two corners; the sphere through the four is
    // the cube's circumscribed sphere.
    FrustumSliceBoundingSphere(kCube, center, radius);
    EXPECT_TRUE(Near(center, Vector3f(0, 0, 0)));
    EXPECT_NEAR(radius, std::sqrt(3.0f), 1e-5f);

    // A far side much wider than the near side: the sphere on the far diagonal 5-7 holds 0 and 3.
    const Vector3f wide[8] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-10, -10, 1}, {10, -10, 1}, {10, 10, 1}, {-10, 10, 1}};
    FrustumSliceBoundingSphere(wide, center, radius);
    EXPECT_EQ(center, Vector3f(0, 0, 1));
    EXPECT_EQ(radius, std::sqrt(200.0f));

    // Corners 0, 3, 5, 7 on one line: no sphere runs through them, so the sphere around all eight.
    const Vector3f line[8] = {{0, 0, 0}, {1.5f, 0, 0}, {1.5f, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {2, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}};
    FrustumSliceBoundingSphere(line, center, radius);
    EXPECT_EQ(center, Vector3f(1.5f, 0, 0));
    EXPECT_EQ(radius, 1.5f);

    const Vector3f coplanar[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    center = Vector3f(7, 7, 7);
    EXPECT_FALSE(SphereThroughFourPoints(coplanar, center, radius));
    EXPECT_EQ(center, Vector3f(7, 7, 7));
    const Vector3f tetrahedron[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
    ASSERT_TRUE(SphereThroughFourPoints(tetrahedron, center, radius));
    EXPECT_TRUE(Near(center, Vector3f(0, 0, 0)));
    EXPECT_NEAR(radius, 1.0f, 1e-6f);
}

TEST(FrustumGeometry, PolygonClipping)
{
    const Vector3f square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const Plane leftOfOne(Vector3f(-1, 0, 0), 1); // x <= 1
    Vector3f out[8], cap[4];
    int count = 0, capCount = 0;
    ASSERT_TRUE(ClipPolygonByPlane(square, 4, leftOfOne, out, 8, count, cap, 4, capCount));
    const Vector3f expected[4] = {{1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    ASSERT_EQ(count, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], expected[i]) << "vertex " << i;
    ASSERT_EQ(capCount, 2);
    EXPECT_EQ(cap[0], Vector3f(1, 0, 0));
    EXPECT_EQ(cap[1], Vector3f(1, 2, 0));

    capCount = 0;
    EXPECT_FALSE(ClipPolygonByPlane(square, 4, Plane(Vector3f(-1, 0, 0), -5), out, 8, count, cap, 4, capCount)) << "all outside";
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(ClipPolygonByPlane(square, 2, leftOfOne, out, 8, count, cap, 4, capCount)) << "not a polygon";
    // Short output buffers cut the polygon short rather than overrun.
    capCount = 0;
    EXPECT_TRUE(ClipPolygonByPlane(square, 4, leftOfOne, out, 2, count, cap, 1, capCount));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(capCount, 1);
}

TEST(FrustumGeometry, ClippedProjectedBoundsClampXAndY)
{
    const std::uint8_t counts[2] = {3, 3};
    const Vector3f points[6] = {{-3, 0, 5}, {0.5f, 0.25f, -7}, {0, 0.5f, 0}, {0, 0, 0}, {0.5f, 4, 0}, {-9, 9, 100}};
    // The plane keeps z <= 10: the last vertex is cut off by it.
    MinMaxAABB box;
    CalcClippedProjectedBounds(counts, 2, points, Plane(Vector3f(0, 0, -1), 10), Matrix4x4f::identity(), box);
    EXPECT_EQ(box.m_Min, Vector3f(-1, 0, -7));
    EXPECT_EQ(box.m_Max, Vector3f(0.5f, 1, 10));
}

TEST(FrustumGeometry, ShadowCasterVolume)
{
    dynamic_array<Vector3f> points;
    // A box holding the whole frustum: the six faces pass unclipped (each of the six planes starts
    // a face at its second vertex, so each comes out turned by two), every vertex followed by where
    // the ray up towards the light leaves the box.
    const MinMaxAABB big(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    CalcShadowCasterVolumePoints(kCube, Vector3f(0, -1, 0), big, points);
    ASSERT_EQ(points.size(), 48u);
    const int faces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    for (int f = 0; f < 6; ++f)
    {
        for (int v = 0; v < 4; ++v)
        {
            const Vector3f& corner = kCube[faces[f][(v + 6) % 4]];
            EXPECT_EQ(points[(f * 4 + v) * 2], corner) << "face " << f << " vertex " << v;
            EXPECT_EQ(points[(f * 4 + v) * 2 + 1], Vector3f(corner.x, 10, corner.z)) << "face " << f << " vertex " << v;
        }
    }

    // A box holding the lower half: every point lies within it, and the cut at y = 0 is among them.
    const MinMaxAABB lower(Vector3f(-10, -10, -10), Vector3f(10, 0, 10));
    CalcShadowCasterVolumePoints(kCube, Vector3f(0.3f, -1, 0.2f), lower, points);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.size() % 2, 0u);
    int onCut = 0;
    for (const Vector3f& p : points)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(p[axis], lower.m_Min[axis] - 1e-4f);
            EXPECT_LE(p[axis], lower.m_Max[axis] + 1e-4f);
        }
        onCut += std::fabs(p.y) < 1e-5f ? 1 : 0;
    }
    EXPECT_GT(onCut, 4);

    // A box away from the frustum: nothing.
    CalcShadowCasterVolumePoints(kCube, Vector3f(0, -1, 0), MinMaxAABB(Vector3f(5, 5, 5), Vector3f(6, 6, 6)), points);
    EXPECT_TRUE(points.empty());
}
