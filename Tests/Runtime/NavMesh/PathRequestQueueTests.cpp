// The proximity grid and the path request queue.
#include "NavMeshTestSupport.h"

#include "Runtime/NavMesh/PathRequestQueue.h"
#include "Runtime/NavMesh/ProximityGrid.h"

#include <gtest/gtest.h>

using namespace NavMeshTest;

TEST(ProximityGrid, IdsOnceAndCapacity)
{
    ProximityGrid* grid = ProximityGrid::Create();
    ASSERT_NE(grid, nullptr);
    // The capacity counts entries, one for each cell an item covers, not ids.
    ASSERT_TRUE(grid->Init(6));
    grid->Clear(1.0f, 1.0f);
    // x from 0.5 to 2.5 touches cells 0, 1 and 2, and the other axis cells 0 and 1: 3 * 2 = 6
    // entries, the whole pool. The query below still reports the id once.
    grid->AddItem(7, 0.5f, 0.5f, 2.5f, 1.5f); // six cells
    grid->AddItem(8, 0.5f, 0.5f, 0.6f, 0.6f); // no room left
    EXPECT_EQ(grid->GetItemCount(), 6);
    uint16_t ids[8];
    ASSERT_EQ(grid->QueryItems(-1, -1, 5, 5, ids, 8), 1);
    EXPECT_EQ(ids[0], 7);
    // Empties the grid and sets the new cell size together; id 7 doesn't show up in the later
    // queries.
    grid->Clear(2.0f, 2.0f);
    grid->AddItem(1, 0, 0, 1, 1);
    grid->AddItem(2, 3, 3, 3.5f, 3.5f);
    // With cells of size 2, a query up to 1.9 stays in cell 0 and misses item 2, which lies in
    // cell 1 on both axes. A query up to 4 reaches it.
    EXPECT_EQ(grid->QueryItems(0, 0, 1.9f, 1.9f, ids, 8), 1);
    EXPECT_EQ(grid->QueryItems(0, 0, 4, 4, ids, 8), 2);
    EXPECT_EQ(grid->QueryItems(0, 0, 4, 4, ids, 1), 1);
    // The grid came from Create, so it is released through its counterpart.
    ProximityGrid::Delete(grid);
}

namespace
{
// A row of 300 cells: a search end to end needs one iteration per cell.
std::string LongRow(int cells)
{
    // The dots go between the quotes of a single row. A row of 250 cells spans three tiles of up
    // to 100.
    return R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 100, "rows": [")" + std::string(size_t(cells), '.') + R"("], "height": 2})";
}
} // namespace

TEST(PathRequestQueue, NinthRequestKeepAliveAndBudget)
{
    Mesh m(LongRow(250));
    PathRequestQueue queue;
    ASSERT_TRUE(queue.Init(256, 4096, &m.mesh));
    const Vector3f from(0.5f, 0, 0.5f), to(249.5f, 0, 0.5f), near(1.5f, 0, 0.5f);
    const PolygonRef start = m.At(from.x, from.z), end = m.At(to.x, to.z);
    std::vector<PathRequestQueue::Handle> handles;
    handles.push_back(queue.Request(start, end, from, to, PathFilter()));
    // Seven short requests over two cells each fill the remaining places behind the long one.
    for (int i = 1; i < 8; ++i)
        handles.push_back(queue.Request(start, m.At(near.x, near.z), from, near, PathFilter()));
    for (PathRequestQueue::Handle h : handles)
        EXPECT_NE(h, 0u);
    // All eight places are taken, so the answer is 0, which is never a handle in use here.
    EXPECT_EQ(queue.Request(start, end, from, to, PathFilter()), 0u);

    // The long search takes 250 iterations: it finishes in the third update of 100, and the
    // searches behind it wait.
    queue.Update(100);
    queue.Update(100);
    EXPECT_EQ(queue.GetStatus(handles[0]), StatusInProgress);
    // Status 0 means waiting: 200 of the 250 iterations are spent and the long search still holds
    // the front.
    EXPECT_EQ(queue.GetStatus(handles[1]), 0u);
    // The long search needs 50 more iterations; what is left of the budget goes to the short ones
    // in the same update.
    queue.Update(100);
    EXPECT_TRUE(NavStatusSucceeded(queue.GetStatus(handles[0])));
    EXPECT_TRUE(NavStatusSucceeded(queue.GetStatus(handles[1])));

    PolygonRef path[256];
    int count = 0;
    uint32_t stamp = 0;
    ASSERT_EQ(queue.GetResult(handles[0], path, &count, &stamp, 256), StatusSuccess);
    EXPECT_EQ(count, 250);
    EXPECT_EQ(stamp, m.mesh.GetChangeCounter());
    // Fetching a result gives its place back, so a handle can be read just once.
    EXPECT_EQ(queue.GetResult(handles[0], path, &count, &stamp, 256), StatusFailure);

    // Unfetched results are dropped on the third update that reaches them after they finished.
    for (int i = 0; i < 2; ++i)
        queue.Update(1000);
    EXPECT_TRUE(NavStatusSucceeded(queue.GetStatus(handles[7])));
    // The short searches were done within the third update. The two updates above kept the result,
    // and this one drops it.
    queue.Update(1000);
    EXPECT_EQ(queue.GetStatus(handles[7]), StatusFailure);
}

TEST(PathRequestQueue, MarkStaleStampsZero)
{
    Mesh m(LongRow(250));
    PathRequestQueue queue;
    ASSERT_TRUE(queue.Init(256, 4096, &m.mesh));
    const Vector3f from(0.5f, 0, 0.5f), to(249.5f, 0, 0.5f);
    const PathRequestQueue::Handle h = queue.Request(m.At(from.x, from.z), m.At(to.x, to.z), from, to, PathFilter());
    // Ten iterations leave the search half done, so the mark hits a request in progress.
    queue.Update(10);
    queue.MarkStale(h);
    queue.Update(1000);
    PolygonRef path[256];
    int count = 0;
    // Starts at 1 so that the 0 checked below must have been written by the fetch. The path itself
    // is still delivered with success; only the stamp tells that it is out of date.
    uint32_t stamp = 1;
    ASSERT_EQ(queue.GetResult(h, path, &count, &stamp, 256), StatusSuccess);
    EXPECT_EQ(stamp, 0u);
}
