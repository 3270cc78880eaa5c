// The navigation mesh asset: building from its data, the mesh-wide queries and their empty
// answers, triangulation, the height query over the mesh and a terrain, and the stored form.
#include "Runtime/NavMesh/NavMesh.h"

#include <cmath>
#include <limits>

#include "Common/LoggedLines.h"
#include "Common/TransferTestSupport.h"
#include "NavMeshEngineTestSupport.h"
#include "Runtime/BaseClasses/ITerrainManager.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/NavMeshHit.h"
#include "Runtime/NavMesh/NavMeshPath.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

using namespace NavMeshTest;

namespace
{

// A 4 x 4 room split by a wall with no gap on column 2 of rows 0..3 except the island at the right.
const char* kSplit = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 8, "height": 2, "radius": 0.5,
    "rows": ["..#.", "..#.", "..#.", "..#."]})";

// Adds only a suite name. These tests use meshes that are awoken but never handed to the scene, so
// the manager has no part in them.
class NavMeshAssetTest : public EngineTest
{
};
} // namespace

TEST_F(NavMeshAssetTest, EmptyDataLoadsSilentlyAndAnswersNoQuery)
{
    LoggedLines log;
    // Having no data is a valid state for an asset, unlike damaged data, so nothing is logged.
    // Each query must then answer false or 0 by itself, as there is no tiled mesh behind it.
    NavMesh& mesh = MakeMeshOfData({});
    EXPECT_TRUE(log.All().empty());
    EXPECT_EQ(mesh.GetTiledNavMesh(), nullptr);
    NavMeshHit hit = {};
    NavMeshPath path;
    std::vector<Vector3f> vertices;
    std::vector<int> indices;
    EXPECT_FALSE(mesh.Raycast(Vector3f(1, 0, 1), Vector3f(2, 0, 2), hit, PathFilter()));
    EXPECT_FALSE(mesh.SamplePosition(Vector3f(1, 0, 1), hit, PathFilter(), 1.0f));
    EXPECT_FALSE(mesh.FindClosestEdge(Vector3f(1, 0, 1), hit, PathFilter()));
    EXPECT_EQ(mesh.CalculatePath(Vector3f(1, 0, 1), Vector3f(2, 0, 2), PathFilter(), path), 0);
    mesh.Triangulate(vertices, indices);
    EXPECT_TRUE(vertices.empty());
}

TEST_F(NavMeshAssetTest, CorruptDataLogsNamingTheAssetAndStaysUnloaded)
{
    std::vector<uint8_t> data = WriteMeshData(kRoom);
    // Half of the data is not empty but cannot be complete, so it has to take the failing path and
    // not the silent one for empty data.
    data.resize(data.size() / 2);
    LoggedLines log;
    NavMesh& mesh = MakeMeshOfData(data);
    const std::vector<LoggedLines::Line> lines = log.Matching("Creating NavMesh failed");
    ASSERT_EQ(lines.size(), 1u);
    // The line carries the asset's instance ID, which tells the reader of the log which mesh is
    // damaged.
    EXPECT_EQ(lines[0].instanceID, mesh.GetInstanceID());
    EXPECT_EQ(mesh.GetTiledNavMesh(), nullptr);
    NavMeshHit hit = {};
    EXPECT_FALSE(mesh.SamplePosition(Vector3f(1, 0, 1), hit, PathFilter(), 1.0f));
}

TEST_F(NavMeshAssetTest, ExtentsComeFromTheFirstTile)
{
    NavMesh& mesh = MakeMesh(kRoom);
    ASSERT_NE(mesh.GetTiledNavMesh(), nullptr);
    // The room's radius of 0.5 is used on both horizontal axes and its height of 2 on the vertical
    // one.
    EXPECT_EQ(mesh.GetQueryExtents(), Vector3f(0.5f, 2.0f, 0.5f));
}

TEST_F(NavMeshAssetTest, RaycastReportsTheWallOrTheTarget)
{
    NavMesh& mesh = MakeMesh(kSplit);
    NavMeshHit hit = {};
    // True means that something blocks the ray. This one stays within columns 0 and 1, so it
    // arrives, and the hit holds the target itself.
    EXPECT_FALSE(mesh.Raycast(Vector3f(0.5f, 0, 0.5f), Vector3f(1.5f, 0, 3.5f), hit, PathFilter()));
    EXPECT_EQ(hit.hit, 0);
    EXPECT_EQ(hit.mask, 0);
    EXPECT_EQ(hit.position, Vector3f(1.5f, 0, 3.5f));

    // The floor ends at x = 2, where the wall's column begins: the ray from 0.5 has gone 1.5 by
    // then. The normal points back towards the start.
    EXPECT_TRUE(mesh.Raycast(Vector3f(0.5f, 0, 1.5f), Vector3f(3.5f, 0, 1.5f), hit, PathFilter()));
    EXPECT_EQ(hit.hit, 1);
    EXPECT_NEAR(hit.position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
}

TEST_F(NavMeshAssetTest, PathsAreCompletePartialOrInvalid)
{
    NavMesh& mesh = MakeMesh(kSplit);
    NavMeshPath path;
    EXPECT_GT(mesh.CalculatePath(Vector3f(0.5f, 0, 0.5f), Vector3f(1.5f, 0, 3.5f), PathFilter(), path), 0);
    EXPECT_EQ(path.status, kPathComplete);
    // The stamp records the state of the mesh the path was calculated on.
    EXPECT_EQ(path.changeStamp, mesh.GetTiledNavMesh()->GetChangeCounter());
    EXPECT_EQ(path.startPosition, Vector3f(0.5f, 0, 0.5f));

    // The island right of the wall cannot be reached: the path ends next to it.
    EXPECT_GT(mesh.CalculatePath(Vector3f(0.5f, 0, 0.5f), Vector3f(3.5f, 0, 1.5f), PathFilter(), path), 0);
    EXPECT_EQ(path.status, kPathPartial);
    // Cell (1, 1) is the reachable one straight across the wall from the target at (3.5, 1.5).
    EXPECT_EQ(path.polygons[path.polygonCount - 1], Mesh(kSplit).At(1.5f, 1.5f));
    Vector3f corners[8];
    // A partial path still has corners, so an agent can walk as far as it leads.
    EXPECT_GT(NavMeshPath::CalculateCorners(mesh, path, corners, 8), 0);

    // Off the mesh: no path.
    EXPECT_EQ(mesh.CalculatePath(Vector3f(0.5f, 0, 0.5f), Vector3f(30, 0, 30), PathFilter(), path), 0);
}

TEST_F(NavMeshAssetTest, SamplingAndClosestEdgeFindPointsWithinReach)
{
    NavMesh& mesh = MakeMesh(kSplit);
    NavMeshHit hit = {};
    EXPECT_TRUE(mesh.SamplePosition(Vector3f(1.2f, 0.5f, 1.5f), hit, PathFilter(), 1.0f));
    // The point is half a metre above the floor, so only its height changes and the distance is
    // that drop.
    EXPECT_EQ(hit.position, Vector3f(1.2f, 0.0f, 1.5f));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
    EXPECT_EQ(hit.hit, 1);

    EXPECT_FALSE(mesh.SamplePosition(Vector3f(1.2f, 3.0f, 1.5f), hit, PathFilter(), 1.0f));
    // The same hit was filled by the call above, so the failure must overwrite it; infinity cannot
    // be taken for a real position or distance.
    EXPECT_EQ(hit.position.x, INFINITY);
    EXPECT_EQ(hit.distance, INFINITY);
    EXPECT_EQ(hit.hit, 0);

    EXPECT_TRUE(mesh.FindClosestEdge(Vector3f(1.7f, 0, 1.5f), hit, PathFilter()));
    EXPECT_NEAR(hit.position.x, 2.0f, 1e-4f);
    // The wall's edge at x = 2 is the nearest one, 2.0 - 1.7 = 0.3 away.
    EXPECT_NEAR(hit.distance, 0.3f, 1e-4f);
}

TEST_F(NavMeshAssetTest, TwoQuadsTriangulateIntoEightVerticesAndFourTriangles)
{
    NavMesh& mesh = MakeMesh(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "height": 2, "rows": [".."]})");
    std::vector<Vector3f> vertices;
    std::vector<int> indices;
    mesh.Triangulate(vertices, indices);
    // Each cell is a quad with four vertices of its own, also along the shared side: 2 * 4 = 8.
    // Two triangles for each give 2 * 2 * 3 = 12 indices.
    EXPECT_EQ(vertices.size(), 8u);
    ASSERT_EQ(indices.size(), 12u);
    // Each quad is a fan around its first vertex, and the second quad's indices start after the
    // four vertices of the first.
    EXPECT_EQ((std::vector<int>(indices.begin(), indices.begin() + 6)), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(indices[6], 4);
}

TEST_F(NavMeshAssetTest, HeightmapsAndMeshDataSurviveTheStoredForm)
{
    NavMesh& mesh = MakeMesh(kRoom);
    HeightmapData heightmap;
    heightmap.position = Vector3f(1, 2, 3);
    mesh.GetHeightmaps().push_back(heightmap);
    const std::vector<uint8_t> written = RecordTransferTest::Write(mesh);
    // The second asset starts with no data, so whatever it holds after the read came from the
    // bytes.
    NavMesh& again = MakeMeshOfData({});
    RecordTransferTest::Read(written, again);
    EXPECT_EQ(again.GetMeshData(), mesh.GetMeshData());
    ASSERT_EQ(again.GetHeightmaps().size(), 1u);
    EXPECT_EQ(again.GetHeightmaps()[0].position, Vector3f(1, 2, 3));
    // The name (4 + 0), the data's count and bytes aligned to 4, one heightmap of 3 floats and a reference.
    const size_t dataBytes = (mesh.GetMeshData().size() + 3) / 4 * 4;
    EXPECT_EQ(written.size(), 4 + 4 + dataBytes + 4 + 12 + 8);
}

namespace
{
// A terrain standing everywhere at a fixed height, for the data object it was given.
class FlatTerrains : public ITerrainManager
{
public:
    Object* data = nullptr;
    float height = 0.0f;
    bool GetHeightAtPoint(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& point, float& result) const override
    {
        // The data object is compared by address; for any other one the answer is that there is no
        // height here.
        if (terrainData != data)
            return false;
        // The height returned is absolute, the terrain's own y plus the fixed height, wherever the
        // point lies.
        result = terrainPosition.y + height;
        return true;
    }
};
} // namespace

TEST_F(NavMeshAssetTest, HeightProbeTakesWhicheverSourceIsNearer)
{
    NavMesh& mesh = MakeMesh(kRoom);
    FlatTerrains terrains;
    terrains.data = &mesh; // any object stands for the terrain data
    // The terrain manager is global, so the old one is put back at the end. Keep to EXPECT in
    // between: an ASSERT would leave the test early, with the global still pointing at the local
    // object.
    ITerrainManager* saved = GetTerrainManager();
    SetTerrainManager(&terrains);
    HeightmapData heightmap;
    heightmap.terrainData = &mesh;
    std::vector<HeightmapData> heightmaps{heightmap};
    HeightMeshQuery query;
    query.Init(mesh.GetNavQuery(), &heightmaps, 1.0f);
    const PolygonRef ref = Mesh(kRoom).At(1.5f, 1.5f);

    struct Case
    {
        float terrain;
        float pointY;
        float expected;
    };
    // Probe at pointY + 1; the mesh lies at 0. Terrain heights at or above the probe never count.
    const Case cases[] = {{0.8f, 0.0f, 0.8f}, {-0.5f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, {0.4f, 0.0f, 0.4f}};
    for (const Case& c : cases)
    {
        terrains.height = c.terrain;
        // None of the cases expects -1, so a height that was never written would show.
        float height = -1.0f;
        EXPECT_TRUE(NavStatusSucceeded(query.GetHeight(ref, Vector3f(1.5f, c.pointY, 1.5f), &height)));
        EXPECT_FLOAT_EQ(height, c.expected) << "terrain " << c.terrain;
    }
    // Neither source: the point's own height and a failure.
    float height = 0.0f;
    // Without a manager no terrain answers, and reference 0 names no polygon, so both sources are
    // gone.
    SetTerrainManager(nullptr);
    EXPECT_TRUE(NavStatusFailed(query.GetHeight(0, Vector3f(1.5f, 7.0f, 1.5f), &height)));
    EXPECT_EQ(height, 7.0f);
    SetTerrainManager(saved);
}
