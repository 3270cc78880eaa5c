/*
 * Follows a mesh's geometry from its CPU copies to the GPU buffer, using a fake device whose VBOs
 * record uploads and draw nothing. AwakeAfterLoad or MeshGetSharedVBO makes the mesh obtain a
 * buffer from the device's CreateVBO; the uploads collect in that RecordingVBO, which the tests
 * reach through the mesh. The checks count uploads, look at the declared channels and see which
 * CPU copies are left. Device settings are copied into a buffer at creation, so they must be set
 * before the mesh asks for one.
 */
#include "Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Runtime/Filters/Mesh/MeshGPUBuffers.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records what the mesh hands over; the device answers come from its settings.
class RecordingVBO : public VBO
{
public:
    bool needsSourceIndices = false;
    bool lost = false;
    std::vector<VertexBufferSource> vertexUploads;
    std::vector<IndexBufferSource> indexUploads;
    int unloads = 0;

    void UpdateVertexData(const VertexBufferSource& source) override { vertexUploads.push_back(source); }
    void UpdateIndexData(const IndexBufferSource& source) override { indexUploads.push_back(source); }
    void DrawVBO(const ChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, int, int, uint32_t) override {}
    bool MapVertexStream(MappedVertexStream&, int) override { return false; }
    void UnmapVertexStream(int) override {}
    bool IsVertexBufferLost() const override { return lost; }
    bool NeedsSourceIndices() const override { return needsSourceIndices; }
    void UnloadSourceVertices() override { ++unloads; }
    uint32_t GetSourceDataSize() const override { return 0; }
};

// Owns the buffers it hands out, and DeleteVBO just counts, so a buffer's records stay readable
// after the mesh has given it up.
class RecordingDevice : public FakeGfxDevice
{
public:
    bool needsSourceIndices = false;
    std::vector<std::unique_ptr<RecordingVBO>> created;
    int deleted = 0;

    VBO* CreateVBO() override
    {
        created.push_back(std::make_unique<RecordingVBO>());
        created.back()->needsSourceIndices = needsSourceIndices;
        return created.back().get();
    }
    void DeleteVBO(VBO*) override { ++deleted; }
};

class MeshGPUBuffersTest : public testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&device); }
    // Meshes local to a test body are destroyed before this runs, so the device is still installed
    // when they go.
    void TearDown() override { SetGfxDevice(nullptr); }

    // A triangle of three vertices with positions and UV0, as a load leaves it before its awake.
    MeshPtr LoadedTriangle(bool readable)
    {
        MeshPtr mesh = NewMeshWithVertices(3);
        const Vector2f uv[3] = {{0, 0}, {1, 0}, {0, 1}};
        MeshSetUv(*mesh, 0, uv, 3);
        const int32_t triangle[] = {0, 1, 2};
        MeshSetIndices(*mesh, triangle, 3, 0, kPrimitiveTriangles);
        mesh->m_IsReadable = readable;
        return mesh;
    }
    // The cast holds because shared buffers come from RecordingDevice::CreateVBO. The mesh must
    // already have one, as m_VBO is dereferenced without a null check.
    RecordingVBO& Buffer(Mesh& mesh) { return *static_cast<RecordingVBO*>(mesh.m_VBO); }

    RecordingDevice device;
};
} // namespace

TEST_F(MeshGPUBuffersTest, NonReadableMeshesGoUpWhiteAndGiveBackTheirCopies)
{
    struct Case
    {
        bool keepVertices, keepIndices, deviceNeedsIndices;
        bool colourUploaded, verticesKept, indicesKept;
    };
    // The rows follow three rules: white colours are uploaded unless the vertices are kept,
    // vertices stay with keepVertices, and indices stay if either keepIndices or the device asks
    // for them. The last row keeps indices although keepIndices is false.
    const Case cases[] = {
        {false, false, false, true, false, false},
        {true, false, false, false, true, false},
        {false, true, false, true, false, true},
        {false, false, true, true, false, true}, // the 1.x device always reads the CPU indices
    };
    for (const Case& c : cases)
    {
        device.needsSourceIndices = c.deviceNeedsIndices;
        MeshPtr mesh = LoadedTriangle(false);
        mesh->m_KeepVertices = c.keepVertices;
        mesh->m_KeepIndices = c.keepIndices;
        mesh->AwakeAfterLoad(kDidLoadFromDisk);
        ASSERT_NE(mesh->m_VBO, nullptr);
        RecordingVBO& vbo = Buffer(*mesh);
        ASSERT_EQ(vbo.vertexUploads.size(), 1u);
        EXPECT_EQ(vbo.vertexUploads[0].channels[kShaderChannelColor].dimension != 0, c.colourUploaded);
        EXPECT_EQ(vbo.vertexUploads[0].vertexCount, 3u);
        EXPECT_EQ(mesh->m_VertexData.GetDataPtr() != nullptr, c.verticesKept);
        EXPECT_EQ(vbo.unloads, c.verticesKept ? 0 : 1);
        EXPECT_EQ(!mesh->m_IndexBuffer.empty(), c.indicesKept);
        EXPECT_NE(mesh->m_MeshID, 0u);
    }
}

// Although not readable, a skinned mesh keeps its vertices and indices after the load, and
// MeshCopyToVBO can then fill a buffer the caller owns, here one the device did not create.
TEST_F(MeshGPUBuffersTest, SkinnedMeshesGetNoBufferAtLoad)
{
    MeshPtr mesh = LoadedTriangle(false);
    mesh->m_Skin.resize_initialized(3, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    mesh->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(mesh->m_VBO, nullptr);
    EXPECT_NE(mesh->m_VertexData.GetDataPtr(), nullptr);
    EXPECT_FALSE(mesh->m_IndexBuffer.empty());
    RecordingVBO own;
    EXPECT_TRUE(MeshCopyToVBO(*mesh, own, kVertexMaskPosition));
    EXPECT_EQ(own.vertexUploads.size(), 1u);
    EXPECT_EQ(own.indexUploads.size(), 1u);
}

TEST_F(MeshGPUBuffersTest, SharedBufferDeclaresWhatIsAskedAndUploadsOnlyChanges)
{
    MeshPtr mesh = LoadedTriangle(true);
    VBO* vbo = MeshGetSharedVBO(*mesh, 0);
    ASSERT_NE(vbo, nullptr);
    // Position is declared although the mask asked for nothing, so the next request for position
    // finds it there and uploads nothing.
    EXPECT_EQ(mesh->m_ChannelsInVBO, uint32_t(kVertexMaskPosition));
    EXPECT_EQ(MeshGetSharedVBO(*mesh, kVertexMaskPosition), vbo);
    EXPECT_EQ(Buffer(*mesh).vertexUploads.size(), 1u);

    // A pass reading UV1 on a mesh with only UV0 reads UV0 in both places.
    MeshGetSharedVBO(*mesh, kVertexMaskPosition | kVertexMaskUV1);
    ASSERT_EQ(Buffer(*mesh).vertexUploads.size(), 2u);
    // Refers into the vector, so it is valid only until the next upload, whose push_back may move
    // the elements.
    const VertexBufferSource& source = Buffer(*mesh).vertexUploads.back();
    EXPECT_EQ(std::memcmp(&source.channels[kShaderChannelTexCoord1], &source.channels[kShaderChannelTexCoord0], sizeof(ChannelInfo)), 0);
    EXPECT_NE(source.streams[0].channelMask & kVertexMaskUV1, 0u);
    EXPECT_FALSE(mesh->m_VertexData.HasChannel(kShaderChannelTexCoord1));

    const Vector3f moved[3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    // New positions bring one more vertex upload, the third, while the index upload count stays at
    // 1 because the indices did not change.
    MeshSetVertices(*mesh, moved, 3);
    MeshGetSharedVBO(*mesh, kVertexMaskPosition);
    EXPECT_EQ(Buffer(*mesh).vertexUploads.size(), 3u);
    EXPECT_EQ(Buffer(*mesh).indexUploads.size(), 1u);
    EXPECT_EQ(Buffer(*mesh).indexUploads[0].count, 3u);
    EXPECT_EQ(Buffer(*mesh).indexUploads[0].topologyMask, 1u);

    // With no geometry left there is nothing to share: the caller gets null and the old buffer
    // goes to DeleteVBO.
    MeshClear(*mesh, false);
    EXPECT_EQ(MeshGetSharedVBO(*mesh, kVertexMaskPosition), nullptr);
    EXPECT_EQ(device.deleted, 1);
}

TEST_F(MeshGPUBuffersTest, LostDynamicBuffersAreRefilledAndColoursAddedWhite)
{
    MeshPtr mesh = LoadedTriangle(true);
    MeshMarkDynamic(*mesh);
    MeshGetSharedVBO(*mesh, kVertexMaskPosition | kVertexMaskColor);
    RecordingVBO& vbo = Buffer(*mesh);
    EXPECT_EQ(vbo.GetVertexStreamMode(0), kStreamModeDynamic);
    EXPECT_TRUE(vbo.AreIndicesDynamic());
    ColorRGBA32 colors[3];
    MeshGetColors32(*mesh, colors);
    EXPECT_EQ(colors[2], ColorRGBA32(255, 255, 255, 255));
    // Nothing in the mesh has changed and position is already declared, so the second upload comes
    // from the lost flag alone.
    vbo.lost = true;
    MeshGetSharedVBO(*mesh, kVertexMaskPosition);
    EXPECT_EQ(vbo.vertexUploads.size(), 2u);
}

TEST_F(MeshGPUBuffersTest, ReleasedMeshesRedeclareChannelsWithoutData)
{
    MeshPtr mesh = LoadedTriangle(false);
    mesh->AwakeAfterLoad(kDidLoadFromDisk);
    // The load has uploaded once and released the CPU vertices, so asking for UV1 sends a second
    // description with null data in place of new contents.
    MeshGetSharedVBO(*mesh, kVertexMaskPosition | kVertexMaskUV1);
    RecordingVBO& vbo = Buffer(*mesh);
    ASSERT_EQ(vbo.vertexUploads.size(), 2u);
    EXPECT_EQ(vbo.vertexUploads.back().data, nullptr);
    EXPECT_NE(mesh->m_ChannelsInVBO & kVertexMaskUV1, 0u);
}
