// The corridor's merges, corners and moves, and the local boundary.
#include "NavMeshTestSupport.h"

#include "Runtime/NavMesh/LocalBoundary.h"
#include "Runtime/NavMesh/PathCorridor.h"

#include <gtest/gtest.h>

using namespace NavMeshTest;

namespace
{
// A corridor of 256 polygons at `from` along the path to `to`.
void FillCorridor(PathCorridor& corridor, Mesh& m, const Vector3f& from, const Vector3f& to, const std::vector<PolygonRef>& path)
{
    // A failed ASSERT leaves only the function it stands in and needs that function to return
    // void, as this helper does.
    ASSERT_TRUE(corridor.Init(&m.mesh, 256));
    // The start comes first, then the target and the polygons. The path must not be empty, as its
    // first entry is read here.
    corridor.Reset(path[0], from);
    corridor.SetCorridor(to, path.data(), int(path.size()), false);
}
} // namespace

TEST(PathCorridor, Merges)
{
    // Numbering starts at 1, since 0 is the reference of no polygon and also fills the padding
    // added below.
    enum : PolygonRef { A = 1, B, C, D, E, F, G, X };
    // The arguments are the path, its length, its capacity, the visited polygons and their number.
    // The return value is the new length.
    typedef int (*Merge)(PolygonRef*, int, int, const PolygonRef*, int);
    const struct
    {
        const char* name;
        Merge merge;
        std::vector<PolygonRef> path, visited;
        int capacity;
        std::vector<PolygonRef> expected;
    } cases[] = {
        {"start moved", &MergeCorridorStartMoved, {B, D, E}, {A, B, C}, 8, {C, B, D, E}},
        {"start moved, no match", &MergeCorridorStartMoved, {B, D, E}, {F, G}, 8, {B, D, E}},
        {"start moved, cut at the capacity", &MergeCorridorStartMoved, {B, D, E}, {A, B, C}, 3, {C, B, D}},
        {"end moved", &MergeCorridorEndMoved, {B, D, E}, {E, F, G}, 8, {B, D, E, F, G}},
        {"end moved, cut at the capacity", &MergeCorridorEndMoved, {B, D, E}, {E, F, G}, 4, {B, D, E, F}},
        {"shortcut", &MergeCorridorStartShortcut, {A, B, C, D, E}, {A, X, D}, 8, {A, X, D, E}},
        {"shortcut at the start only", &MergeCorridorStartShortcut, {A, B, C}, {A, X}, 8, {A, B, C}},
    };
    for (const auto& c : cases)
    {
        std::vector<PolygonRef> path = c.path;
        // The merge works in place and may lengthen the path, so the buffer gets its full
        // capacity, while the call passes the real length from the case.
        path.resize(size_t(c.capacity));
        const int n = c.merge(path.data(), int(c.path.size()), c.capacity, c.visited.data(), int(c.visited.size()));
        path.resize(size_t(n));
        EXPECT_EQ(path, c.expected) << c.name;
    }
}

TEST(PathCorridor, CornersDropWhatIsReachedAndStopAtALink)
{
    // Column 2 is wall in both rows, so the link is the only way from the left part to the right.
    Mesh m(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 8, "rows": ["..#..", "..#.."], "height": 2,
              "offMeshLinks": [ {"start": [1.5, 0, 0.5], "end": [3.5, 0, 0.5], "radius": 0.5} ]})");
    const Vector3f from(1.5f, 0, 1.5f), to(4.5f, 0, 1.5f);
    std::vector<PolygonRef> path;
    ASSERT_EQ(FindPath(m.query, m.At(from.x, from.z), m.At(to.x, to.z), from, to, PathFilter(), path), StatusSuccess);
    PathCorridor corridor;
    FillCorridor(corridor, m, from, to, path);
    Vector3f corners[8];
    unsigned char flags[8];
    PolygonRef refs[8];
    // The corridor leads on to (4.5, 1.5), yet walking straight ends where the link must be taken,
    // so later corners are not listed.
    const int n = corridor.FindCorners(corners, flags, refs, 8, m.query);
    // The start point is reached; the list ends at the link's entry.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(flags[0], kStraightPathOffMeshLink);
    EXPECT_NEAR(corners[0].x, 1.5f, 1e-5f);
    EXPECT_NEAR(corners[0].z, 0.5f, 1e-5f);

    Vector3f start, end;
    // This cell is not on the corridor, so the call fails. It must leave the corridor untouched,
    // because the next call still needs the link in it.
    EXPECT_FALSE(corridor.MoveOverOffMeshLink(m.At(0.5f, 0.5f), start, end, m.query));
    // The reference reported with the link's corner is the one to pass on. Afterwards the corridor
    // begins at the landing polygon, with the link and all before it removed.
    ASSERT_TRUE(corridor.MoveOverOffMeshLink(refs[0], start, end, m.query));
    EXPECT_EQ(corridor.GetPosition(), end);
    EXPECT_NEAR(end.x, 3.5f, 1e-5f);
    EXPECT_EQ(corridor.GetFirstPolygon(), m.At(3.5f, 0.5f));
}

TEST(PathCorridor, MovesSlideAndMerge)
{
    Mesh m(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 2, "rows": ["....", "...."], "height": 2})");
    const Vector3f from(0.5f, 0, 0.5f), to(3.5f, 0, 0.5f);
    std::vector<PolygonRef> path;
    ASSERT_EQ(FindPath(m.query, m.At(from.x, from.z), m.At(to.x, to.z), from, to, PathFilter(), path), StatusSuccess);
    PathCorridor corridor;
    FillCorridor(corridor, m, from, to, path);
    // A fresh corridor carries a nonzero stamp; 0 is kept for a stale one, as checked at the end.
    const uint32_t stamp = corridor.GetStamp();
    EXPECT_NE(stamp, 0u);

    // The same x/z point changes nothing, also not the height.
    corridor.MovePosition(Vector3f(0.5f, 5.0f, 0.5f), m.query, PathFilter());
    EXPECT_EQ(corridor.GetPosition(), from);
    // The slide goes from cell 0 into cell 1. Merging drops cell 0 from the four in the path,
    // which leaves three.
    corridor.MovePosition(Vector3f(1.6f, 0, 0.4f), m.query, PathFilter());
    EXPECT_EQ(corridor.GetPosition(), Vector3f(1.6f, 0, 0.4f));
    EXPECT_EQ(corridor.GetFirstPolygon(), m.At(1.5f, 0.5f));
    EXPECT_EQ(corridor.GetPathCount(), 3);
    // Moving the target up a row extends the corridor's end.
    corridor.MoveTargetPosition(Vector3f(3.5f, 0, 1.5f), m.query, PathFilter());
    EXPECT_EQ(corridor.GetLastPolygon(), m.At(3.5f, 1.5f));
    EXPECT_EQ(corridor.GetPathCount(), 4);
    // A slide from a polygon the filter refuses leaves the corridor invalid.
    corridor.MovePosition(Vector3f(2.0f, 0, 0.4f), m.query, PathFilter(2));
    EXPECT_FALSE(corridor.IsValid());
    corridor.SetStale(true);
    EXPECT_EQ(corridor.GetStamp(), 0u);
    // Only the target's polygon is kept and the position jumps to the target, which gives an
    // invalid corridor a usable state again.
    corridor.TrimToTarget();
    EXPECT_EQ(corridor.GetPathCount(), 1);
    EXPECT_EQ(corridor.GetPosition(), corridor.GetTarget());
}

TEST(PathCorridor, VisibilityShortcutCutsTheCorner)
{
    // A corridor that wanders up and back is cut short by a ray straight ahead.
    Mesh m(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "rows": ["....", "...."], "height": 2})");
    const std::vector<PolygonRef> wander = {m.At(0.5f, 0.5f), m.At(0.5f, 1.5f), m.At(1.5f, 1.5f), m.At(2.5f, 1.5f), m.At(2.5f, 0.5f), m.At(3.5f, 0.5f)};
    PathCorridor corridor;
    FillCorridor(corridor, m, Vector3f(0.5f, 0, 0.5f), Vector3f(3.5f, 0, 0.5f), wander);
    // A look-ahead range of 3 puts the ray's goal at the next corner; a longer one would reach
    // past the mesh's end, a wall, and cut nothing.
    corridor.OptimiseVisibility(Vector3f(3.5f, 0, 0.5f), 3.0f, m.query, PathFilter());
    const std::vector<PolygonRef> expected = {m.At(0.5f, 0.5f), m.At(1.5f, 0.5f), m.At(2.5f, 0.5f), m.At(3.5f, 0.5f)};
    EXPECT_EQ(std::vector<PolygonRef>(corridor.GetPath(), corridor.GetPath() + corridor.GetPathCount()), expected);
}

TEST(LocalBoundary, KeepsTheEightNearestWallsSorted)
{
    LocalBoundary boundary;
    // Added from far to near, so each new wall goes to the front. Once 10 to 3 fill the eight
    // places, 2 pushes out 10 and 1 pushes out 9.
    for (int i = 10; i >= 1; --i)
    {
        // Two end points of three floats each. The distance passed beside it is already squared.
        const float segment[6] = {float(i), 0, 0, float(i), 0, 1};
        boundary.AddSegment(float(i), segment);
    }
    ASSERT_EQ(boundary.GetSegmentCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(boundary.GetSegment(i).distanceSquared, float(i + 1));

    Mesh m(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "rows": ["....", ".#..", "...."], "height": 2})");
    boundary.Update(m.At(0.5f, 0.5f), Vector3f(0.5f, 0, 0.5f), 1.0f, m.query, PathFilter());
    EXPECT_EQ(boundary.GetCenter(), Vector3f(0.5f, 0, 0.5f));
    // Stops the test here if the list is empty, before its first entry is read.
    ASSERT_GT(boundary.GetSegmentCount(), 0);
    // The nearest walls are the room's edges half a cell away.
    EXPECT_NEAR(boundary.GetSegment(0).distanceSquared, 0.25f, 1e-5f);
    for (int i = 1; i < boundary.GetSegmentCount(); ++i)
        EXPECT_LE(boundary.GetSegment(i - 1).distanceSquared, boundary.GetSegment(i).distanceSquared);
    // An invalid polygon empties the list and moves the centre to the largest float, so an old
    // boundary can't be mistaken for one around the agent.
    boundary.Update(0, Vector3f(0, 0, 0), 1.0f, m.query, PathFilter());
    EXPECT_EQ(boundary.GetSegmentCount(), 0);
    EXPECT_EQ(boundary.GetCenter().x, kNavFloatMax);
}
