/*
 * Tests a grid over boxes by comparing its answers with a plain overlap check of every box. The
 * grid may return boxes that do not overlap the query, but must not miss one that does, and its
 * indices must rise without repeats. Each scene makes its boxes, then its queries, then a region
 * from some of those queries, and only then builds the grid. A second test covers an empty region,
 * a flat one and NaN bounds.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Runtime/Geometry/BoxGrid.h"
#include "Runtime/Geometry/Intersection.h"

namespace
{
// The indices of the boxes that overlap the query, by brute force.
std::vector<int> Overlapping(const std::vector<AABB>& boxes, const AABB& query)
{
    // Walks the boxes in index order, so the result is already sorted and can be compared directly
    // with the filtered grid answer.
    std::vector<int> found;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (BoundsOverlap(query, boxes[i]))
            found.push_back(int(i));
    return found;
}

// What the grid answers, strictly increasing, cut down to the boxes that overlap.
std::vector<int> Filtered(const BoxGrid& grid, const std::vector<AABB>& boxes, const AABB& query)
{
    // Query writes into the caller's array and returns how many it wrote. One answer per box is
    // the most that distinct indices allow; the extra element keeps the array non-empty when there
    // are no boxes.
    std::vector<int> near(boxes.size() + 1);
    const size_t n = grid.Query(query, near.data());
    std::vector<int> found;
    for (size_t k = 0; k < n; ++k)
    {
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value. For k = 0 the test stops before reading near[-1].
        EXPECT_TRUE(k == 0 || near[k - 1] < near[k]) << "answers in increasing order, each once";
        if (BoundsOverlap(query, boxes[size_t(near[k])]))
            found.push_back(near[k]);
    }
    return found;
}
} // namespace

TEST(BoxGrid, AnswersEveryOverlappingBoxInIndexOrder)
{
    struct Scene
    {
        const char* name;
        int boxes;
        float spread;   // boxes' centres in [-spread, spread] on x and z
        float height;   // and in [0, height] on y: 0 puts every box in one plane
        float size;     // largest half extent
        bool wideBox;   // one box over the whole region
        bool lattice;   // unit boxes side by side instead, faces on whole numbers (the grid's cell edges)
    };
    const Scene scenes[] = {
        {"a field of small boxes", 200, 10.0f, 2.0f, 0.4f, false, false},
        {"boxes in one plane", 150, 8.0f, 0.0f, 0.5f, false, false},
        {"a ground box under small ones", 100, 6.0f, 3.0f, 0.3f, true, false},
        {"unit boxes side by side", 100, 5.0f, 1.0f, 0.5f, false, true},
        {"one box", 1, 1.0f, 1.0f, 1.0f, false, false},
        {"no boxes", 0, 1.0f, 1.0f, 1.0f, false, false},
    };
    // The fixed seed repeats the same draws, so a failing query comes back on the next run.
    std::mt19937 random(7);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    for (const Scene& scene : scenes)
    {
        std::vector<AABB> boxes;
        // Lays a 10 by 10 sheet over x and z from -5 to 5. Box 37 has its centre at (2.5, 0.5,
        // -1.5) and covers x from 2 to 3 and z from -2 to -1.
        for (int i = 0; i < scene.boxes && scene.lattice; ++i)
            boxes.emplace_back(Vector3f(float(i % 10) - 4.5f, 0.5f, float(i / 10) - 4.5f), Vector3f(0.5f, 0.5f, 0.5f));
        for (int i = 0; i < scene.boxes && !scene.lattice; ++i)
            boxes.emplace_back(Vector3f(uniform(-scene.spread, scene.spread), uniform(0.0f, scene.height), uniform(-scene.spread, scene.spread)),
                               Vector3f(uniform(0.0f, scene.size), uniform(0.0f, scene.size), uniform(0.0f, scene.size)));
        // Replaces a box in the middle of the list, so that its index has to be merged in among
        // the small ones. Its top is at y = 0, and it reaches 50 each way, well past the region.
        if (scene.wideBox && !boxes.empty())
            boxes[boxes.size() / 2] = AABB(Vector3f(0.0f, -1.0f, 0.0f), Vector3f(50.0f, 1.0f, 50.0f));
        // Queries touching a box's face exactly, on each axis and side.
        std::vector<AABB> queries;
        for (size_t i = 0; i < boxes.size() && i < 20; ++i)
            for (int axis = 0; axis < 3; ++axis)
                for (float side : {-1.0f, 1.0f})
                {
                    Vector3f centre = boxes[i].m_Center;
                    // Moves the query out by both half extents. For a box centred at 2.5 with
                    // extent 0.5, side 1 gives a centre of 3.25, so the query runs from 3 to 3.5
                    // and shares only the face at 3.
                    centre[axis] += side * (boxes[i].m_Extent[axis] + 0.25f);
                    queries.emplace_back(centre, Vector3f(0.25f, 0.25f, 0.25f));
                }
        // Short segments' boxes over the region and a little beyond it, and a few long ones.
        for (int q = 0; q < 2000; ++q)
        {
            // Every hundredth query is long, 20 out of 2000, with half extents up to 20.
            const float reach = q % 100 == 0 ? 20.0f : 0.3f;
            queries.emplace_back(Vector3f(uniform(-1.2f * scene.spread, 1.2f * scene.spread), uniform(-1.0f, scene.height + 1.0f),
                                          uniform(-1.2f * scene.spread, 1.2f * scene.spread)),
                                 Vector3f(uniform(0.0f, reach), uniform(0.0f, reach), uniform(0.0f, reach)));
        }
        // Only the first half of the queries shapes the region, so later ones may stick out of it
        // and must still be answered in full.
        MinMaxAABB region;
        for (size_t q = 0; q < queries.size() / 2; ++q)
        {
            region.Encapsulate(queries[q].GetMin());
            region.Encapsulate(queries[q].GetMax());
        }
        // Fits the region to the sheet, so that box faces fall on cell edges, where rounding to
        // the wrong cell would lose a neighbour.
        if (scene.lattice)
            region = MinMaxAABB(Vector3f(-5.0f, 0.0f, -5.0f), Vector3f(5.0f, 1.0f, 5.0f));
        BoxGrid grid;
        grid.Build(region, boxes.data(), boxes.size());
        for (const AABB& query : queries)
        {
            const std::vector<int> overlapping = Overlapping(boxes, query);
            // Fatal, so the first mismatch ends the test instead of repeating the message for
            // thousands of queries.
            ASSERT_EQ(Filtered(grid, boxes, query), overlapping)
                << scene.name << ": query at " << query.m_Center.x << ", " << query.m_Center.y << ", " << query.m_Center.z;
            // MayMeet is checked one way only: it may say yes where nothing overlaps, but a no
            // must mean that no box does.
            ASSERT_TRUE(overlapping.empty() || grid.MayMeet(query.GetMin(), query.GetMax()))
                << scene.name << ": the union turned away a query at " << query.m_Center.x << ", " << query.m_Center.y << ", " << query.m_Center.z;
        }
        // No scene has a box top above 3.3, so here the answer has to be no, even with no boxes at
        // all.
        EXPECT_FALSE(grid.MayMeet(Vector3f(0.0f, 1000.0f, 0.0f), Vector3f(1.0f, 1001.0f, 1.0f))) << scene.name << ": far above every box";
    }
}

TEST(BoxGrid, AnEmptyRegionOrAQueryOfNaNStillAnswersEveryOverlap)
{
    const std::vector<AABB> boxes = {AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), AABB(Vector3f(5, 0, 0), Vector3f(1, 1, 1))};
    BoxGrid grid;
    grid.Build(MinMaxAABB(), boxes.data(), boxes.size());
    EXPECT_EQ(Filtered(grid, boxes, AABB(Vector3f(5, 0, 0), Vector3f(0, 0, 0))), std::vector<int>{1});
    // Builds the same grid again, so the new contents must replace the old. The region has no
    // height, and the query at y = 1 lies above it, just touching the first box, which ends at x =
    // 1 and y = 1.
    grid.Build(MinMaxAABB(Vector3f(-10, 0, -10), Vector3f(10, 0, 10)), boxes.data(), boxes.size());
    EXPECT_EQ(Filtered(grid, boxes, AABB(Vector3f(1, 1, 0), Vector3f(0, 0, 0))), std::vector<int>{0}) << "a corner, in a flat region";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<int> near(boxes.size());
    // Calls Query directly, because the count wanted is that of the raw answers, before any
    // overlap check. NaN compares false with every number and so cannot rule a box out: both come
    // back.
    EXPECT_EQ(grid.Query(AABB(Vector3f(nan, 0, 0), Vector3f(0, 0, 0)), near.data()), 2u) << "NaN bounds span the whole grid";
}
