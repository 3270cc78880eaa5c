/*
 * Pins the stored form of a mesh byte by byte and checks that inconsistent data is refused.
 * TinyMesh builds a mesh in memory, and TinyMeshRawBytes spells out the bytes it should become on
 * top of TinyMeshPrefix, which the compressed form and the offset arithmetic also use. The tests
 * write with RecordTransferTest::Write, compare, and read back into a new mesh. A change to a
 * stored field's order, width or padding therefore has to be made in these helpers as well as in
 * the mesh's transfer code.
 */
#include "Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include <cmath>
#include <cstring>

using RecordTransferTest::Bytes;
using RecordTransferTest::Layout;

namespace
{
// Three positions, one triangle, two blend shapes named "a" and "bc", one shape vertex and one
// bind pose whose in-memory element 1 (row 1, column 0) is 5.
MeshPtr TinyMesh()
{
    MeshPtr mesh = NewMesh();
    mesh->SetName("m");
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    MeshSetVertices(*mesh, positions, 3);
    const int32_t triangle[] = {0, 1, 2};
    MeshSetIndices(*mesh, triangle, 3, 0, kPrimitiveTriangles);
    MeshBlendShape a;
    a.name = "a";
    a.vertexCount = 1;
    a.aabbMaxDelta = Vector3f(1, 1, 1);
    a.hasNormals = true;
    MeshBlendShape bc;
    bc.name = "bc";
    bc.firstVertex = 1;
    bc.hasTangents = true;
    mesh->m_Shapes = {a, bc};
    mesh->m_ShapeVertices.push_back(MeshBlendShapeVertex{{1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 2});
    Matrix4x4f pose;
    pose.SetIdentity();
    // Memory is column-major while the stored form goes row by row, so element 1 is written as the
    // fifth float: 1 0 0 0, then 5 1 0 0.
    pose[1] = 5;
    mesh->m_BindPose.push_back(pose);
    return mesh;
}

Layout& Floats(Layout& layout, std::initializer_list<float> values)
{
    for (float v : values)
        layout.F32(v);
    return layout;
}

void EmptyFloatVector(Layout& l) { l.U32(0).F32(0).F32(0).U32(0).U8(0).Align(); }
void EmptyIntVector(Layout& l) { l.U32(0).U32(0).U8(0).Align(); }

// The stored form of TinyMesh up to its vertex data's size field (exclusive).
Layout TinyMeshPrefix(uint8_t compression)
{
    Layout l;
    l.String("m");
    // One submesh: first byte 0, 3 indices, topology 0, first vertex 0, 3 vertices. Its bounds
    // follow as centre and extent, both (0.5, 0.5, 0) for a triangle spanning 0 to 1 in x and y.
    l.U32(1).U32(0).U32(3).I32(0).U32(0).U32(3);
    Floats(l, {0.5f, 0.5f, 0, 0.5f, 0.5f, 0});
    l.U32(2).String("a").U32(0).U32(1);
    Floats(l, {0, 0, 0, 1, 1, 1}).U8(1).U8(0);
    // The second name's length follows the two flag bytes directly.
    l.U32(2).U8('b').U8('c').Align().U32(1).U32(0);
    Floats(l, {0, 0, 0, 0, 0, 0}).U8(0).U8(1);
    l.Align();
    l.U32(1);
    Floats(l, {1, 2, 3, 0, 0, 1, 1, 0, 0}).I32(2);
    l.U8(compression).U8(0).U8(1).U8(0).U8(0).Align();
    return l;
}

Bytes TinyMeshRawBytes(uint8_t compression)
{
    Layout l = TinyMeshPrefix(compression);
    // The length is in bytes: three 16-bit indices, low byte first, make 6 before padding.
    l.U32(6).U8(0).U8(0).U8(1).U8(0).U8(2).U8(0).Align();
    l.U32(0);
    l.U32(1);
    Floats(l, {1, 0, 0, 0, 5, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // Vertex data starts with channel mask 1, 3 vertices and 6 channel slots. Slot 0 is stream 0,
    // offset 0, format 0, dimension 3; the other five are four zero bytes apiece.
    l.U32(1).U32(3).U32(6).U8(0).U8(0).U8(0).U8(3);
    for (int c = 1; c < 6; ++c)
        l.U32(0);
    // Four stream slots of 12 bytes. The first has channel mask 1, offset 0 and stride 12, which
    // with 3 vertices gives the 36 data bytes below.
    l.U32(4).U32(1).U32(0).U8(12).U8(0).U8(0).U8(0);
    for (int s = 1; s < 4; ++s)
        l.U32(0).U32(0).U32(0);
    l.U32(36);
    Floats(l, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    l.Align();
    for (int i = 0; i < 5; ++i)
        EmptyFloatVector(l);
    for (int i = 0; i < 6; ++i)
        EmptyIntVector(l);
    Floats(l, {0.5f, 0.5f, 0, 0.5f, 0.5f, 0}).I32(0);
    return l.bytes;
}
} // namespace

TEST(MeshSerialization, TinyMeshMatchesItsHandWrittenBytesAndReadsBack)
{
    MeshPtr mesh = TinyMesh();
    const Bytes written = RecordTransferTest::Write(*mesh);
    // Comparing with hand-written bytes catches a layout change that reader and writer share,
    // which a round trip alone would let through.
    EXPECT_EQ(written, TinyMeshRawBytes(0));

    MeshPtr back = NewMesh();
    EXPECT_EQ(RecordTransferTest::Read(written, *back), written.size());
    EXPECT_EQ(RecordTransferTest::Write(*back), written);
    EXPECT_EQ(back->m_Shapes[1].name, "bc");
    EXPECT_EQ(back->m_BindPose[0][1], 5.0f);
    Vector3f p[3];
    MeshGetVertices(*back, p);
    EXPECT_EQ(p[2], Vector3f(0, 1, 0));
}

TEST(MeshSerialization, CompressedMeshesStoreNoRawGeometryButObjectCopiesDo)
{
    MeshPtr mesh = TinyMesh();
    mesh->m_MeshCompression = 1;
    const Bytes compressed = RecordTransferTest::Write(*mesh);
    Layout expectedPrefix = TinyMeshPrefix(1);
    // Empty index buffer and skin, the bind pose in full, then an empty vertex data.
    expectedPrefix.U32(0).U32(0).U32(1);
    Floats(expectedPrefix, {1, 0, 0, 0, 5, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    expectedPrefix.U32(0).U32(0).U32(6);
    // Guards the iterator range on the next line, which would run past the end of a shorter
    // buffer. The data after the prefix is not compared as bytes but checked by reading it back.
    ASSERT_GT(compressed.size(), expectedPrefix.bytes.size());
    EXPECT_EQ(Bytes(compressed.begin(), compressed.begin() + long(expectedPrefix.bytes.size())), expectedPrefix.bytes);

    // An object copy carries the raw form, compression level and all.
    EXPECT_EQ(RecordTransferTest::Write(*mesh, kTransferObjectCopy), TinyMeshRawBytes(1));

    MeshPtr back = NewMesh();
    EXPECT_EQ(RecordTransferTest::Read(compressed, *back), compressed.size());
    ASSERT_EQ(MeshGetVertexCount(*back), 3u);
    Vector3f p[3];
    MeshGetVertices(*back, p);
    for (int i = 0; i < 3; ++i)
    {
        const Vector3f original[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        EXPECT_NEAR(p[i].x, original[i].x, 1.0f / 1048575.0f);
        EXPECT_NEAR(p[i].y, original[i].y, 1.0f / 1048575.0f);
    }
    dynamic_array<int> triangles;
    MeshGetTriangles(*back, triangles);
    EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.end()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(back->m_BindPose.size(), 1u);
}

TEST(MeshSerialization, TypeTreeNamesTheFieldsInOrder)
{
    MeshPtr mesh = TinyMesh();
    const std::string tree = RecordTransferTest::DescribeTypeTree(*mesh, sizeof(Mesh));
    const char* fields[] = {"Mesh Base", "SubMesh data", "AABB localAABB", "Vector3f m_Center", "MeshBlendShape data", "MeshBlendShapeVertex data",
                            "UInt8 m_MeshCompression", "bool m_KeepIndices", "BoneInfluence data", "float weight[3]", "Matrix4x4f data",
                            "float e10", "VertexData m_VertexData", "ChannelInfo data", "StreamInfo data", "UInt8 dividerOp",
                            "UInt16 frequency", "CompressedMesh m_CompressedMesh", "PackedBitVector m_Colors", "int m_MeshUsageFlags"};
    size_t at = 0;
    for (const char* field : fields)
    {
        // Searching from the last match enforces order yet allows other fields in between. The
        // position stays on the start of the match, so a name listed twice in a row would find
        // itself again.
        const size_t found = tree.find(field, at);
        ASSERT_NE(found, std::string::npos) << field << " after position " << at << " in\n" << tree;
        at = found;
    }
    EXPECT_NE(tree.find(" v8\n"), std::string::npos);
    // The 44 bytes are five 4-byte fields and a 24-byte box of two vectors.
    EXPECT_NE(tree.find("SubMesh data 44 0x1 v2"), std::string::npos) << tree;
}

TEST(MeshSerialization, InconsistentStoredMeshesLoadEmptyWithAnError)
{
    struct Case
    {
        const char* what;
        void (*spoil)(Mesh&);
        const char* message;
    };
    // The mesh is spoiled before the write, which stores it as it is; the read is what refuses.
    // Row one overwrites the low byte of the third 16-bit index, giving index 9 with 3 vertices.
    // Row two needs 4 * 2 = 8 bytes of a 6-byte buffer. Row three would fit in bytes 1 and 2 but
    // starts off a 16-bit boundary.
    const Case cases[] = {
        {"index past the vertices", [](Mesh& m) { m.m_IndexBuffer[4] = 9; }, "an index is not below the vertex count"},
        {"submesh past the buffer", [](Mesh& m) { m.m_SubMeshes[0].indexCount = 4; }, "a submesh's indices lie outside the index buffer"},
        {"odd first byte", [](Mesh& m) { m.m_SubMeshes[0].firstByte = 1; m.m_SubMeshes[0].indexCount = 1; },
         "a submesh's indices lie outside the index buffer"},
        {"skin of two", [](Mesh& m) { m.m_Skin.resize_initialized(2, BoneInfluence{}); }, "its bone weights are not one per vertex"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MeshPtr mesh = TinyMesh();
        c.spoil(*mesh);
        const Bytes bytes = RecordTransferTest::Write(*mesh);
        MeshPtr back = NewMesh();
        ConsoleOutput output;
        RecordTransferTest::Read(bytes, *back);
        EXPECT_TRUE(output.Contains("Mesh 'm' is refused and loads empty: ")) << output.Text();
        EXPECT_TRUE(output.Contains(c.message)) << output.Text();
        EXPECT_EQ(MeshGetVertexCount(*back), 0u);
        EXPECT_TRUE(back->m_IndexBuffer.empty());
        EXPECT_EQ(MeshGetSubMeshCount(*back), 1u);
    }
}

TEST(MeshSerialization, VertexDataWhoseSizeOrCountDisagreesIsRefused)
{
    const Bytes good = TinyMeshRawBytes(0);
    // Offset of the vertex count and of the data size inside the stored form.
    Layout prefix = TinyMeshPrefix(0);
    prefix.U32(6).U8(0).U8(0).U8(1).U8(0).U8(2).U8(0).Align().U32(0).U32(1);
    Floats(prefix, {1, 0, 0, 0, 5, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const size_t countAt = prefix.bytes.size() + 4;
    // Counted from the end of the bind pose: 8 for mask and vertex count, 4 for the channel count,
    // 6 * 4 for the channels, 4 for the stream count and 4 * 12 for the streams.
    const size_t sizeAt = prefix.bytes.size() + 8 + 4 + 24 + 4 + 48;
    ASSERT_EQ(good[sizeAt], 36);
    const size_t positionFormatAt = countAt + 4 + 4 + 2;
    ASSERT_EQ(good[positionFormatAt + 1], 3);
    struct Case
    {
        size_t at;
        uint32_t value;
        size_t width;
        const char* message;
    };
    // The layout needs 3 * 12 = 36 bytes. Row one claims 32, and row two needs 2 * 12 = 24 against
    // a stored 36. In row three the size disagrees as well, yet the message expected is the one
    // about the vertex limit.
    const Case cases[] = {
        {sizeAt, 32, 4, "its data size does not match its layout"},
        {countAt, 2, 4, "its data size does not match its layout"},
        {countAt, 65536, 4, "it has more than 65535 vertices"},
        // Signed-byte positions: no channel layout stores them, the readers take positions as floats.
        {positionFormatAt, kChannelFormatByte, 1, "a channel has a format or dimension no channel layout gives it"},
    };
    for (const Case& c : cases)
    {
        Bytes bad = good;
        // The width keeps the one-byte patch off the dimension byte beside it. Copying from the
        // front of value takes its low byte, which relies on a little-endian host.
        std::memcpy(&bad[c.at], &c.value, c.width);
        MeshPtr back = NewMesh();
        ConsoleOutput output;
        RecordTransferTest::Read(bad, *back);
        EXPECT_TRUE(output.Contains(c.message)) << output.Text();
        EXPECT_TRUE(output.Contains("Mesh 'm' is refused and loads empty")) << output.Text();
        EXPECT_EQ(MeshGetVertexCount(*back), 0u);
        EXPECT_EQ(back->m_VertexData.GetDataPtr(), nullptr);
    }
}
