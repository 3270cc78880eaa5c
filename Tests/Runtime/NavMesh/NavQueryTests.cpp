// Points on polygons, heights, the node pool and the node heap.
#include "NavMeshTestSupport.h"

#include "Runtime/NavMesh/NavHeightQuery.h"

#include <gtest/gtest.h>

using namespace NavMeshTest;

namespace
{
// Two rows of four cells with a wall cell at (2, 0). The link jumps that wall, from the middle of
// cell (1, 0) to the middle of cell (3, 0).
const char* const kStrip = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "rows": ["..#.", "...."], "height": 2,
    "offMeshLinks": [ {"start": [1.5, 0, 0.5], "end": [3.5, 0, 0.5], "radius": 0.5} ]})";

// One raised quad over x, z in [0, 2] with two overlapping detail triangles at heights 1 and 3.
std::vector<uint8_t> OverlappingDetail(uint32_t flags)
{
    // Built with the plain helper first, then taken apart: the vertices and the polygon are kept,
    // while the header and the detail part are written anew.
    std::vector<uint8_t> tile = QuadTile(0, 0, 0, {{0, 0, 2, 2, {0, 0, 0, 0}}}, 0);
    // Three detail vertices at height 3 over the same square's first half.
    NavTileHeader h;
    std::memcpy(&h, tile.data(), sizeof(h));
    h.flags = flags;
    h.detailVertexCount = 3;
    h.detailTriangleCount = 3;
    Bytes b;
    b.Put(h);
    const size_t afterHeader = sizeof(h);
    // Skips four vertices of 12 bytes and one polygon of 36 bytes. The copy below ends here, so
    // the helper's own detail data is left out.
    const size_t detailMeshes = afterHeader + 4 * 12 + 36;
    b.data.insert(b.data.end(), tile.begin() + afterHeader, tile.begin() + long(detailMeshes));
    // One detail mesh record: both bases 0, then three vertices and three triangles, matching the
    // counts put in the header.
    b.U32(0).U32(0).U16(3).U16(3);
    b.F(0).F(3).F(0).F(0).F(3).F(2).F(2).F(3).F(2);
    // Indices 0 to 3 are the quad's own corners and 4 to 6 the raised vertices. The first two
    // triangles fan over the flat quad and the third lies above the first, so list order and
    // height order disagree.
    b.U16(0).U16(1).U16(2).U16(0).U16(0).U16(2).U16(3).U16(0).U16(4).U16(5).U16(6).U16(0);
    TiledNavMeshParams params = {{0, 0, 0}, 2, 2, 1, 1};
    return MeshDataOf(params, {{1, b.data}});
}

// Answers 7 for whatever it is asked, a height that the flat strip at 0 cannot give.
struct FixedHeight : NavHeightQuery
{
    NavStatus GetHeight(PolygonRef, const Vector3f&, float* height) const override
    {
        if (height != nullptr)
            *height = 7.0f;
        return StatusSuccess;
    }
};
} // namespace

TEST(NavQuery, ClosestPointInsideKeepsXZAndOutsideLandsOnTheNearestEdge)
{
    Mesh m(kStrip);
    const PolygonRef cell = m.At(0.5f, 0.5f);
    Vector3f p;
    // The height 5 of the input is replaced by the floor's 0, whereas the boundary variant further
    // down hands back 5 untouched.
    ASSERT_EQ(m.query.ClosestPointOnPolygon(cell, Vector3f(0.3f, 5.0f, 0.6f), p), StatusSuccess);
    EXPECT_EQ(p.x, 0.3f);
    EXPECT_EQ(p.z, 0.6f);
    EXPECT_EQ(p.y, 0.0f);
    ASSERT_EQ(m.query.ClosestPointOnPolygon(cell, Vector3f(-2.0f, 1.0f, 0.25f), p), StatusSuccess);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.z, 0.25f, 1e-6f);
    ASSERT_EQ(m.query.ClosestPointOnPolygonBoundary(cell, Vector3f(0.3f, 5.0f, 0.6f), p), StatusSuccess);
    EXPECT_EQ(p.y, 5.0f); // inside: the position itself, no height
    EXPECT_EQ(m.query.ClosestPointOnPolygon(0, Vector3f(0, 0, 0), p), StatusFailure | InvalidParam);
    // A reference can be nonzero and still name no polygon; it gets the same status as 0.
    EXPECT_EQ(m.query.ClosestPointOnPolygon(cell | 0x7F, Vector3f(0, 0, 0), p), StatusFailure | InvalidParam);
}

TEST(NavQuery, OffMeshLinkPointsAndHeights)
{
    Mesh m(kStrip);
    const PolygonRef link = m.OffMeshLinks().at(0);
    Vector3f p;
    // x = 3.0 is 1.5 from the start and 0.5 from the end. The answer is the nearer end point, 3.5,
    // not a point projected onto the line between them.
    ASSERT_EQ(m.query.ClosestPointOnPolygon(link, Vector3f(3.0f, 0, 0.5f), p), StatusSuccess);
    EXPECT_EQ(p.x, 3.5f);
    // Raise the end to height 2 and take the point halfway in 3-D distance.
    const NavTile* tile = nullptr;
    const NavPolygon* polygon = nullptr;
    ASSERT_EQ(m.mesh.ResolvePolygonRef(link, &tile, &polygon), StatusSuccess);
    // Writes into the loaded tile itself, so the height query below sees the raised end.
    const_cast<Vector3f&>(tile->Vertex(*polygon, 1)).y = 2.0f;
    const Vector3f a = tile->Vertex(*polygon, 0), b = tile->Vertex(*polygon, 1);
    float h = 0.0f;
    // The ends are now (1.5, 0, 0.5) and (3.5, 2, 0.5). Their midpoint (2.5, 1, 0.5) is half the
    // length along, which gives height 1.
    ASSERT_EQ(m.query.PolygonHeightAt(link, (a + b) * 0.5f, &h), StatusSuccess);
    EXPECT_NEAR(h, 1.0f, 1e-5f);
    // The height output is optional: a null pointer still yields the status.
    EXPECT_EQ(m.query.PolygonHeightAt(link, a, nullptr), StatusSuccess);
}

TEST(NavQuery, DetailHeightsFirstOrHighestByTheTileFlag)
{
    for (uint32_t flags : {0u, 1u})
    {
        // The same geometry is loaded twice and differs only in the header flags, so a change in
        // height can only come from the flag.
        Mesh m(OverlappingDetail(flags));
        ASSERT_EQ(m.loaded, StatusSuccess);
        float h = -1.0f;
        // Under the fan's first triangle and the raised one.
        ASSERT_EQ(m.query.DetailHeightAt(1, Vector3f(0.2f, 0, 1.5f), &h), StatusSuccess);
        // At x = 0.2, z = 1.5 two triangles overlap. Flag 0 takes the first in the list, at height
        // 0; flag 1 takes the highest, at 3.
        EXPECT_EQ(h, flags == 0 ? 0.0f : 3.0f) << flags;
        Vector3f p;
        m.query.ClosestPointOnPolygon(1, Vector3f(0.2f, 9.0f, 1.5f), p);
        EXPECT_EQ(p.y, flags == 0 ? 0.0f : 3.0f) << flags;
    }
}

TEST(NavQuery, HeightQueryAnswersForGroundPolygons)
{
    Mesh m(kStrip);
    FixedHeight fixed;
    // The query is given a pointer, so the object has to live as long as heights are asked for.
    m.query.SetHeightQuery(&fixed);
    float h = 0.0f;
    EXPECT_EQ(m.query.PolygonHeightAt(m.At(0.5f, 0.5f), Vector3f(0.5f, 0, 0.5f), &h), StatusSuccess);
    EXPECT_EQ(h, 7.0f);
}

TEST(NavQuery, FlagsAndFilterOfReferences)
{
    Mesh m(kStrip);
    const PolygonRef cell = m.At(0.5f, 0.5f), link = m.OffMeshLinks().at(0);
    EXPECT_EQ(m.query.PolygonFlags(cell), 1u);
    EXPECT_EQ(m.query.PolygonFlags(0), 0u);
    // An unresolvable reference reads as flags 0, so a caller can't tell it from a polygon that
    // has no flags set.
    EXPECT_EQ(m.query.PolygonFlags(cell | 0x7F), 0u);
    EXPECT_TRUE(m.query.PolygonPassesFilter(cell, PathFilter()));
    // The cell's flags are 1 and the mask is 2; they share no bit, so the filter refuses it.
    EXPECT_FALSE(m.query.PolygonPassesFilter(cell, PathFilter(2)));
    EXPECT_TRUE(m.query.PolygonPassesFilter(link, PathFilter()));
    // Switching the link off is enough to make the default filter refuse it; the reference stays
    // the same.
    m.mesh.SetOffMeshLinkActivated(link, false);
    EXPECT_FALSE(m.query.PolygonPassesFilter(link, PathFilter()));
    EXPECT_FALSE(m.query.PolygonPassesFilter(0, PathFilter()));
}

TEST(SearchNodePool, FullPoolFindsButAcquiresNothingNew)
{
    SearchNodePool pool;
    ASSERT_TRUE(pool.Init(2, 1));
    SearchNode* a = pool.Acquire(10);
    SearchNode* b = pool.Acquire(20);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.Acquire(10), a);
    // Both nodes are taken, so a new id gets null, while an id already in the pool still gets its
    // node. Callers have to handle the null.
    EXPECT_EQ(pool.Acquire(30), nullptr);
    EXPECT_EQ(pool.Find(20), b);
    EXPECT_EQ(pool.Find(30), nullptr);
    // Clearing forgets the ids but not the array, so node pointers held from before will soon
    // stand for other polygons.
    pool.Clear();
    EXPECT_EQ(pool.Find(10), nullptr);
    EXPECT_EQ(pool.Acquire(30), a); // handed out in array order again
    EXPECT_EQ(a->parentAndFlags, 0u);
}

TEST(SearchNodeHeap, EqualTotalsStayBelowTheirParentAndPopInOrder)
{
    SearchNode nodes[6] = {};
    const float totals[6] = {5, 1, 3, 1, 4, 2};
    SearchNodeHeap heap;
    ASSERT_TRUE(heap.Init(6, nodes));
    for (int i = 0; i < 6; ++i)
    {
        // The total has to be set before the push, which places the node by it.
        nodes[i].total = totals[i];
        heap.Push(&nodes[i]);
    }
    // The second node of total 1 stays under the first.
    EXPECT_EQ(heap.Top(), &nodes[1]);
    nodes[0].total = 0.5f;
    // The heap can't notice a changed total by itself. Without this call, node 0 would keep the
    // place it got with total 5 instead of rising to the top.
    heap.Update(&nodes[0]);
    std::vector<float> order;
    while (!heap.Empty())
        order.push_back(heap.Pop()->total);
    EXPECT_EQ(order, (std::vector<float>{0.5f, 1, 1, 2, 3, 4}));
}
