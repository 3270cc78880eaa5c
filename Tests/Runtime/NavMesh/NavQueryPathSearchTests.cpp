// The sliced path search, portals and string pulling.
#include "NavMeshTestSupport.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

using namespace NavMeshTest;

namespace
{
// A U around a wall: from the lower left to the lower right the path goes over the top row.
const char* const kU = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 2, "rows": [".#.", ".#.", "..."], "height": 2})";
// Two islands joined only by an off-mesh link.
const char* const kIslands = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 8, "rows": ["..#.."], "height": 2,
    "offMeshLinks": [ {"start": [1.5, 0, 0.5], "end": [3.5, 0, 0.5], "radius": 0.5} ]})";
} // namespace

TEST(NavQueryPathSearch, StartEqualToEndAndBadStarts)
{
    Mesh m(kU);
    const PolygonRef a = m.At(0.5f, 0.5f);
    std::vector<PolygonRef> path;
    EXPECT_EQ(m.query.BeginPathSearch(a, a, Vector3f(0.5f, 0, 0.5f), Vector3f(0.6f, 0, 0.6f), PathFilter()), StatusSuccess);
    int count = 0;
    PolygonRef out[4];
    EXPECT_EQ(m.query.FinishPathSearch(out, &count, 4), StatusSuccess);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(m.query.BeginPathSearch(a, a, Vector3f(), Vector3f(), PathFilter(2)), StatusFailure);
    EXPECT_EQ(m.query.BeginPathSearch(0, a, Vector3f(), Vector3f(), PathFilter()), StatusFailure | InvalidParam);
    EXPECT_EQ(m.query.BeginPathSearch(a, a ^ 0x10000, Vector3f(), Vector3f(), PathFilter()), StatusFailure | InvalidParam);
    EXPECT_EQ(m.query.FinishPathSearch(out, &count, 4), StatusFailure);
    EXPECT_EQ(count, 0);
}

TEST(NavQueryPathSearch, CorridorGoesAroundTheWallAcrossTiles)
{
    Mesh m(kU);
    const Vector3f from(0.5f, 0, 0.5f), to(2.5f, 0, 0.5f);
    std::vector<PolygonRef> path;
    EXPECT_EQ(FindPath(m.query, m.At(from.x, from.z), m.At(to.x, to.z), from, to, PathFilter(), path), StatusSuccess);
    const std::vector<PolygonRef> expected = {m.At(0.5f, 0.5f), m.At(0.5f, 1.5f), m.At(0.5f, 2.5f), m.At(1.5f, 2.5f),
                                              m.At(2.5f, 2.5f), m.At(2.5f, 1.5f), m.At(2.5f, 0.5f)};
    EXPECT_EQ(path, expected);

    Vector3f points[16];
    unsigned char flags[16];
    PolygonRef refs[16];
    int count = 0;
    ASSERT_EQ(m.query.StraightenPath(from, to, path.data(), int(path.size()), points, flags, refs, &count, 16), StatusSuccess);
    // Round the wall's two upper corners.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(flags[0], kStraightPathStart);
    EXPECT_EQ(flags[3], kStraightPathEnd);
    EXPECT_EQ(refs[3], 0u);
    EXPECT_NEAR(points[1].x, 1.0f, 1e-5f);
    EXPECT_NEAR(points[1].z, 2.0f, 1e-5f);
    EXPECT_NEAR(points[2].x, 2.0f, 1e-5f);
    EXPECT_NEAR(points[2].z, 2.0f, 1e-5f);

    // Cut at the capacity.
    ASSERT_EQ(m.query.StraightenPath(from, to, path.data(), int(path.size()), points, flags, refs, &count, 2), StatusSuccess | BufferTooSmall);
    EXPECT_EQ(count, 2);
}

TEST(NavQueryPathSearch, CorridorLimitsAndPartialResults)
{
    Mesh m(kU);
    const Vector3f from(0.5f, 0, 0.5f), to(2.5f, 0, 0.5f);
    const PolygonRef start = m.At(from.x, from.z), end = m.At(to.x, to.z);
    std::vector<PolygonRef> path;
    EXPECT_EQ(FindPath(m.query, start, end, from, to, PathFilter(), path, 7), StatusSuccess | BufferTooSmall);
    EXPECT_EQ(path.size(), 7u);
    EXPECT_EQ(FindPath(m.query, start, end, from, to, PathFilter(), path, 3), StatusSuccess | BufferTooSmall);
    EXPECT_EQ(path.size(), 3u);

    // Make the top right cell unwalkable by its flags: the search towards the right column ends
    // partial at the polygon whose nearest point came closest, the top middle one.
    Mesh cut(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 2, "rows": [".#.", ".#.", "..1"], "height": 2})");
    const NavTile* tile = nullptr;
    const NavPolygon* polygon = nullptr;
    ASSERT_EQ(cut.mesh.ResolvePolygonRef(cut.At(2.5f, 2.5f), &tile, &polygon), StatusSuccess);
    const_cast<NavPolygon*>(polygon)->flags = 2;
    const Vector3f right(2.5f, 0, 1.5f);
    EXPECT_EQ(FindPath(cut.query, cut.At(from.x, from.z), cut.At(right.x, right.z), from, right, PathFilter(1), path), StatusSuccess | PartialResult);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), cut.At(1.5f, 2.5f));
}

TEST(NavQueryPathSearch, RunningOutOfNodesIsReported)
{
    Mesh m(kU, 3);
    const Vector3f from(0.5f, 0, 0.5f), to(2.5f, 0, 0.5f);
    std::vector<PolygonRef> path;
    const NavStatus status = FindPath(m.query, m.At(from.x, from.z), m.At(to.x, to.z), from, to, PathFilter(), path);
    EXPECT_TRUE(NavStatusSucceeded(status));
    EXPECT_TRUE(NavStatusHasDetail(status, OutOfNodes));
    EXPECT_TRUE(NavStatusHasDetail(status, PartialResult));
}

TEST(NavQueryPathSearch, SlicedSearchCountsIterations)
{
    Mesh m(kU);
    const Vector3f from(0.5f, 0, 0.5f), to(2.5f, 0, 0.5f);
    const PathFilter filter; // the search reads it until it ends
    ASSERT_EQ(m.query.BeginPathSearch(m.At(from.x, from.z), m.At(to.x, to.z), from, to, filter), StatusInProgress);
    int done = 0;
    EXPECT_EQ(m.query.ContinuePathSearch(2, &done), StatusInProgress);
    EXPECT_EQ(done, 2);
    int total = 2;
    NavStatus status = StatusInProgress;
    while (status == StatusInProgress)
    {
        status = m.query.ContinuePathSearch(1, &done);
        total += done;
        ASSERT_LT(total, 100);
    }
    EXPECT_EQ(status, StatusSuccess);
    EXPECT_EQ(total, 7); // one per polygon of the corridor
    EXPECT_EQ(m.query.ContinuePathSearch(10, &done), StatusSuccess);
}

TEST(NavQueryPathSearch, NodesSitInsideTheirPortalsMargin)
{
    // From the far left of a wide row the node of the next cell sits at the portal's 5 % mark.
    Mesh m(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "rows": ["...."], "height": 2})");
    const Vector3f from(0.5f, 0, 0.0f), to(3.5f, 0, 0.5f);
    const PathFilter filter; // the search reads it until it ends
    ASSERT_EQ(m.query.BeginPathSearch(m.At(0.5f, 0.5f), m.At(3.5f, 0.5f), from, to, filter), StatusInProgress);
    m.query.ContinuePathSearch(1, nullptr);
    const SearchNode* next = m.query.GetNodePool().Find(m.At(1.5f, 0.5f));
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(next->position.z, 0.05f, 1e-6f);
}

TEST(NavQueryPathSearch, OffMeshLinksCarryTheSearchAndFlagTheirEntry)
{
    Mesh m(kIslands);
    const Vector3f from(0.5f, 0, 0.5f), to(4.5f, 0, 0.5f);
    const PolygonRef link = m.OffMeshLinks().at(0);
    std::vector<PolygonRef> path;
    ASSERT_EQ(FindPath(m.query, m.At(from.x, from.z), m.At(to.x, to.z), from, to, PathFilter(), path), StatusSuccess);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path[2], link);
    Vector3f points[8];
    unsigned char flags[8];
    PolygonRef refs[8];
    int count = 0;
    ASSERT_EQ(m.query.StraightenPath(from, to, path.data(), int(path.size()), points, flags, refs, &count, 8), StatusSuccess);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(flags[1], kStraightPathOffMeshLink);
    EXPECT_EQ(refs[1], link);
    EXPECT_NEAR(points[1].x, 1.5f, 1e-5f);
    EXPECT_EQ(flags[2], 0);
    EXPECT_NEAR(points[2].x, 3.5f, 1e-5f);

    // A cost override makes the link dearer; the search still has no other way.
    m.mesh.SetOffMeshLinkCostOverride(link, 50.0f);
    const PathFilter filter; // the search reads it until it ends
    ASSERT_EQ(m.query.BeginPathSearch(m.At(from.x, from.z), m.At(to.x, to.z), from, to, filter), StatusInProgress);
    m.query.ContinuePathSearch(100, nullptr);
    const SearchNode* end = m.query.GetNodePool().Find(m.At(to.x, to.z));
    ASSERT_NE(end, nullptr);
    EXPECT_GT(end->cost, 50.0f * 2.0f - 0.1f);

    // A deactivated link is no way at all.
    m.mesh.SetOffMeshLinkActivated(link, false);
    EXPECT_EQ(FindPath(m.query, m.At(from.x, from.z), m.At(to.x, to.z), from, to, PathFilter(), path), StatusSuccess | PartialResult);
}

TEST(NavQueryPathSearch, SinglePolygonPathWhoseEndIsItsStartIsOnePoint)
{
    Mesh m(kU);
    const PolygonRef a = m.At(0.5f, 0.5f);
    const Vector3f p(0.5f, 0, 0.5f);
    Vector3f points[4];
    unsigned char flags[4];
    int count = 0;
    ASSERT_EQ(m.query.StraightenPath(p, p, &a, 1, points, flags, nullptr, &count, 4), StatusSuccess);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], kStraightPathEnd);
    const PolygonRef none = 0;
    EXPECT_EQ(m.query.StraightenPath(p, p, &none, 1, points, flags, nullptr, &count, 4), StatusFailure | InvalidParam);
}

TEST(NavQueryPathSearch, PartialFinishJoinsAnExistingCorridor)
{
    Mesh m(kU);
    const Vector3f from(0.5f, 0, 0.5f), to(2.5f, 0, 0.5f);
    std::vector<PolygonRef> full;
    FindPath(m.query, m.At(from.x, from.z), m.At(to.x, to.z), from, to, PathFilter(), full);
    const PathFilter filter; // the search reads it until it ends
    ASSERT_EQ(m.query.BeginPathSearch(m.At(from.x, from.z), m.At(to.x, to.z), from, to, filter), StatusInProgress);
    m.query.ContinuePathSearch(3, nullptr);
    PolygonRef out[16];
    int count = 0;
    EXPECT_EQ(m.query.FinishPartialPathSearch(full.data(), 0, out, &count, 16), StatusFailure);
    ASSERT_EQ(m.query.FinishPartialPathSearch(full.data(), int(full.size()), out, &count, 16), StatusSuccess);
    // The corridor's last polygon with a node is the top left one, reached in three steps.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(out[3], m.At(1.5f, 2.5f));
}

namespace
{
// A 32 x 32-cell level in tiles of 8 cells: a wall of 6 cells in each tile, across and along in
// turn, dearer cells of area 1 in the middle of every tile, and an off-mesh link over a wall.
std::string WalledLevel()
{
    std::vector<std::string> rows(32, std::string(32, '.'));
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 4; ++tx)
        {
            const bool across = (tx + ty) % 2 == 0;
            for (int i = 1; i < 7; ++i)
                rows[size_t(ty * 8 + (across ? 4 : i))][size_t(tx * 8 + (across ? i : 4))] = '#';
            rows[size_t(ty * 8 + 2)][size_t(tx * 8 + 2)] = rows[size_t(ty * 8 + 2)][size_t(tx * 8 + 3)] = '1';
        }
    nlohmann::json description = {{"origin", {0, 0, 0}}, {"cellSize", 1}, {"tileCells", 8}, {"height", 2}, {"rows", rows}};
    description["offMeshLinks"] = {{{"start", {2.5, 0, 3.5}}, {"end", {2.5, 0, 5.5}}, {"radius", 0.5}}};
    return description.dump();
}

uint64_t Mix(uint64_t digest, uint32_t value)
{
    return (digest ^ value) * 1099511628211ull;
}

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

// 400 searches between points of random cells, each slice of 7 expansions: the corridors, their
// nodes' entry points and costs, every reached node's total, the statuses and the expansions are
// pinned bit for bit, so that a change of the search's order (ties included), its portals or its
// heuristic shows.
TEST(NavQueryPathSearch, SearchesOverAWalledLevelFindTheSameCorridorsBitForBit)
{
    Mesh m(WalledLevel());
    ASSERT_EQ(m.loaded, StatusSuccess);
    PathFilter filter;
    filter.costs[1] = 2.5f;
    uint32_t random = 12345;
    auto next = [&random] { return random = random * 1664525u + 1013904223u; };
    auto point = [&] {
        for (;;)
        {
            const Vector3f p(float(next() >> 8) / 16777216.0f * 32.0f, 0.0f, float(next() >> 8) / 16777216.0f * 32.0f);
            if (m.At(p.x, p.z) != 0)
                return p;
        }
    };
    uint64_t digest = 14695981039346656037ull;
    int longest = 0;
    for (int search = 0; search < 400; ++search)
    {
        const Vector3f from = point(), to = point();
        ASSERT_EQ(m.query.BeginPathSearch(m.At(from.x, from.z), m.At(to.x, to.z), from, to, filter) & StatusFailure, 0u);
        int expansions = 0, done = 0;
        NavStatus status;
        while (NavStatusInProgress(status = m.query.ContinuePathSearch(7, &done)))
            expansions += done;
        expansions += done;
        PolygonRef path[256];
        int count = 0;
        std::vector<const SearchNode*> nodes;
        const SearchNodePool& pool = m.query.GetNodePool();
        for (int i = 0; i < pool.GetCount(); ++i)
            nodes.push_back(pool.NodeAt(uint32_t(i)));
        status = m.query.FinishPathSearch(path, &count, 256);
        digest = Mix(Mix(Mix(digest, status), uint32_t(expansions)), uint32_t(count));
        for (int i = 0; i < count; ++i)
        {
            digest = Mix(digest, path[i]);
            const SearchNode* node = pool.Find(path[i]);
            ASSERT_NE(node, nullptr);
            digest = Mix(Mix(Mix(Mix(digest, Bits(node->position.x)), Bits(node->position.y)), Bits(node->position.z)), Bits(node->cost));
        }
        // Every node the search reached, whatever its place in the pool.
        uint64_t reached = 0;
        for (const SearchNode* node : nodes)
            reached += Mix(Mix(14695981039346656037ull, node->ref), Bits(node->total));
        digest = Mix(Mix(digest, uint32_t(reached)), uint32_t(reached >> 32));
        longest = std::max(longest, count);
    }
    EXPECT_GT(longest, 40);
    EXPECT_EQ(digest, 2596397365489014109ull);
}
