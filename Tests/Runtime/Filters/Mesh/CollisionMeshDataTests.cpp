/*
 * Turns small meshes into collision data and checks each stage: extraction into welded positions
 * and 16-bit triangles, cooking through the physics kit, and the versions kept with a mesh. The
 * fixture installs a recording kit that copies every cooking request, writes a three-byte tag as
 * the cooked stream and hands out a distinct address for each mesh created from one. Tests build
 * their meshes from the same five vertices, run a stage and compare the results with what the kit
 * recorded. The kit must stay installed until the kit meshes are given back, because it counts the
 * releases.
 */
#include "Common/ConsoleOutput.h"
#include "External/Physics/PhysicsKit.h"
#include "Runtime/Filters/Mesh/CollisionMeshData.h"
#include "Runtime/Filters/Mesh/MeshTestSupport.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <memory>
#include <vector>

namespace
{
// A kit that records what it is asked to cook and makes one record per mesh.
class RecordingKit : public PhysicsKit
{
public:
    // One cooking request. The points and indices are copied because the descriptor merely points
    // at the caller's memory; a convex request leaves the triangle fields zero or empty.
    struct Cooked
    {
        bool convex;
        uint32_t flags;
        float edgeThreshold;
        uint8_t heightFieldAxis;
        uint32_t triangleStride;
        std::vector<Vector3f> points;
        std::vector<uint16_t> triangles;
    };
    std::vector<Cooked> cooked;
    // Owns the integers whose addresses stand for kit meshes. Each has its own allocation, so
    // growing the vector does not change a handle already given out.
    std::vector<std::unique_ptr<int>> made;
    // Releasing counts and frees nothing; the addresses stay valid until the kit is destroyed.
    int released = 0;
    bool failCooking = false;

    bool CookTriangleMesh(const PhysicsTriangleMeshDescription& d, PhysicsMemoryStream& out) override
    {
        // Points are read as tightly packed Vector3f and indices as 16-bit, three to a triangle,
        // whatever strides the descriptor names.
        const auto* points = static_cast<const Vector3f*>(d.points);
        const auto* triangles = static_cast<const uint16_t*>(d.triangles);
        cooked.push_back({false, d.flags, d.convexEdgeThreshold, d.heightFieldVerticalAxis, d.triangleStride,
                          std::vector<Vector3f>(points, points + d.vertexCount),
                          std::vector<uint16_t>(triangles, triangles + 3 * d.triangleCount)});
        out.StoreBuffer("tri", 3);
        return !failCooking;
    }
    bool CookConvexMesh(const PhysicsConvexMeshDescription& d, PhysicsMemoryStream& out) override
    {
        const auto* points = static_cast<const Vector3f*>(d.points);
        cooked.push_back({true, d.flags, 0.0f, 0, 0, std::vector<Vector3f>(points, points + d.vertexCount), {}});
        out.StoreBuffer("cvx", 3);
        return !failCooking;
    }
    PhysicsTriangleMesh* CreateTriangleMesh(PhysicsMemoryStream& cooked) override
    {
        char tag[3];
        // A stream shorter than the tag gives null, so a mesh can come only from a stream that
        // something was written to. The tag's letters are not compared.
        if (!cooked.ReadBuffer(tag, 3))
            return nullptr;
        made.push_back(std::make_unique<int>(0));
        return reinterpret_cast<PhysicsTriangleMesh*>(made.back().get());
    }
    PhysicsConvexMesh* CreateConvexMesh(PhysicsMemoryStream& cooked) override
    {
        // Both tags are three bytes long, so the triangle path serves convex streams as well.
        return reinterpret_cast<PhysicsConvexMesh*>(CreateTriangleMesh(cooked));
    }
    void ReleaseTriangleMesh(PhysicsTriangleMesh*) override { ++released; }
    void ReleaseConvexMesh(PhysicsConvexMesh*) override { ++released; }
};

class CollisionMeshDataTest : public testing::Test
{
protected:
    void SetUp() override { SetPhysicsKit(&kit); }
    // The installed pointer refers to a member of the fixture, so it is cleared before the fixture
    // goes away.
    void TearDown() override { SetPhysicsKit(nullptr); }

    // Four positions, two of them the same point (with different UVs).
    static MeshPtr Quad(const std::vector<int32_t>& indices, int topology)
    {
        MeshPtr mesh = NewMesh();
        const Vector3f positions[5] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0)};
        const Vector2f uvs[5] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1), Vector2f(0.5f, 0.5f)};
        MeshSetVertices(*mesh, positions, 5);
        MeshSetUv(*mesh, 0, uvs, 5);
        MeshSetIndicesChecked(*mesh, indices.data(), uint32_t(indices.size()), 0, topology, kMeshIndices32Bit);
        return mesh;
    }

    // GoogleTest makes a new fixture for each test, so the records and the release count start
    // empty.
    RecordingKit kit;
};
} // namespace

TEST_F(CollisionMeshDataTest, ExtractionWeldsPositionsAndTurnsStripsIntoTriangles)
{
    // Index 4 is welded onto 1, so the last triangle 4, 2, 3 comes out as 1, 2, 3. The remap table
    // leads from an original vertex to its welded one.
    MeshPtr mesh = Quad({0, 1, 2, 0, 2, 3, 4, 2, 3}, kPrimitiveTriangles);
    dynamic_array<Vector3f> positions;
    dynamic_array<uint16_t> triangles, remap;
    ASSERT_TRUE(ExtractCollisionData(*mesh, positions, triangles, remap));
    EXPECT_EQ(positions.size(), 4u) << "vertex 4 sits where vertex 1 does";
    EXPECT_EQ(std::vector<uint16_t>(triangles.begin(), triangles.end()), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 1, 2, 3}));
    EXPECT_EQ(remap[4], 1);

    // A strip with a degenerate join contributes only its real triangles, odd ones turned.
    MeshPtr strip = Quad({0, 1, 3, 2, 2, 2}, kPrimitiveTriangleStrip);
    // The windows of the strip are (0,1,3), (1,3,2), (3,2,2) and (2,2,2). The second is odd and is
    // turned to (3,1,2) to keep its facing; the last two repeat an index and are dropped.
    ASSERT_TRUE(ExtractCollisionData(*strip, positions, triangles, remap));
    EXPECT_EQ(std::vector<uint16_t>(triangles.begin(), triangles.end()), (std::vector<uint16_t>{0, 1, 3, 3, 1, 2}));

    MeshPtr lines = Quad({0, 1, 1, 2}, kPrimitiveLines);
    {
        ConsoleOutput output;
        EXPECT_FALSE(ExtractCollisionData(*lines, positions, triangles, remap));
        EXPECT_TRUE(output.Contains("Failed to extract collision data: non-triangle mesh.")) << output.Text();
    }
    MeshPtr empty = NewMesh();
    {
        ConsoleOutput output;
        EXPECT_FALSE(ExtractCollisionData(*empty, positions, triangles, remap));
        EXPECT_EQ(output.Text(), "") << "no vertices: no message";
    }
}

TEST_F(CollisionMeshDataTest, CookingPassesTheDescriptorsAndDoublesASingleTriangle)
{
    MeshPtr mesh = Quad({0, 1, 2}, kPrimitiveTriangles);
    Matrix4x4f mirror;
    // One negative axis makes the scale mirror the mesh, which reverses the winding of its
    // triangles.
    mirror.SetScale(Vector3f(-2, 1, 1));
    void* cooked = CookCollisionMesh(*mesh, false, mirror, kNonUniformScaleTransform | kOddNegativeScaleTransform);
    ASSERT_NE(cooked, nullptr);
    ASSERT_EQ(kit.cooked.size(), 1u);
    const RecordingKit::Cooked& triangle = kit.cooked[0];
    EXPECT_EQ(triangle.flags, uint32_t(kCooking16BitIndices | kCookingFlipNormals)) << "odd negative scale flips normals";
    EXPECT_EQ(triangle.edgeThreshold, 0.001f);
    EXPECT_EQ(triangle.heightFieldAxis, 255);
    // Three 16-bit indices take 6 bytes.
    EXPECT_EQ(triangle.triangleStride, 6u);
    EXPECT_EQ(triangle.triangles, (std::vector<uint16_t>{0, 1, 2, 0, 1, 2})) << "one triangle goes twice";
    EXPECT_EQ(triangle.points[1], Vector3f(-2, 0, 0)) << "positions carried by the matrix";

    // The same matrix with no transform bits: the bits, not the matrix, decide whether positions
    // are transformed, so point 1 stays at (1, 0, 0) instead of moving to (-2, 0, 0).
    ASSERT_NE(CookCollisionMesh(*mesh, true, mirror, 0), nullptr);
    EXPECT_TRUE(kit.cooked[1].convex);
    EXPECT_EQ(kit.cooked[1].flags, uint32_t(kCookingComputeConvexHull));
    EXPECT_EQ(kit.cooked[1].points[1], Vector3f(1, 0, 0)) << "no transform bits, no transform";

    SetPhysicsKit(nullptr);
    EXPECT_EQ(CookCollisionMesh(*mesh, false, mirror, 0), nullptr) << "no kit, nothing cooked";
}

TEST_F(CollisionMeshDataTest, SharedVersionsAreMadeOnceAndMarkedDirtyByChanges)
{
    MeshPtr mesh = Quad({0, 1, 2, 0, 2, 3}, kPrimitiveTriangles);
    PhysicsTriangleMesh* shared = MeshGetSharedTriangleMesh(*mesh);
    ASSERT_NE(shared, nullptr);
    // The second request returns the kept version, and the cook count stays at 1.
    EXPECT_EQ(MeshGetSharedTriangleMesh(*mesh), shared);
    EXPECT_EQ(kit.cooked.size(), 1u);
    EXPECT_FALSE(mesh->m_CollisionMesh.IsDirty());

    // Only vertex 0 moves, from z 0 to z 1. The change sets the dirty flag, but the shared version
    // still has the old shape.
    const Vector3f moved[5] = {Vector3f(0, 0, 1), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0)};
    MeshSetVertices(*mesh, moved, 5);
    EXPECT_TRUE(mesh->m_CollisionMesh.IsDirty());
    EXPECT_EQ(MeshGetSharedTriangleMesh(*mesh), shared) << "kept, never remade";

    // Without kept vertices no version can be made.
    MeshPtr released = Quad({0, 1, 2}, kPrimitiveTriangles);
    released->m_VertexData.Deallocate();
    {
        ConsoleOutput output;
        EXPECT_EQ(MeshGetSharedConvexMesh(*released), nullptr);
        EXPECT_TRUE(output.Contains("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"))
            << output.Text();
    }
    mesh.reset();
    // The other mesh never got a version, so only one release is due.
    EXPECT_EQ(kit.released, 1) << "the mesh gives its version back";
}

TEST_F(CollisionMeshDataTest, FlaggedMeshesCookWhileLoadingAndBecomeKitMeshesAfterLoad)
{
    MeshPtr mesh = Quad({0, 1, 2, 0, 2, 3}, kPrimitiveTriangles);
    mesh->m_MeshUsageFlags = kMeshBuildTriangleMesh | kMeshBuildConvexMesh;
    CollisionMeshData data;
    // Cooking fills streams without creating kit meshes; those are made from the streams in
    // AwakeAfterLoad, which then drops the streams.
    data.PrepareOnLoadingThread(*mesh);
    EXPECT_TRUE(data.HasPreparedStreams());
    EXPECT_EQ(data.GetTriangleMesh(), nullptr);
    data.AwakeAfterLoad(kDidLoadFromDiskThreaded);
    EXPECT_FALSE(data.HasPreparedStreams());
    EXPECT_NE(data.GetTriangleMesh(), nullptr);
    EXPECT_NE(data.GetConvexMesh(), nullptr);
    EXPECT_FALSE(data.IsDirty()) << "loaded from disk";
    // No streams are left by now, so this call just shows that the awake mode decides the dirty
    // flag.
    data.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_TRUE(data.IsDirty()) << "not from disk: the versions may not match";
    data.Release();
    // One triangle and one convex version.
    EXPECT_EQ(kit.released, 2);
}
