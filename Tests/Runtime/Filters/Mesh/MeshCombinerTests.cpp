/*
 * Combines small hand-built meshes through CombineMeshes and compares the target's vertices,
 * indices, channels and skin data with values worked out by hand. Quad supplies geometry, Record
 * wraps a mesh with a scale matrix, and Indices and Normals copy results out for comparison. In
 * the calls here the first flag merges the records into one submesh and the second applies their
 * matrices. Refused input returns false with a logged message, while null meshes and bad submesh
 * indices are warned about and the call still succeeds.
 */
#include "Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Runtime/Camera/CameraTestSupport.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"

#include <vector>

namespace
{
// A unit quad in the xy plane: 4 vertices, 6 indices, normals +z, UV0 at the corners.
MeshPtr Quad(bool normals = true)
{
    // The winding 0 1 2, 0 2 3 is the baseline for the expected index lists in the tests, so
    // changing it or the vertex order breaks them.
    MeshPtr mesh = NewMesh();
    mesh->SetName("Quad");
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    MeshSetVertices(*mesh, positions, 4);
    if (normals)
    {
        const Vector3f n[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        MeshSetNormals(*mesh, n, 4);
    }
    const Vector2f uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    MeshSetUv(*mesh, 0, uv, 4);
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
    MeshSetIndices(*mesh, triangles, 6, 0, kPrimitiveTriangles);
    return mesh;
}

// Takes no ownership of the mesh, so the caller's MeshPtr has to outlive the combine. The scale
// goes on the matrix diagonal; a single negative factor makes a mirroring matrix, as (-1, 1, 1)
// has determinant -1.
CombineInstance Record(Mesh* mesh, const Vector3f& scale = Vector3f(1, 1, 1))
{
    CombineInstance record;
    record.mesh = mesh;
    record.transform.SetIdentity();
    record.transform.Get(0, 0) = scale.x;
    record.transform.Get(1, 1) = scale.y;
    record.transform.Get(2, 2) = scale.z;
    return record;
}

std::vector<int> Indices(const Mesh& mesh, uint32_t submesh)
{
    dynamic_array<int> out(kMemGeometry);
    MeshGetIndices(mesh, out, submesh);
    return std::vector<int>(out.begin(), out.end());
}

std::vector<Vector3f> Normals(const Mesh& mesh)
{
    std::vector<Vector3f> out(MeshGetVertexCount(mesh));
    MeshGetNormals(mesh, out.data());
    return out;
}
} // namespace

TEST(MeshCombiner, TwoQuadsMergedOrKeptApart)
{
    MeshPtr a = Quad(), b = Quad(), target = NewMesh();
    ASSERT_TRUE(CombineMeshes({Record(a.get()), Record(b.get())}, *target, true, true));
    EXPECT_EQ(MeshGetVertexCount(*target), 8u);
    ASSERT_EQ(MeshGetSubMeshCount(*target), 1u);
    EXPECT_EQ(Indices(*target, 0), (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));

    ASSERT_TRUE(CombineMeshes({Record(a.get()), Record(b.get())}, *target, false, true));
    ASSERT_EQ(MeshGetSubMeshCount(*target), 2u);
    // Submesh 1 still counts from the start of the shared vertex buffer: b's indices are shifted
    // by a's 4 vertices, so 0 becomes 4 and 3 becomes 7.
    EXPECT_EQ(Indices(*target, 1), (std::vector<int>{4, 5, 6, 4, 6, 7}));
}

TEST(MeshCombiner, AMirroringMatrixReversesTheWindingOnlyWhenApplied)
{
    MeshPtr a = Quad(), target = NewMesh();
    ASSERT_TRUE(CombineMeshes({Record(a.get(), Vector3f(-1, 1, 1))}, *target, true, true));
    // The list is reversed as a whole, not triple by triple: 0 1 2 0 2 3 read backwards is 3 2 0 2
    // 1 0. Both triangles flip, and the last one comes first.
    EXPECT_EQ(Indices(*target, 0), (std::vector<int>{3, 2, 0, 2, 1, 0}));
    std::vector<Vector3f> positions(4);
    MeshGetVertices(*target, positions.data());
    EXPECT_EQ(positions[1], Vector3f(-1, 0, 0));

    // Copied vertices keep their winding.
    ASSERT_TRUE(CombineMeshes({Record(a.get(), Vector3f(-1, 1, 1))}, *target, true, false));
    EXPECT_EQ(Indices(*target, 0), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    MeshGetVertices(*target, positions.data());
    EXPECT_EQ(positions[1], Vector3f(1, 0, 0));
}

TEST(MeshCombiner, NormalsTangentsUVsAndColoursOfMixedInputs)
{
    MeshPtr lit = Quad(), unlit = Quad(false), target = NewMesh();
    // A rotated normal under a uniform scale keeps unit length; a non-uniform one is renormalised.
    const Vector3f diagonal[] = {{0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}};
    MeshSetNormals(*lit, diagonal, 4);
    const ColorRGBA32 red[] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
    MeshSetColors32(*lit, red, 4);

    // Record order fixes the vertex ranges checked below: uniform fills 0 to 3, stretched 4 to 7
    // and plain 8 to 11.
    CombineInstance uniform = Record(lit.get(), Vector3f(2, 2, 2));
    CombineInstance stretched = Record(lit.get(), Vector3f(2, 1, 1));
    CombineInstance plain = Record(unlit.get());
    plain.lightmapTilingOffset = Vector4f(0.5f, 0.5f, 0.25f, 0.0f);
    ASSERT_TRUE(CombineMeshes({uniform, stretched, plain}, *target, true, true));

    const std::vector<Vector3f> normals = Normals(*target);
    EXPECT_NEAR(Magnitude(normals[0]), 1.0f, 1e-6f);
    EXPECT_NEAR(normals[0].x, 0.6f, 1e-6f);
    EXPECT_NEAR(Magnitude(normals[4]), 1.0f, 1e-6f);
    // The inverse transpose of scale (2, 1, 1) turns (0.6, 0, 0.8) into (0.3, 0, 0.8), whose
    // length is about 0.854, so x ends near 0.351.
    EXPECT_LT(normals[4].x, 0.6f); // the inverse transpose shortens x, then it is renormalised
    EXPECT_EQ(normals[8], Vector3f(0, 1, 0));

    std::vector<Vector2f> uv1(12);
    MeshGetUv(*target, 1, uv1.data());
    // Tiling is the first two components and offset the last two: 1 * 0.5 + 0.25 = 0.75 and 1 *
    // 0.5 + 0 = 0.5.
    EXPECT_EQ(uv1[10], Vector2f(0.75f, 0.5f)); // UV0 (1, 1) through the tiling offset
    EXPECT_EQ(uv1[2], Vector2f(1, 1));

    std::vector<ColorRGBA32> colours(12);
    MeshGetColors32(*target, colours.data());
    EXPECT_EQ(colours[0].g, 0);
    EXPECT_EQ(colours[8].g, 255); // white where the input had no colours
}

TEST(MeshCombiner, SkinnedInputsAppendTheirBindPoses)
{
    MeshPtr a = Quad(), b = Quad(), target = NewMesh();
    a->m_Skin.resize_initialized(4, BoneInfluence{{1, 0, 0, 0}, {1, 0, 0, 0}});
    a->m_BindPose.resize_initialized(2, Matrix4x4f().SetIdentity());
    b->m_Skin.resize_initialized(4, BoneInfluence{{1, 0, 0, 0}, {1, 0, 0, 0}});
    b->m_BindPose.resize_initialized(3, Matrix4x4f().SetIdentity());
    ASSERT_TRUE(CombineMeshes({Record(a.get()), Record(b.get())}, *target, true, true));
    EXPECT_EQ(target->m_BindPose.size(), 5u);
    ASSERT_EQ(target->m_Skin.size(), 8u);
    EXPECT_EQ(target->m_Skin[0].boneIndex[0], 1);
    // a brings 2 bind poses, so b's bone 1 becomes 1 + 2 = 3; without the shift b's vertices would
    // follow a's bones.
    EXPECT_EQ(target->m_Skin[4].boneIndex[0], 3);
}

TEST(MeshCombiner, RefusalsLeaveTheTargetAsItWas)
{
    MeshPtr quad = Quad(), target = Quad();
    target->SetName("Target");
    MeshPtr unreadable = Quad();
    unreadable->m_IsReadable = false;
    MeshPtr lines = NewMesh();
    const Vector3f points[] = {{0, 0, 0}, {1, 0, 0}};
    MeshSetVertices(*lines, points, 2);
    const int32_t segment[] = {0, 1};
    MeshSetIndices(*lines, segment, 2, 0, kPrimitiveLines);
    // One such mesh fits under the limit of 65535 vertices, but two records of it make 80000.
    // Whole vertex arrays count, though the triangle uses just 3 vertices.
    MeshPtr large = NewMeshWithVertices(40000);
    const int32_t triangle[] = {0, 1, 2};
    MeshSetIndices(*large, triangle, 3, 0, kPrimitiveTriangles);

    // The unreadable mesh follows a valid one, so a combiner that wrote records as it met them
    // would leave the target changed.
    const struct
    {
        std::vector<CombineInstance> records;
        const char* message;
    } cases[] = {
        {{Record(quad.get()), Record(unreadable.get())}, "Cannot combine mesh that does not allow access: Quad"},
        {{Record(target.get())}, "Cannot combine into a mesh that is also in the CombineInstances input: Target"},
        {{Record(lines.get())}, "Cannot combine submesh 0 of mesh : only triangles, strips and quads combine."},
        {{Record(large.get()), Record(large.get())},
         "Cannot combine meshes into Target: 80000 vertices in all, the most a mesh may have is 65535."},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(CombineMeshes(c.records, *target, true, true)) << c.message;
        EXPECT_EQ(log.Count(c.message), 1) << c.message;
        EXPECT_EQ(MeshGetVertexCount(*target), 4u);
        EXPECT_EQ(Indices(*target, 0), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    }

    // Cleared after the loop, since the cases above need a target that passes this check.
    target->m_IsReadable = false;
    LogCapture log;
    EXPECT_FALSE(CombineMeshes({Record(quad.get())}, *target, true, true));
    EXPECT_EQ(log.Count("Cannot combine into mesh that does not allow access: Target"), 1);
}

TEST(MeshCombiner, MissingMeshesAndBadSubmeshesAreWarnedAboutAndSkipped)
{
    MeshPtr quad = Quad(), target = NewMesh();
    CombineInstance bad = Record(quad.get());
    bad.subMeshIndex = 3;
    LogCapture log;
    // The two skipped records take up no vertices, so the last quad's indices start at 0.
    ASSERT_TRUE(CombineMeshes({Record(nullptr), bad, Record(quad.get())}, *target, true, true));
    EXPECT_EQ(log.Count("Combine mesh instance 0 is null."), 1);
    EXPECT_EQ(log.Count("Submesh index 3 is invalid for mesh Quad."), 1);
    EXPECT_EQ(MeshGetVertexCount(*target), 4u);
    EXPECT_EQ(Indices(*target, 0), (std::vector<int>{0, 1, 2, 0, 2, 3}));
}
