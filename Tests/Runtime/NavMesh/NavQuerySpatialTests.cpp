// The nearest polygon, the ray walks, sliding, the polygons around a point, walls.
#include "NavMeshTestSupport.h"

#include <gtest/gtest.h>

using namespace NavMeshTest;

namespace
{
// A 4 x 4 room in 2 x 2 tiles, the cell at (2, 1) of area 1, a wall cell at (1, 2).
const char* const kRoom = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 2, "rows": ["....", "..1.", ".#..", "...."], "height": 2})";
} // namespace

TEST(NavQuerySpatial, NearestPolygonAcrossTilesAndOutOfReach)
{
    Mesh m(kRoom);
    PolygonRef ref = 1;
    Vector3f p;
    ASSERT_EQ(m.query.FindNearestPolygon(Vector3f(1.5f, 0.3f, 2.5f), Vector3f(2, 2, 2), PathFilter(), &ref, &p), StatusSuccess);
    // Over the wall cell: the nearest of its neighbours' edges, the first found on a tie.
    EXPECT_NE(ref, 0u);
    EXPECT_NEAR(DistanceSquared2D(p, Vector3f(1.5f, 0, 2.5f)), 0.25f, 1e-5f);
    ASSERT_EQ(m.query.FindNearestPolygon(Vector3f(3.9f, 0, 3.9f), Vector3f(0.5f, 1, 0.5f), PathFilter(), &ref, &p), StatusSuccess);
    EXPECT_EQ(ref, m.At(3.5f, 3.5f));
    EXPECT_EQ(p.x, 3.9f);
    // Beyond every polygon.
    ASSERT_EQ(m.query.FindNearestPolygon(Vector3f(10, 0, 10), Vector3f(1, 1, 1), PathFilter(), &ref, &p), StatusSuccess);
    EXPECT_EQ(ref, 0u);
    // A box over many more cells than tiles.
    ASSERT_EQ(m.query.FindNearestPolygon(Vector3f(-50, 0, 2.5f), Vector3f(1e6f, 1, 1e6f), PathFilter(), &ref, &p), StatusSuccess);
    EXPECT_EQ(ref, m.At(0.5f, 2.5f));
}

TEST(NavQuerySpatial, CostCountingRay)
{
    Mesh m(kRoom);
    PathFilter filter;
    filter.costs[1] = 4.0f;
    float t, cost;
    uint32_t blocking;
    Vector3f n;
    // Within the start polygon.
    ASSERT_EQ(m.query.Raycast(m.At(0.5f, 0.5f), Vector3f(0.2f, 0, 0.5f), Vector3f(0.8f, 0, 0.5f), filter, &t, &n, &blocking, &cost), StatusSuccess);
    EXPECT_EQ(t, 1.0f);
    EXPECT_EQ(n, Vector3f(0, 0, 0));
    EXPECT_EQ(blocking, 0u);
    EXPECT_NEAR(cost, 0.6f, 1e-5f);
    // Across the area-1 cell and on: one unit at cost 4.
    ASSERT_EQ(m.query.Raycast(m.At(0.5f, 1.5f), Vector3f(0.5f, 0, 1.5f), Vector3f(3.5f, 0, 1.5f), filter, &t, &n, &blocking, &cost), StatusSuccess);
    EXPECT_EQ(t, 1.0f);
    EXPECT_NEAR(cost, 2.0f + 4.0f, 1e-4f);
    // Into the wall cell at x = 1 from the left: the wall's unit normal faces back.
    ASSERT_EQ(m.query.Raycast(m.At(0.5f, 2.5f), Vector3f(0.5f, 0, 2.5f), Vector3f(2.5f, 0, 2.5f), filter, &t, &n, &blocking, &cost), StatusSuccess);
    EXPECT_NEAR(t, 0.25f, 1e-5f);
    EXPECT_NEAR(n.x, -1.0f, 1e-5f);
    EXPECT_EQ(blocking, 0u);
    // A polygon whose flags miss the mask stops the ray where it enters, with its flags.
    const NavTile* tile;
    const NavPolygon* polygon;
    m.mesh.ResolvePolygonRef(m.At(2.5f, 1.5f), &tile, &polygon);
    const_cast<NavPolygon*>(polygon)->flags = 6;
    ASSERT_EQ(m.query.Raycast(m.At(0.5f, 1.5f), Vector3f(0.5f, 0, 1.5f), Vector3f(3.5f, 0, 1.5f), PathFilter(1), &t, &n, &blocking, &cost),
              StatusSuccess);
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_EQ(blocking, 6u);
    EXPECT_EQ(m.query.Raycast(0, Vector3f(), Vector3f(), filter, &t, &n, &blocking, &cost), StatusFailure | InvalidParam);
}

TEST(NavQuerySpatial, PathCollectingRay)
{
    Mesh m(kRoom);
    float t;
    Vector3f hit, n;
    PolygonRef path[8];
    int count = 0;
    ASSERT_EQ(m.query.RaycastCollectingPath(m.At(0.5f, 0.5f), Vector3f(0.5f, 0, 0.5f), Vector3f(3.5f, 0, 0.5f), PathFilter(), &t, &hit, &n, path, &count, 8),
              StatusSuccess);
    EXPECT_EQ(t, kNavFloatMax);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(path[3], m.At(3.5f, 0.5f));
    ASSERT_EQ(m.query.RaycastCollectingPath(m.At(0.5f, 2.5f), Vector3f(0.5f, 0, 2.5f), Vector3f(2.5f, 0, 2.5f), PathFilter(), &t, &hit, &n, path, &count, 8),
              StatusSuccess);
    EXPECT_NEAR(t, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.x, 1.0f, 1e-5f);
    EXPECT_NEAR(n.x, -1.0f, 1e-5f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(m.query.RaycastCollectingPath(m.At(0.5f, 0.5f), Vector3f(0.5f, 0, 0.5f), Vector3f(3.5f, 0, 0.5f), PathFilter(), &t, &hit, &n, path, &count, 2),
              StatusSuccess | BufferTooSmall);
    EXPECT_EQ(count, 2);
}

TEST(NavQuerySpatial, SlideEndsInsideOrOnTheNearestEdge)
{
    Mesh m(kRoom);
    Vector3f result;
    PolygonRef visited[16];
    int count = 0;
    ASSERT_EQ(m.query.SlideAlongSurface(m.At(0.5f, 0.5f), Vector3f(0.5f, 0, 0.5f), Vector3f(1.7f, 0, 0.6f), PathFilter(), &result, visited, &count, 16),
              StatusSuccess);
    EXPECT_EQ(result, Vector3f(1.7f, 0, 0.6f));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(visited[1], m.At(1.5f, 0.5f));
    // Out of the room through its bottom: stops on the edge.
    ASSERT_EQ(m.query.SlideAlongSurface(m.At(0.5f, 0.5f), Vector3f(0.5f, 0, 0.5f), Vector3f(0.9f, 0, -0.7f), PathFilter(), &result, visited, &count, 16),
              StatusSuccess);
    EXPECT_NEAR(result.x, 0.9f, 1e-5f);
    EXPECT_NEAR(result.z, 0.0f, 1e-5f);
    // Into the wall cell: held on its edge.
    ASSERT_EQ(m.query.SlideAlongSurface(m.At(0.5f, 2.5f), Vector3f(0.5f, 0, 2.5f), Vector3f(1.4f, 0, 2.6f), PathFilter(), &result, visited, &count, 16),
              StatusSuccess);
    EXPECT_NEAR(result.x, 1.0f, 1e-5f);
    EXPECT_NEAR(result.z, 2.6f, 1e-5f);
    EXPECT_EQ(m.query.SlideAlongSurface(m.At(0.5f, 0.5f), Vector3f(), Vector3f(), PathFilter(2), &result, visited, &count, 16), StatusFailure);
}

TEST(NavQuerySpatial, NearbyPolygons)
{
    Mesh m(kRoom);
    PolygonRef refs[32], parents[32];
    int count = 0;
    ASSERT_EQ(m.query.CollectNearbyPolygons(m.At(0.5f, 0.5f), Vector3f(0.5f, 0, 0.5f), 0.6f, PathFilter(), refs, parents, &count, 32), StatusSuccess);
    // The start and the two cells whose portals lie within 0.6.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(refs[0], m.At(0.5f, 0.5f));
    EXPECT_EQ(parents[0], 0u);
    EXPECT_EQ(parents[1], m.At(0.5f, 0.5f));
    EXPECT_EQ(m.query.CollectNearbyPolygons(m.At(0.5f, 0.5f), Vector3f(0.5f, 0, 0.5f), 0.6f, PathFilter(), refs, parents, &count, 0),
              StatusSuccess | BufferTooSmall);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(m.query.CollectNearbyPolygons(m.At(0.5f, 0.5f), Vector3f(0.5f, 0, 0.5f), 10.0f, PathFilter(), refs, nullptr, &count, 32), StatusSuccess);
    EXPECT_EQ(count, 15);
}

TEST(NavQuerySpatial, WallSegmentsWithAndWithoutPortals)
{
    // The border edge of the left quad is half covered by the right tile's quad.
    std::vector<uint8_t> left = QuadTile(0, 0, 0, {{0, 0, 2, 2, {0, 0, 0x8000, 0}}}, 4);
    std::vector<uint8_t> right = QuadTile(1, 0, 0, {{2, 1, 4, 2, {0x8004, 0, 0, 0}}}, 4);
    TiledNavMeshParams params = {{0, 0, 0}, 2, 2, 2, 1};
    Mesh m(MeshDataOf(params, {{2, left}, {3, right}}));
    float segments[6 * 8];
    PolygonRef refs[8];
    int count = 0;
    ASSERT_EQ(m.query.PolygonWallSegments(2, PathFilter(), segments, nullptr, &count, 8), StatusSuccess);
    // Three outer walls and the uncovered half of the border edge.
    EXPECT_EQ(count, 4);
    ASSERT_EQ(m.query.PolygonWallSegments(2, PathFilter(), segments, refs, &count, 8), StatusSuccess);
    ASSERT_EQ(count, 5);
    int portals = 0;
    for (int i = 0; i < count; ++i)
        if (refs[i] == 3)
        {
            ++portals;
            // Along the edge from (2, 2) towards (2, 0), over the neighbour's half.
            EXPECT_NEAR(segments[i * 6 + 2], 2.0f, 1e-5f);
            EXPECT_NEAR(segments[i * 6 + 5], 2.0f - 2.0f * 127.0f / 255.0f, 1e-5f);
        }
    EXPECT_EQ(portals, 1);
    EXPECT_EQ(m.query.PolygonWallSegments(2, PathFilter(), segments, refs, &count, 2), StatusSuccess | BufferTooSmall);
    EXPECT_EQ(count, 2);
}

TEST(NavQuerySpatial, NearestWallInARoom)
{
    Mesh m(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 3, "rows": ["...", "...", "..."], "height": 2})");
    uint32_t flags = 9;
    Vector3f normal, hit;
    ASSERT_EQ(m.query.NearestWall(m.At(1.5f, 1.5f), Vector3f(1.5f, 0, 1.2f), PathFilter(), &flags, &normal, &hit), StatusSuccess);
    EXPECT_EQ(flags, 0u);
    EXPECT_NEAR(hit.x, 1.5f, 1e-5f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-5f);
    EXPECT_NEAR(normal.z, 1.0f, 1e-5f); // into the room
    EXPECT_EQ(m.query.NearestWall(0, Vector3f(), PathFilter(), &flags, &normal, &hit), StatusFailure);
    EXPECT_EQ(m.query.NearestWall(m.At(1.5f, 1.5f), Vector3f(), PathFilter(2), &flags, &normal, &hit), StatusFailure);

    // A pool too small to reach a wall: failure with neutral outputs.
    Mesh small(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 5, "rows": [".....", ".....", ".....", ".....", "....."], "height": 2})", 2);
    const Vector3f center(2.5f, 0, 2.5f);
    EXPECT_EQ(small.query.NearestWall(small.At(2.5f, 2.5f), center, PathFilter(), &flags, &normal, &hit), StatusFailure | OutOfNodes);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(normal, Vector3f(0, 0, 0));
    EXPECT_EQ(hit, center);
}
