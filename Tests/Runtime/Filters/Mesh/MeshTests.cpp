/*
 * Exercises a mesh through its free functions: setting vertices, channels and indices, splitting
 * into submeshes, reading triangles back, and deriving bounds, normals, instances and transformed
 * copies. Positions come first in each case, since they fix the vertex count that channel lengths
 * and index values are checked against. Refused input is checked twice over, by the console
 * message and by the mesh state left behind, so a ConsoleOutput is created before the call whose
 * message it must catch. Each test builds its own meshes.
 */
#include "Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Common/ConsoleOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Copies the engine's array into a std::vector so that whole triangle lists can be compared with
// one expectation.
std::vector<int> Triangles(const Mesh& mesh)
{
    dynamic_array<int> out;
    MeshGetTriangles(mesh, out);
    return std::vector<int>(out.begin(), out.end());
}
} // namespace

TEST(Mesh, NewMeshHasOneEmptySubmeshNoChannelsAndZeroBounds)
{
    MeshPtr mesh = NewMesh();
    EXPECT_EQ(MeshGetSubMeshCount(*mesh), 1u);
    EXPECT_EQ(mesh->m_SubMeshes[0].indexCount, 0u);
    EXPECT_EQ(MeshGetChannelMask(*mesh), 0u);
    EXPECT_EQ(mesh->m_LocalAABB, AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
    EXPECT_TRUE(Triangles(*mesh).empty());
    EXPECT_TRUE(mesh->m_VerticesDirty && mesh->m_IndicesDirty);
}

TEST(Mesh, VertexLimitsAndTheirMessages)
{
    {
        MeshPtr mesh = NewMesh();
        ConsoleOutput output;
        // 65536 is one past the largest accepted count. The refused call leaves the mesh with no
        // vertices, and the same array cut to 65535 goes in.
        std::vector<Vector3f> many(65536, Vector3f(1, 2, 3));
        MeshSetVertices(*mesh, many.data(), 65536);
        EXPECT_TRUE(output.Contains("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.")) << output.Text();
        EXPECT_EQ(MeshGetVertexCount(*mesh), 0u);
        MeshSetVertices(*mesh, many.data(), 65535);
        EXPECT_EQ(MeshGetVertexCount(*mesh), 65535u);
    }
    MeshPtr mesh = NewMeshWithVertices(4);
    // Index 3 makes the fourth vertex necessary, so an array of three vertices must be refused
    // while this triangle exists.
    const int32_t triangle[] = {0, 1, 3};
    ASSERT_TRUE(MeshSetIndices(*mesh, triangle, 3, 0, kPrimitiveTriangles));
    std::vector<Vector3f> three(3, Vector3f(0, 0, 0));
    {
        ConsoleOutput output;
        MeshSetVertices(*mesh, three.data(), 3);
        EXPECT_TRUE(output.Contains("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array."))
            << output.Text();
    }
    EXPECT_EQ(MeshGetVertexCount(*mesh), 4u);
    // Clearing drops the triangle along with the vertices, so nothing refers to vertex 3 any more
    // and the same three positions are accepted.
    MeshClear(*mesh, true);
    MeshSetVertices(*mesh, three.data(), 3);
    EXPECT_EQ(MeshGetVertexCount(*mesh), 3u);
}

TEST(Mesh, GrowingGivesNewVerticesWhiteColoursAndZeroNormalsAndUVs)
{
    MeshPtr mesh = NewMeshWithVertices(4);
    const ColorRGBA32 red[4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
    const Vector3f up[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    const Vector2f uv[4] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    MeshSetColors32(*mesh, red, 4);
    MeshSetNormals(*mesh, up, 4);
    MeshSetUv(*mesh, 0, uv, 4);
    std::vector<Vector3f> six(6, Vector3f(5, 5, 5));
    // Growing from 4 to 6 must carry the old channel values over and fill vertices 4 and 5 with
    // defaults, or they would show whatever the enlarged buffer held.
    MeshSetVertices(*mesh, six.data(), 6);
    std::vector<ColorRGBA32> colors(6);
    std::vector<Vector3f> normals(6);
    std::vector<Vector2f> uvs(6);
    MeshGetColors32(*mesh, colors.data());
    MeshGetNormals(*mesh, normals.data());
    MeshGetUv(*mesh, 0, uvs.data());
    EXPECT_EQ(colors[3], ColorRGBA32(255, 0, 0, 255));
    for (int v = 4; v < 6; ++v)
    {
        EXPECT_EQ(colors[v], ColorRGBA32(255, 255, 255, 255));
        EXPECT_EQ(normals[v], Vector3f(0, 0, 0));
        EXPECT_EQ(uvs[v].x, 0.0f);
    }
    EXPECT_EQ(normals[0], Vector3f(0, 1, 0));
}

TEST(Mesh, RefillAfterAClearThatKeptTheLayoutStartsFromDefaults)
{
    MeshPtr mesh = NewMeshWithVertices(4);
    const Vector3f odd[4] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    const ColorRGBA32 red[4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}};
    MeshSetNormals(*mesh, odd, 4);
    MeshSetColors32(*mesh, red, 4);
    // The argument true keeps the normal and colour channels in the layout with no vertices in
    // them. The odd values set above must not reappear when the mesh is filled again.
    MeshClear(*mesh, true);
    std::vector<Vector3f> eight(8, Vector3f(1, 1, 1));
    MeshSetVertices(*mesh, eight.data(), 8);
    // Prefilled with 9 so that a getter that wrote nothing could not pass for one that returned
    // zeros.
    std::vector<Vector3f> normals(8, Vector3f(9, 9, 9));
    std::vector<ColorRGBA32> colors(8);
    MeshGetNormals(*mesh, normals.data());
    MeshGetColors32(*mesh, colors.data());
    for (int v = 0; v < 8; ++v)
    {
        EXPECT_EQ(normals[v], Vector3f(0, 0, 0)) << v;
        EXPECT_EQ(colors[v], ColorRGBA32(255, 255, 255, 255)) << v;
    }
}

TEST(Mesh, BoundsFollowTheVertexCountNotTheValues)
{
    MeshPtr mesh = NewMeshWithVertices(3); // x 0..2
    EXPECT_EQ(mesh->m_LocalAABB, AABB(Vector3f(1, 2, -1), Vector3f(1, 2, 1)));
    const Vector3f moved[3] = {{10, 0, 0}, {12, 0, 0}, {14, 0, 0}};
    MeshSetVertices(*mesh, moved, 3);
    // The count is still 3, so the box from the first positions stays, with x centred on 1
    // although the vertices now span 10 to 14. Code that moves vertices without changing their
    // number has to recalculate the bounds itself.
    EXPECT_EQ(mesh->m_LocalAABB.m_Center.x, 1.0f);
    // The explicit call reads the values: x from 10 to 14 gives centre 12 and extent 2.
    MeshRecalculateBounds(*mesh);
    EXPECT_EQ(mesh->m_LocalAABB, AABB(Vector3f(12, 0, 0), Vector3f(2, 0, 0)));
}

// Bounds are gathered in several runs at once: the result must be bit for bit that of one pass in
// order, in which a value only gives way to a strictly smaller (larger) one: of -0 and +0 the first
// stays, NaN never enters. The runs split 4 items a run, plus a tail.
TEST(Mesh, BoundsAreThoseOfOnePassInOrder)
{
    const float nan = std::nanf("");
    auto onePass = [](const std::vector<Vector3f>& points) {
        Vector3f min(INFINITY, INFINITY, INFINITY), max(-INFINITY, -INFINITY, -INFINITY);
        for (const Vector3f& p : points)
        {
            // The argument order matters: std::min and std::max return their first argument unless
            // the second is strictly smaller or larger. The running value therefore survives a
            // zero of the other sign, and also a NaN, which compares false with everything.
            min = Vector3f(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
            max = Vector3f(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        }
        return AABB((max + min) * 0.5f, (max - min) * 0.5f);
    };
    // Compares the bytes because == treats -0 and +0 as equal, which would hide a difference in
    // which zero was kept.
    auto sameBits = [](const AABB& a, const AABB& b) {
        const float got[6] = {a.m_Center.x, a.m_Center.y, a.m_Center.z, a.m_Extent.x, a.m_Extent.y, a.m_Extent.z};
        const float want[6] = {b.m_Center.x, b.m_Center.y, b.m_Center.z, b.m_Extent.x, b.m_Extent.y, b.m_Extent.z};
        return std::memcmp(got, want, sizeof(got)) == 0;
    };
    // With four items to a run these counts cover a tail alone (1), one or two full rounds with
    // one left over (5 and 9), and two with three left over (11).
    for (uint32_t count : {1u, 5u, 9u, 11u})
        for (uint32_t first = 0; first < count; ++first)
        {
            // Zeros of both signs everywhere, the negative one at `first`, a NaN after it.
            std::vector<Vector3f> points(count, Vector3f(0.0f, 0.0f, 1.0f));
            // The sign of the centre reveals which zero was met first. With `first` at 0, min and
            // max both hold -0 and their sum is -0; with a later `first` both hold +0 and the
            // centre is +0.
            points[first] = Vector3f(-0.0f, -0.0f, 1.0f);
            if (first + 1 < count)
                points[first + 1] = Vector3f(nan, 0.0f, nan);
            MeshPtr mesh = NewMesh();
            MeshSetVertices(*mesh, points.data(), count);
            EXPECT_TRUE(sameBits(mesh->m_LocalAABB, onePass(points))) << count << " " << first;

            // The submesh's bounds take its indices in order, backwards here.
            std::vector<int32_t> indices;
            std::vector<Vector3f> indexed;
            for (uint32_t i = 0; i < 3 * count; ++i)
            {
                // The remainder is taken before the subtraction, so a count of 5 gives 4, 3, 2, 1,
                // 0 three times over. Using 3 * count indices keeps the total a multiple of 3 for
                // any count, and the reversed order changes which zero comes first.
                indices.push_back(int32_t(count - 1 - i % count));
                indexed.push_back(points[count - 1 - i % count]);
            }
            ASSERT_TRUE(MeshSetIndices(*mesh, indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles));
            EXPECT_TRUE(sameBits(mesh->m_SubMeshes[0].localAABB, onePass(indexed))) << count << " " << first;
            EXPECT_EQ(mesh->m_SubMeshes[0].firstVertex, 0u);
            EXPECT_EQ(mesh->m_SubMeshes[0].vertexCount, count);
        }
}

TEST(Mesh, ChannelSettersRemoveOnNullAndRefuseOtherLengths)
{
    MeshPtr mesh = NewMeshWithVertices(3);
    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    MeshSetNormals(*mesh, normals, 3);
    {
        ConsoleOutput output;
        // Two normals for three vertices are refused, and the normals already stored remain, as
        // the mask check after this block shows.
        MeshSetNormals(*mesh, normals, 2);
        const Vector2f uvs[2] = {};
        // Messages number UV sets from 1 while the argument counts from 0, so channel 1 is
        // reported as uv2. The refusal must not add the channel either.
        MeshSetUv(*mesh, 1, uvs, 2);
        EXPECT_TRUE(output.Contains("Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."))
            << output.Text();
        EXPECT_TRUE(output.Contains("Mesh.uv2 is out of bounds.")) << output.Text();
    }
    EXPECT_EQ(MeshGetChannelMask(*mesh), uint32_t(kVertexMaskPosition | kVertexMaskNormal));
    // Null with length 0 asks for removal: the channel leaves the mask altogether instead of being
    // filled with defaults.
    MeshSetNormals(*mesh, nullptr, 0);
    EXPECT_EQ(MeshGetChannelMask(*mesh), uint32_t(kVertexMaskPosition));
    // A frozen channel layout ignores every setter.
    mesh->m_StreamCompression = 1;
    MeshSetNormals(*mesh, normals, 3);
    EXPECT_EQ(MeshGetChannelMask(*mesh), uint32_t(kVertexMaskPosition));
    const ColorRGBAf floatColors[3] = {{1.2f, -0.3f, 0.5f, NAN}, {}, {}};
    // The layout has to be unfrozen before the colours are set, or this setter would be ignored as
    // well.
    mesh->m_StreamCompression = 0;
    MeshSetColors(*mesh, floatColors, 3);
    ColorRGBA32 stored[3];
    MeshGetColors32(*mesh, stored);
    // Float colours are clamped to 0..1 before conversion: 1.2 gives 255 and -0.3 gives 0. The
    // value 0.5 * 255 = 127.5 rounds up to 128, and NaN ends as 0.
    EXPECT_EQ(stored[0], ColorRGBA32(255, 0, 128, 0));
}

TEST(Mesh, IndexChecksAndTheirMessages)
{
    MeshPtr mesh = NewMeshWithVertices(4);
    struct Case
    {
        std::vector<int32_t> indices;
        uint32_t submesh;
        int topology;
        bool nullArray;
        const char* message;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 0}, 0, kPrimitiveTriangles, false, "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {{0, 1, 2}, 1, kPrimitiveTriangles, false, "Failed setting triangles. Submesh index is out of bounds."},
        {{0, 1, -1}, 0, kPrimitiveTriangles, false, "Failed setting triangles. Some indices are referencing out of bounds vertices."},
        {{0, 1, 4}, 0, kPrimitiveTriangles, false, "Failed setting triangles. Some indices are referencing out of bounds vertices."},
        {{0, 1, 2}, 0, kPrimitiveTriangles, true, "failed setting triangles. triangles is NULL"},
    };
    // The mesh has four vertices, so 3 is the largest valid index: both 4 and -1 are refused. The
    // null case passes a length of 3, which sets it apart from null with length 0, used elsewhere
    // to empty a submesh.
    for (const Case& c : cases)
    {
        ConsoleOutput output;
        EXPECT_FALSE(MeshSetIndices(*mesh, c.nullArray ? nullptr : c.indices.data(), uint32_t(c.indices.size()), c.submesh, c.topology));
        EXPECT_TRUE(output.Contains(c.message)) << output.Text();
    }
    // Checked once after all the refusals, since a failed call must not leave part of its indices
    // in the buffer.
    EXPECT_TRUE(mesh->m_IndexBuffer.empty());
    const int32_t lines[] = {0, 1, 2, 3, 0};
    // The multiple-of-3 rule belongs to triangles. Five line indices are accepted and make 5 / 2 =
    // 2 whole lines, the last index being left over.
    EXPECT_TRUE(MeshSetIndices(*mesh, lines, 5, 0, kPrimitiveLines));
    EXPECT_EQ(MeshGetPrimitiveCount(*mesh), 2u);
}

TEST(Mesh, SubmeshRunsMoveWithTheirNeighbours)
{
    MeshPtr mesh = NewMeshWithVertices(8);
    MeshSetSubMeshCount(*mesh, 2);
    const int32_t first[] = {0, 1, 2};
    const int32_t second[] = {3, 4, 5, 5, 6, 7};
    ASSERT_TRUE(MeshSetIndices(*mesh, first, 3, 0, kPrimitiveTriangles));
    ASSERT_TRUE(MeshSetIndices(*mesh, second, 6, 1, kPrimitiveTriangles));
    EXPECT_EQ(mesh->m_SubMeshes[0].firstByte, 0u);
    // Indices take two bytes each, so the three of submesh 0 put submesh 1 at byte 6. Its vertex
    // range runs from the smallest index to the largest: 3 to 7, five vertices.
    EXPECT_EQ(mesh->m_SubMeshes[1].firstByte, 6u);
    EXPECT_EQ(mesh->m_SubMeshes[1].firstVertex, 3u);
    EXPECT_EQ(mesh->m_SubMeshes[1].vertexCount, 5u);
    // Emptying submesh 0 closes the 6-byte gap, so the first byte of submesh 1 must move down with
    // its data or it would read past its own indices.
    ASSERT_TRUE(MeshSetIndices(*mesh, nullptr, 0, 0, kPrimitiveTriangles));
    EXPECT_EQ(mesh->m_SubMeshes[1].firstByte, 0u);
    EXPECT_EQ(Triangles(*mesh), (std::vector<int>{3, 4, 5, 5, 6, 7}));

    MeshSetSubMeshCount(*mesh, 4);
    // Added submeshes are empty and start at the end of the used data: 6 indices of two bytes make
    // 12.
    EXPECT_EQ(mesh->m_SubMeshes[2].firstByte, 12u);
    EXPECT_EQ(mesh->m_SubMeshes[3].firstByte, 12u);
    // Submesh 1 starts at byte 0 because submesh 0 is empty, so dropping it and its successors
    // leaves no index data.
    MeshSetSubMeshCount(*mesh, 1);
    EXPECT_EQ(mesh->m_IndexBuffer.size(), 0u); // cut back to submesh 1's first byte
}

TEST(Mesh, TrianglesOfQuadsAndStripsAfterEarlierSubmeshes)
{
    MeshPtr mesh = NewMeshWithVertices(6);
    MeshSetSubMeshCount(*mesh, 3);
    const int32_t triangle[] = {5, 4, 3};
    const int32_t quad[] = {0, 1, 2, 3, 4, 5};
    const int32_t strip[] = {0, 1, 1, 2, 3}; // two degenerates, then (1, 2, 3) at an even position
    ASSERT_TRUE(MeshSetIndices(*mesh, triangle, 3, 0, kPrimitiveTriangles));
    ASSERT_TRUE(MeshSetIndices(*mesh, quad, 6, 1, kPrimitiveQuads)); // the incomplete group is ignored
    ASSERT_TRUE(MeshSetIndices(*mesh, strip, 5, 2, kPrimitiveTriangleStrip));
    // The quad (0, 1, 2, 3) splits along its 0-2 diagonal into (0, 1, 2) and (0, 2, 3), and
    // indices 4 and 5 form no second quad. The strip adds one triangle, because (0, 1, 1) and (1,
    // 1, 2) are dropped.
    EXPECT_EQ(Triangles(*mesh), (std::vector<int>{5, 4, 3, 0, 1, 2, 0, 2, 3, 1, 2, 3}));
    int out[3];
    // Triangle numbers run across submeshes and count what is really produced: one from the list,
    // two from the quad, then the strip's single one as number 3. Number 4 is therefore past the
    // end.
    EXPECT_TRUE(MeshGetTriangle(*mesh, 3, out));
    EXPECT_EQ(out[0], 1);
    EXPECT_FALSE(MeshGetTriangle(*mesh, 4, out));
    ConsoleOutput output;
    dynamic_array<int> list;
    // Valid submeshes are 0 to 2. Both getters report the bad index in their own words and leave
    // the list empty.
    MeshGetSubMeshTriangles(*mesh, list, 3);
    MeshGetIndices(*mesh, list, 3);
    EXPECT_TRUE(output.Contains("Failed getting triangles. Submesh index is out of bounds.")) << output.Text();
    EXPECT_TRUE(output.Contains("Failed getting indices. Submesh index is out of bounds.")) << output.Text();
    EXPECT_TRUE(list.empty());
}

TEST(Mesh, RecalculatedNormalsWeighByAreaAndLeaveUnusedVerticesZero)
{
    MeshPtr mesh = NewMesh();
    // Triangle 0-1-2 in the xy plane (area 0.5), triangle 1-3-2 tilted (area 1) sharing edge 1-2,
    // vertex 4 unused.
    const Vector3f positions[5] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 1}, {9, 9, 9}};
    MeshSetVertices(*mesh, positions, 5);
    const int32_t indices[] = {0, 1, 2, 1, 3, 2};
    ASSERT_TRUE(MeshSetIndices(*mesh, indices, 6, 0, kPrimitiveTriangles));
    MeshRecalculateNormals(*mesh);
    Vector3f normals[5];
    MeshGetNormals(*mesh, normals);
    EXPECT_EQ(normals[0], Vector3f(0, 0, 1));
    // Vertex 4 belongs to no triangle, so its sum is zero. It must stay zero, as dividing by its
    // length would give NaN.
    EXPECT_EQ(normals[4], Vector3f(0, 0, 0));
    // Shared vertex: (0, 0, 1) + (1, 0, 2) x ... = sum of raw cross products, normalised.
    const Vector3f e1(1, 2, 1), e2(-1, 1, 0); // p3 - p1, p2 - p1
    const Vector3f tilted(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
    // A raw cross product is twice as long as its triangle's area, so adding the products before
    // normalising gives larger triangles more say. Here (0, 0, 1) + (-1, -1, 3) = (-1, -1, 4),
    // which makes the normal about (-0.236, -0.236, 0.943).
    const Vector3f sum = Vector3f(0, 0, 1) + tilted;
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
    EXPECT_NEAR(normals[1].x, sum.x / length, 1e-6f);
    EXPECT_NEAR(normals[1].z, sum.z / length, 1e-6f);
}

TEST(Mesh, ClearKeepsOrDropsTheLayoutAndKeepsBindPoses)
{
    // The flag decides just the fate of the channel layout. With either value the vertices go, one
    // submesh remains and the two bind poses stay.
    for (bool keep : {true, false})
    {
        MeshPtr mesh = NewMeshWithVertices(3);
        const Vector2f uv[3] = {};
        MeshSetUv(*mesh, 0, uv, 3);
        mesh->m_BindPose.resize_initialized(2);
        MeshClear(*mesh, keep);
        EXPECT_EQ(MeshGetVertexCount(*mesh), 0u);
        EXPECT_EQ(MeshGetChannelMask(*mesh), keep ? uint32_t(kVertexMaskPosition | kVertexMaskUV0) : 0u);
        EXPECT_EQ(mesh->m_BindPose.size(), 2u);
        EXPECT_EQ(MeshGetSubMeshCount(*mesh), 1u);
    }
}

TEST(Mesh, InstancingCopiesOnceAndNeverAdoptsAReleasedSharedMesh)
{
    MeshPtr shared = NewMeshWithVertices(3);
    shared->SetName("Rock");
    MeshPtr owner = NewMesh(); // any object stands for the filter
    Mesh* instance = MeshInstantiateForOwner(shared.get(), *owner);
    ASSERT_NE(instance, shared.get());
    EXPECT_STREQ(instance->GetName(), "Rock Instance");
    EXPECT_EQ(MeshGetVertexCount(*instance), 3u);
    // The instance already belongs to this owner, so a second request returns it instead of making
    // another copy.
    EXPECT_EQ(MeshInstantiateForOwner(instance, *owner), instance);
    // The instance comes back as a raw pointer that no MeshPtr holds, so the test has to destroy
    // it itself.
    DestroyObjectNow(instance);

    // Once its vertex data is released, the mesh can no longer be copied. The call hands back the
    // shared mesh itself but must not record an owner on it, or one user would take over a mesh
    // that others share.
    shared->m_VertexData.Deallocate();
    ConsoleOutput output;
    EXPECT_EQ(MeshInstantiateForOwner(shared.get(), *owner), shared.get());
    EXPECT_EQ(shared->m_Owner, 0);
    EXPECT_TRUE(output.Contains("cannot be instantiated")) << output.Text();
}

TEST(Mesh, CopyTransformedMovesPointsAndNormalisesDirections)
{
    MeshPtr source = NewMeshWithVertices(2);
    const Vector3f normals[2] = {{1, 0, 0}, {0, 1, 0}};
    MeshSetNormals(*source, normals, 2);
    Matrix4x4f m;
    m.SetScale(Vector3f(2, 4, 1));
    // Follows SetScale and leaves the scale in place, so the matrix scales first and then moves
    // along z.
    m.SetPosition(Vector3f(0, 0, 10));
    MeshPtr copy = NewMesh();
    MeshCopyTransformed(*copy, *source, m);
    Vector3f p[2], n[2];
    MeshGetVertices(*copy, p);
    MeshGetNormals(*copy, n);
    // Vertex 1 starts at (1, 2, -1): scaled by (2, 4, 1) it is (2, 8, -1), and moving it by 10 in
    // z gives (2, 8, 9).
    EXPECT_EQ(p[1], Vector3f(2, 8, 9));
    // The scale stretches the normals to lengths 2 and 4, and normalising brings them back to 1.
    // The translation must not reach them, being directions.
    EXPECT_EQ(n[0], Vector3f(1, 0, 0));
    EXPECT_EQ(n[1], Vector3f(0, 1, 0));
    // The box is taken over from the source as it stands, so it does not describe the transformed
    // points until the bounds are recalculated.
    EXPECT_EQ(copy->m_LocalAABB, source->m_LocalAABB);
}
