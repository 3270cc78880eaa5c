/*
 * Checks static batching, dynamic batching, skinning jobs and immediate shapes in the GfxDevice
 * base class, with buffers that live in plain memory. A batch is opened, takes meshes one by one,
 * each call returning how many it holds so far, and draws once when it is closed. A refused mesh
 * is logged and leaves the count as it was. Skinning is opened and closed the same way, and its
 * results are read after the close. The recording buffers keep what reached them, and the frame
 * statistics must agree with it.
 */
#include "Common/ConsoleOutput.h"
#include "FakeGfxDevice.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/MeshSkinning.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/JobScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Records what the batches draw and what is mapped.
class RecordingVBO : public VBO
{
public:
    std::vector<uint16_t> drawnIndices;
    GfxPrimitiveType drawnTopology = kPrimitiveTriangles;
    uint32_t drawnVertexCount = 0;
    // Makes MapVertexStream fail, to reach the path where a skinning target gives no memory.
    bool mapFails = false;
    // Room for the single 12-byte vertex the skinning test writes.
    std::vector<uint8_t> stream = std::vector<uint8_t>(64);
    int unmaps = 0;

    void UpdateVertexData(const VertexBufferSource&) override {}
    void UpdateIndexData(const IndexBufferSource&) override {}
    void DrawVBO(const ChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawCustomIndexed(const ChannelBindings&, const uint16_t* indices, uint32_t count, GfxPrimitiveType topology,
                           int, int, uint32_t vertexCount) override
    {
        // Copied, because the pointer is only known to be valid during this call.
        drawnIndices.assign(indices, indices + count);
        drawnTopology = topology;
        drawnVertexCount = vertexCount;
    }
    bool MapVertexStream(MappedVertexStream& out, int) override
    {
        if (mapFails)
            return false;
        out.data = stream.data();
        return true;
    }
    void UnmapVertexStream(int) override { ++unmaps; }
    bool IsVertexBufferLost() const override { return false; }
    uint32_t GetSourceDataSize() const override { return 0; }
};

// A dynamic buffer in plain memory.
class MemoryDynamicVBO : public DynamicVBO
{
public:
    // Fixed sizes of 65536 bytes and 4096 indices; GetChunk ignores the sizes asked for, so a test
    // must stay below them.
    std::vector<uint8_t> vertices = std::vector<uint8_t>(1 << 16);
    std::vector<uint16_t> indices = std::vector<uint16_t>(1 << 12);
    int draws = 0;
    bool GetChunk(uint32_t mask, uint32_t, uint32_t, DynamicChunkMode mode, void** v, void** i) override
    {
        // The base class keeps the record of the open chunk, so this must be paired with EndChunk
        // in ReleaseChunk.
        BeginChunk(mask, mode);
        *v = vertices.data();
        *i = indices.data();
        return true;
    }
    void ReleaseChunk(uint32_t v, uint32_t i) override { EndChunk(v, i); }
    void DrawChunk(const ChannelBindings&) override { ++draws; }
};

class BatchingDevice : public FakeGfxDevice
{
public:
    MemoryDynamicVBO dynamic;
    DynamicVBO* GetDynamicVBO() override { return &dynamic; }
};

// Points at the vector's storage, so the vector must stay alive and unchanged while the result is
// in use.
IndexBufferSource Indices(const std::vector<uint16_t>& indices)
{
    return IndexBufferSource{indices.data(), uint32_t(indices.size()), 1};
}
} // namespace

TEST(GfxDeviceBatching, StaticStripsAreJoinedAndOddStripsRepeatTheirLastIndex)
{
    BatchingDevice device;
    RecordingVBO vbo;
    ChannelBindings channels;
    const std::vector<uint16_t> first = {0, 1, 2};
    const std::vector<uint16_t> second = {3, 4, 5, 6};

    ASSERT_TRUE(device.BeginStaticBatching(channels, kPrimitiveTriangleStrip));
    EXPECT_EQ(1, device.StaticBatchMesh(0, 3, Indices(first), 0, 3));
    EXPECT_EQ(2, device.StaticBatchMesh(3, 4, Indices(second), 0, 4));
    device.EndStaticBatching(vbo, kIdentity, 0);

    // The odd first strip repeats its last index to become 0, 1, 2, 2. The join then repeats 2 and
    // the next strip's first index 3, and 3, 4, 5, 6 follows. The second strip thus starts at
    // position 6, an even one, which keeps its winding; the triangles in between have no area.
    const std::vector<uint16_t> expected = {0, 1, 2, 2, 2, 3, 3, 4, 5, 6};
    EXPECT_EQ(expected, vbo.drawnIndices);
    EXPECT_EQ(7u, vbo.drawnVertexCount);
    EXPECT_EQ(1, device.GetFrameStats().batches);
    EXPECT_EQ(2, device.GetFrameStats().batchedObjects);
    // A strip of 10 indices counts as 10 - 2 = 8 triangles, those without area included.
    EXPECT_EQ(8, device.GetFrameStats().batchedTriangles);

    // One mesh alone gets no join.
    device.BeginStaticBatching(channels, kPrimitiveTriangleStrip);
    device.StaticBatchMesh(3, 4, Indices(second), 0, 4);
    device.EndStaticBatching(vbo, kIdentity, 0);
    // The second batch must hold nothing of the first one, so its indices are the mesh's own.
    EXPECT_EQ(second, vbo.drawnIndices);
}

TEST(GfxDeviceBatching, StaticTriangleListsCountTheirTrianglesAndRefuseWhatDoesNotFit)
{
    BatchingDevice device;
    RecordingVBO vbo;
    ChannelBindings channels;
    std::vector<uint16_t> list(300);
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = uint16_t(i);
    // Together with the 300 indices already in the batch this comes to 100 more than the limit,
    // while the mesh alone would fit.
    std::vector<uint16_t> big(GfxDevice::GetMaxStaticBatchIndices() - 200, 0);

    device.BeginStaticBatching(channels, kPrimitiveTriangles);
    device.StaticBatchMesh(0, 300, Indices(list), 0, 300);
    {
        ConsoleOutput output;
        EXPECT_EQ(1, device.StaticBatchMesh(0, 1, Indices(big), 0, uint32_t(big.size())));
        EXPECT_TRUE(output.Contains("static batch's index limit"));
    }
    {
        // An index range past the mesh's data is refused too.
        ConsoleOutput output;
        // The range starts at 400, but the mesh has 300 indices.
        EXPECT_EQ(1, device.StaticBatchMesh(0, 300, Indices(list), 400, 200));
        EXPECT_TRUE(output.Contains("outside the mesh's index data"));
    }
    device.EndStaticBatching(vbo, kIdentity, 0);
    EXPECT_EQ(300u, vbo.drawnIndices.size());
    // Three indices make one triangle in a list, so 300 give 100, and the two refused meshes add
    // nothing.
    EXPECT_EQ(100, device.GetFrameStats().batchedTriangles);
    EXPECT_EQ(1, device.GetFrameStats().batches);
    EXPECT_EQ(1, device.GetFrameStats().batchedObjects);
}

TEST(GfxDeviceBatching, DynamicBatchesRebaseIndicesAndRefuseMeshesPastTheirLimits)
{
    BatchingDevice device;
    ChannelBindings channels;

    // Six positions in one stream; meshes are vertices 2..4 and 0..2, carried by the identity, so
    // the written chunk shows which vertices were taken.
    float positions[6][3];
    // Vertex v has v in all three components, so a value read back tells which vertex it came
    // from.
    for (int v = 0; v < 6; ++v)
        positions[v][0] = positions[v][1] = positions[v][2] = float(v);
    VertexBufferSource source = {};
    source.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    // 12 is the size of one vertex, three floats of 4 bytes.
    source.streams[0] = StreamInfo{1, 0, 0, 12, 0};
    source.data = reinterpret_cast<const uint8_t*>(positions);
    source.dataSize = sizeof(positions);
    source.vertexCount = 6;
    const std::vector<uint16_t> a = {2, 3, 4};
    const std::vector<uint16_t> b = {0, 1, 2};
    const std::vector<uint16_t> stray = {0, 1, 5};

    device.BeginDynamicBatching(channels, 1, 8, 9, kPrimitiveTriangles);
    EXPECT_EQ(1, device.DynamicBatchMesh(kIdentity, source, 2, 3, Indices(a), 0, 3));
    EXPECT_EQ(2, device.DynamicBatchMesh(kIdentity, source, 0, 3, Indices(b), 0, 3));
    {
        ConsoleOutput output;
        // The two meshes already use 6 vertices and 6 indices; three more vertices would make 9,
        // above the limit of 8.
        EXPECT_EQ(2, device.DynamicBatchMesh(kIdentity, source, 0, 3, Indices(b), 0, 3));
        EXPECT_TRUE(output.Contains("dynamic batch's vertex or index limit"));
    }
    {
        ConsoleOutput output;
        // Two more vertices and three more indices would just fit, 8 and 9, so it is the index 5
        // that is refused: the mesh's range covers only vertices 0 and 1.
        EXPECT_EQ(2, device.DynamicBatchMesh(kIdentity, source, 0, 2, Indices(stray), 0, 3));
        EXPECT_TRUE(output.Contains("outside the mesh's range"));
    }
    device.EndDynamicBatching(0);

    const std::vector<uint16_t> written(device.dynamic.indices.begin(), device.dynamic.indices.begin() + 6);
    // Each index loses the mesh's first vertex and gains the vertices already written: 2, 3, 4
    // less 2 gives 0, 1, 2, and 0, 1, 2 plus 3 gives 3, 4, 5.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 3, 4, 5}), written);
    const float* out = reinterpret_cast<const float*>(device.dynamic.vertices.data());
    EXPECT_EQ(2.0f, out[0]);
    // Float 9 is the x of the fourth written vertex, which is vertex 0 of the source and the first
    // of the second mesh.
    EXPECT_EQ(0.0f, out[9]);
    EXPECT_EQ(6u, device.dynamic.GetLastChunkVertices());
    EXPECT_EQ(1, device.dynamic.draws);
    EXPECT_EQ(2, device.GetFrameStats().batchedObjects);
    EXPECT_EQ(2, device.GetFrameStats().batchedTriangles);
}

TEST(GfxDeviceBatching, SkinningJobsWriteTheirTargetsAndFreeEveryRecord)
{
    // The worker threads must exist before skinning starts, and they are taken down after
    // EndSkinning has finished with them.
    CreateJobScheduler(2);
    BatchingDevice device;
    RecordingVBO target;
    RecordingVBO failing;
    failing.mapFails = true;

    // Job j moves the one source vertex by j along x with its one bone.
    constexpr int kJobs = 12;
    const float source[3] = {1.0f, 2.0f, 3.0f};
    const std::int32_t bone = 0;
    // Filled with -1, which no job produces, so an array that was never written shows.
    std::vector<std::vector<float>> own(kJobs, std::vector<float>(3, -1.0f));
    // The job keeps pointers to source and bone, not copies, so both must live until EndSkinning
    // returns.
    auto job = [&](int j, void* destination) {
        SkinMeshInfo info;
        ResetSkinMeshInfo(info);
        info.bonesPerVertex = 1;
        info.boneCount = 1;
        info.influences = &bone;
        info.inVertices = source;
        info.outVertices = destination;
        info.inStride = info.outStride = 12;
        info.vertexCount = 1;
        // The matrices are allocated per job and the device takes over freeing them, whether the
        // job is accepted or refused.
        AllocateSkinMatrices(info, 1);
        info.skinMatrices[0].SetTranslate(Vector3f(float(j), 0.0f, 0.0f));
        return info;
    };

    device.BeginSkinning(kJobs + 1);
    // A job with a target buffer brings no destination, because the mapped stream becomes one.
    // This target cannot be mapped, so the job is refused.
    EXPECT_FALSE(device.SkinMesh(job(0, nullptr), &failing)) << "its matrices are freed at once (the leak checker sees it)";
    EXPECT_TRUE(device.SkinMesh(job(1, nullptr), &target));
    for (int j = 2; j < kJobs; ++j)
        EXPECT_TRUE(device.SkinMesh(job(j, own[size_t(j)].data()), nullptr));
    // The jobs may still be running until this returns, so the checks on their results have to
    // come after it.
    device.EndSkinning();

    EXPECT_EQ(1, target.unmaps);
    // A stream that was never mapped must not be unmapped.
    EXPECT_EQ(0, failing.unmaps);
    float written[3];
    std::memcpy(written, target.stream.data(), sizeof written);
    EXPECT_EQ((std::vector<float>{2.0f, 2.0f, 3.0f}), std::vector<float>(written, written + 3))
        << "the mapped stream is the destination of a job with a target";
    // Job j adds j to x: the source vertex (1, 2, 3) becomes (6, 2, 3) for job 5.
    for (int j = 2; j < kJobs; ++j)
        EXPECT_EQ((std::vector<float>{1.0f + float(j), 2.0f, 3.0f}), own[size_t(j)]) << "job " << j;
    DestroyJobScheduler();
}

TEST(GfxDeviceBatching, ImmediateShapesDrawTheirVerticesAndUnknownShapesAreLogged)
{
    // Counts the vertices and keeps the primitive type of each begin, which is enough to tell the
    // shapes apart.
    struct CountingDevice : FakeGfxDevice
    {
        std::vector<ImmediatePrimitive> begun;
        int vertices = 0;
        void ImmediateBegin(ImmediatePrimitive primitive) override { begun.push_back(primitive); }
        void ImmediateVertex(float, float, float) override { ++vertices; }
    } device;
    device.DrawImmediateShape(0, 0, 0, 1, 0);
    EXPECT_EQ(24, device.vertices);
    device.DrawImmediateShape(0, 0, 0, 1, 1);
    // The second shape adds 108 vertices drawn as triangles, which makes 36 of them; the first
    // drew 24 as quads, which makes 6.
    EXPECT_EQ(24 + 108, device.vertices);
    EXPECT_EQ((std::vector<ImmediatePrimitive>{kImmediateQuads, kImmediateTriangles}), device.begun);

    ConsoleOutput output;
    device.DrawImmediateShape(0, 0, 0, 1, 2);
    EXPECT_TRUE(output.Contains("Unknown ImmediateShape"));
    // The unknown shape is logged and draws nothing, so the count stays where it was.
    EXPECT_EQ(24 + 108, device.vertices);
}
