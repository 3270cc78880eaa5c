// The geometric primitives of the navigation mesh.
#include "Runtime/NavMesh/NavMeshGeometry.h"

#include <gtest/gtest.h>

namespace
{
// The unit square of the mesh's winding (clockwise seen from above).
const Vector3f kSquare[4] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
} // namespace

TEST(NavMeshGeometry, ClosestPointOnTriangleRegions)
{
    const Vector3f a(0, 0, 0), b(2, 0, 0), c(0, 0, 2);
    const struct
    {
        Vector3f p, expected;
    } cases[] = {
        {{-1, 0, -1}, {0, 0, 0}},   // vertex a
        {{3, 0, -1}, {2, 0, 0}},    // vertex b
        {{-1, 0, 3}, {0, 0, 2}},    // vertex c
        {{1, 0, -1}, {1, 0, 0}},    // edge ab
        {{-1, 0, 1}, {0, 0, 1}},    // edge ac
        {{2, 0, 2}, {1, 0, 1}},     // edge bc
        {{0.5f, 3, 0.5f}, {0.5f, 0, 0.5f}}, // inside, above
    };
    for (const auto& c2 : cases)
    {
        Vector3f closest;
        ClosestPointOnTriangle(closest, c2.p, a, b, c);
        EXPECT_NEAR(closest.x, c2.expected.x, 1e-6f);
        EXPECT_NEAR(closest.y, c2.expected.y, 1e-6f);
        EXPECT_NEAR(closest.z, c2.expected.z, 1e-6f);
    }
}

TEST(NavMeshGeometry, SegmentClipping)
{
    float tmin, tmax;
    int enter, leave;
    // Wholly inside.
    EXPECT_TRUE(IntersectSegmentWithPolygon2D({0.2f, 0, 0.2f}, {0.8f, 0, 0.8f}, kSquare, 4, tmin, tmax, enter, leave));
    EXPECT_EQ(tmin, 0.0f);
    EXPECT_EQ(tmax, 1.0f);
    EXPECT_EQ(enter, -1);
    EXPECT_EQ(leave, -1);
    // In through the -x edge (edge 0), out through the +x edge (edge 2).
    EXPECT_TRUE(IntersectSegmentWithPolygon2D({-1, 0, 0.5f}, {2, 0, 0.5f}, kSquare, 4, tmin, tmax, enter, leave));
    EXPECT_NEAR(tmin, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(tmax, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(leave, 2);
    // Beside it, parallel to an edge.
    EXPECT_FALSE(IntersectSegmentWithPolygon2D({-1, 0, 2}, {2, 0, 2}, kSquare, 4, tmin, tmax, enter, leave));
}

TEST(NavMeshGeometry, PointSegmentDistance)
{
    float t = -1.0f;
    EXPECT_EQ(DistancePointSegmentSquared2D({3, 5, 4}, {0, 0, 0}, {0, 0, 0}, t), 25.0f);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(DistancePointSegmentSquared2D({1, 0, 1}, {0, 0, 0}, {2, 0, 0}, t), 1.0f);
    EXPECT_EQ(t, 0.5f);
    EXPECT_EQ(DistancePointSegmentSquared2D({5, 0, 0}, {0, 0, 0}, {2, 0, 0}, t), 9.0f);
    EXPECT_EQ(t, 1.0f);
}

TEST(NavMeshGeometry, HeightOnTriangleWithinItsSlack)
{
    const Vector3f a(0, 1, 0), b(0, 2, 1), c(1, 3, 0);
    float h = -1.0f;
    EXPECT_TRUE(HeightOnTriangle({0.25f, 0, 0.25f}, a, b, c, h));
    EXPECT_NEAR(h, 1.0f + 0.25f * 2.0f + 0.25f * 1.0f, 1e-5f);
    // Just outside edge ab (x = 0) within the slack, and beyond it.
    EXPECT_TRUE(HeightOnTriangle({-0.00005f, 0, 0.5f}, a, b, c, h));
    h = -1.0f;
    EXPECT_FALSE(HeightOnTriangle({-0.001f, 0, 0.5f}, a, b, c, h));
    EXPECT_EQ(h, -1.0f);
}

TEST(NavMeshGeometry, InsideTestsAndEdgeDistances)
{
    EXPECT_TRUE(PointInConvexPolygon2D({0.5f, 0, 0.5f}, kSquare, 4));
    EXPECT_TRUE(PointInConvexPolygon2D({1.0f, 0, 0.5f}, kSquare, 4)); // on an edge
    EXPECT_FALSE(PointInConvexPolygon2D({1.1f, 0, 0.5f}, kSquare, 4));
    float d[4], t[4];
    EXPECT_TRUE(DistancePointToPolygonEdges({0.25f, 0, 0.5f}, kSquare, 4, d, t));
    EXPECT_NEAR(d[0], 0.0625f, 1e-6f); // edge 0: x = 0
    EXPECT_NEAR(t[0], 0.5f, 1e-6f);
    EXPECT_FALSE(DistancePointToPolygonEdges({2.0f, 0, 0.5f}, kSquare, 4, d, t));
    EXPECT_NEAR(d[2], 1.0f, 1e-6f);
}

TEST(NavMeshGeometry, PolygonsSharingOnlyAnEdgeDoNotOverlap)
{
    const Vector3f right[4] = {{1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}};
    const Vector3f across[4] = {{0.9f, 0, 0}, {0.9f, 0, 1}, {2, 0, 1}, {2, 0, 0}};
    EXPECT_FALSE(PolygonsOverlap2D(kSquare, 4, right, 4));
    EXPECT_TRUE(PolygonsOverlap2D(kSquare, 4, across, 4));
    float lo, hi;
    ProjectPolygonOnAxis({1, 0, 2}, kSquare, 4, lo, hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 3.0f);
}
