// The geometric primitives of the navigation mesh.
#include "Runtime/NavMesh/NavMeshGeometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace
{
// The unit square of the mesh's winding (clockwise seen from above).
const Vector3f kSquare[4] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
} // namespace

TEST(NavMeshGeometry, ClosestPointOnTriangleRegions)
{
    // The triangle lies flat at y = 0 with its right angle at a, so each expected point can be
    // found by hand. For example (2, 0, 2) lies beyond bc, the line x + z = 2, and drops onto its
    // middle, (1, 0, 1).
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
    // A segment that crosses no edge keeps its full range 0 to 1, and -1 says that no edge was
    // entered or left.
    EXPECT_EQ(tmin, 0.0f);
    EXPECT_EQ(tmax, 1.0f);
    EXPECT_EQ(enter, -1);
    EXPECT_EQ(leave, -1);
    // In through the -x edge (edge 0), out through the +x edge (edge 2).
    EXPECT_TRUE(IntersectSegmentWithPolygon2D({-1, 0, 0.5f}, {2, 0, 0.5f}, kSquare, 4, tmin, tmax, enter, leave));
    // The segment runs 3 units in x, from -1 to 2. It meets x = 0 after 1 unit and x = 1 after 2,
    // hence 1/3 and 2/3.
    EXPECT_NEAR(tmin, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(tmax, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(leave, 2);
    // Beside it, parallel to an edge.
    EXPECT_FALSE(IntersectSegmentWithPolygon2D({-1, 0, 2}, {2, 0, 2}, kSquare, 4, tmin, tmax, enter, leave));
}

TEST(NavMeshGeometry, PointSegmentDistance)
{
    // Starts outside the range 0 to 1, so that a call that leaves t unwritten shows.
    float t = -1.0f;
    // A segment of no length gives t = 0 and the distance to its point. The height of 5 does not
    // count: 3 * 3 + 4 * 4 = 25.
    EXPECT_EQ(DistancePointSegmentSquared2D({3, 5, 4}, {0, 0, 0}, {0, 0, 0}, t), 25.0f);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(DistancePointSegmentSquared2D({1, 0, 1}, {0, 0, 0}, {2, 0, 0}, t), 1.0f);
    EXPECT_EQ(t, 0.5f);
    // Unclamped, t would be 5 / 2 = 2.5. Held at 1, the nearest point is the end (2, 0, 0), and
    // the squared distance is 3 * 3 = 9.
    EXPECT_EQ(DistancePointSegmentSquared2D({5, 0, 0}, {0, 0, 0}, {2, 0, 0}, t), 9.0f);
    EXPECT_EQ(t, 1.0f);
}

// The segment distance and the triangle height decide the clear cases without their divisions;
// every answer must be the one the quotients give, to the bit, on both sides of each clamp and of
// each edge's slack.
TEST(NavMeshGeometry, ShortcutsGiveTheQuotientsAnswersBitForBit)
{
    // Comparing the patterns tells 0.0 from -0.0, which the float comparison takes as equal.
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    const struct
    {
        // A segment along an axis, a slanted one with differing heights, one about 0.0001 long and
        // one of no length.
        Vector3f p, q;
    } segments[] = {{{0, 0, 0}, {2, 0, 0}}, {{0.3f, 1, 0.7f}, {-1.1f, 2, 2.9f}}, {{5, 0, 5}, {5.0001f, 0, 5}}, {{1, 0, 1}, {1, 0, 1}}};
    for (const auto& s : segments)
        for (int i = -40; i <= 80; ++i)
            for (int j = -20; j <= 20; ++j)
            {
                // i / 40 runs from -1 to 2, so the points start one length before p and end one
                // length past q, crossing both clamps. j moves them off the line by up to 1 in x
                // and 0.6 in z.
                const Vector3f point(s.p.x + (s.q.x - s.p.x) * float(i) / 40.0f + float(j) * 0.05f, 0, s.p.z + (s.q.z - s.p.z) * float(i) / 40.0f - float(j) * 0.03f);
                const float pqx = s.q.x - s.p.x, pqz = s.q.z - s.p.z;
                float dx = point.x - s.p.x, dz = point.z - s.p.z, expectedT = 0.0f;
                const float d = pqx * pqx + pqz * pqz;
                // The segment of no length skips the division by zero: t stays 0 and dx, dz remain
                // the offset from p.
                if (d > 0.0f)
                {
                    expectedT = (pqx * dx + pqz * dz) / d;
                    expectedT = expectedT < 0.0f ? 0.0f : (expectedT > 1.0f ? 1.0f : expectedT);
                    // The grouping of these terms matters, since another order of the same sum can
                    // round differently and break the comparison of bits.
                    dx = s.p.x + expectedT * pqx - point.x;
                    dz = s.p.z + expectedT * pqz - point.z;
                }
                float t = -1.0f;
                ASSERT_EQ(bits(DistancePointSegmentSquared2D(point, s.p, s.q, t)), bits(dx * dx + dz * dz)) << i << " " << j;
                ASSERT_EQ(t, expectedT) << i << " " << j;
            }

    const struct
    {
        Vector3f a, b, c;
    } triangles[] = {{{0, 1, 0}, {0, 2, 1}, {1, 3, 0}}, {{2, 0.5f, 2}, {2.5f, -1, 3.7f}, {4.1f, 2, 1.9f}}, {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}};
    // Must equal the slack HeightOnTriangle applies, or the expected hits near the edges come out
    // wrong.
    const float slack = 0.0001f;
    // Offsets from each edge through both bounds: the slack and twice it, where the shortcut starts.
    const float offsets[] = {0, slack * 0.5f, slack, slack * 1.01f, slack * 1.99f, slack * 2, slack * 2.01f, slack * 3, 0.01f, 0.5f};
    for (const auto& tri : triangles)
    {
        const Vector3f corners[3] = {tri.a, tri.b, tri.c};
        for (int edge = 0; edge < 3; ++edge)
            for (int along = 0; along <= 20; ++along)
                for (float offset : offsets)
                    for (float sign : {-1.0f, 1.0f})
                    {
                        const Vector3f& from = corners[edge];
                        const Vector3f& to = corners[(edge + 1) % 3];
                        const float ex = to.x - from.x, ez = to.z - from.z, length = std::sqrt(ex * ex + ez * ez);
                        const float f = float(along) / 20.0f;
                        // Walks along the edge in steps of a twentieth, then steps sideways by
                        // offset along the edge's normal. For the edge from (0, 0) to (0, 1) in
                        // x/z, ez / length is 1, so sign +1 moves the point to x = +offset and -1
                        // to x = -offset.
                        const Vector3f point(from.x + ex * f + sign * offset * ez / length, 0, from.z + ez * f - sign * offset * ex / length);
                        const Vector3f &a = tri.a, &b = tri.b, &c = tri.c;
                        const float eex = b.x - a.x, eez = b.z - a.z, fx = c.x - a.x, fz = c.z - a.z, wx = point.x - a.x, wz = point.z - a.z;
                        const float ee = eex * eex + eez * eez, ef = eex * fx + eez * fz, ff = fx * fx + fz * fz;
                        const float ew = eex * wx + eez * wz, fw = fx * wx + fz * wz;
                        const float denominator = ee * ff - ef * ef;
                        // Solves point - a = u * (c - a) + v * (b - a) in x/z. Note that u belongs
                        // to c and v to b, which the height below relies on. The denominator is
                        // not zero because none of the triangles is degenerate seen from above.
                        const float u = (ee * fw - ef * ew) / denominator, v = (ff * ew - ef * fw) / denominator;
                        // The slack applies to the weights, not to distances, so the width it
                        // allows beyond an edge grows with the triangle.
                        const bool expectedHit = u >= -slack && v >= -slack && u + v <= 1.0f + slack;
                        // A value none of the triangles' heights comes near: a miss must leave it
                        // in place, which the second assertion checks.
                        float h = -7.0f;
                        ASSERT_EQ(HeightOnTriangle(point, a, b, c, h), expectedHit) << edge << " " << along << " " << offset * sign;
                        ASSERT_EQ(bits(h), bits(expectedHit ? a.y + u * (c.y - a.y) + v * (b.y - a.y) : -7.0f));
                    }
    }
}

TEST(NavMeshGeometry, HeightOnTriangleWithinItsSlack)
{
    // The height rises by 2 per unit of x and by 1 per unit of z from 1 at a, so (0.25, 0.25)
    // gives 1 + 0.5 + 0.25 = 1.75.
    const Vector3f a(0, 1, 0), b(0, 2, 1), c(1, 3, 0);
    float h = -1.0f;
    EXPECT_TRUE(HeightOnTriangle({0.25f, 0, 0.25f}, a, b, c, h));
    EXPECT_NEAR(h, 1.0f + 0.25f * 2.0f + 0.25f * 1.0f, 1e-5f);
    // Just outside edge ab (x = 0) within the slack, and beyond it.
    EXPECT_TRUE(HeightOnTriangle({-0.00005f, 0, 0.5f}, a, b, c, h));
    // Reset because the hit above wrote its height. At x = -0.001 the weight of c is -0.001, past
    // the slack of 0.0001, and h must stay as it was.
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
    // The distances are squared: 0.25 * 0.25 = 0.0625. Edge i starts at vertex i, so edge 0 runs
    // from z = 0 to z = 1 and z = 0.5 gives t = 0.5.
    EXPECT_NEAR(d[0], 0.0625f, 1e-6f); // edge 0: x = 0
    EXPECT_NEAR(t[0], 0.5f, 1e-6f);
    EXPECT_FALSE(DistancePointToPolygonEdges({2.0f, 0, 0.5f}, kSquare, 4, d, t));
    // The distances are filled in for a point outside too: from x = 2 to edge 2 at x = 1.
    EXPECT_NEAR(d[2], 1.0f, 1e-6f);
}

TEST(NavMeshGeometry, PolygonsSharingOnlyAnEdgeDoNotOverlap)
{
    // Touches the square along x = 1 only, while the next polygon reaches 0.1 into it.
    const Vector3f right[4] = {{1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}};
    const Vector3f across[4] = {{0.9f, 0, 0}, {0.9f, 0, 1}, {2, 0, 1}, {2, 0, 0}};
    EXPECT_FALSE(PolygonsOverlap2D(kSquare, 4, right, 4));
    EXPECT_TRUE(PolygonsOverlap2D(kSquare, 4, across, 4));
    float lo, hi;
    // The axis is used without normalising: corner (1, 1) projects to 1 * 1 + 1 * 2 = 3, and
    // corner (0, 0) to 0.
    ProjectPolygonOnAxis({1, 0, 2}, kSquare, 4, lo, hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 3.0f);
}
