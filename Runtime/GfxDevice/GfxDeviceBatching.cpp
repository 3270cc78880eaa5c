// The device-independent batching, skinning and immediate-shape operations of GfxDevice.

#include "Platform/AbsoluteTime.h"
#include "Runtime/GfxDevice/MeshSkinning.h"
#include "Runtime/GfxDevice/TransformVertex.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <cstring>
#include <deque>

namespace
{
// The limit is 49152 indices, and it counts the indices added to join strips, so a strip batch of
// several meshes holds fewer source indices than this.
constexpr uint32_t kMaxStaticBatchIndices = 0xC000;
constexpr float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The static batch being collected. Static meshes share one vertex buffer, so a mesh contributes
// just its indices and the vertex range they use. Everything but the index buffer is reset by
// BeginStaticBatching.
struct StaticBatchState
{
    bool active = false;
    uint64_t startTicks = 0;
    ChannelBindings channels;
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    int meshCount = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    // Together with maxVertexEnd this is the half-open range covering the accepted meshes.
    // Starting at the largest value and at 0 lets the first mesh set both ends without a special
    // case.
    uint32_t minFirstVertex = ~0u;
    uint32_t maxVertexEnd = 0;
    uint16_t* indices = nullptr; // kMaxStaticBatchIndices, made at the first batch
};

// The dynamic batch being written straight into a chunk of the dynamic VBO. Unlike a static batch
// it copies the vertices too, so meshes from different sources can share one draw.
struct DynamicBatchState
{
    bool chunkAcquired = false;
    uint64_t startTicks = 0;
    ChannelBindings channels;
    uint32_t channelMask = 0;
    uint32_t maxVertices = 0;
    uint32_t maxIndices = 0;
    uint32_t verticesWritten = 0;
    uint32_t indicesWritten = 0;
    int meshCount = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    uint32_t stride = 0;
    // Write cursors into the chunk. They move past a mesh once it is accepted, so they always
    // point at the first free vertex and index.
    uint8_t* vertexOut = nullptr;
    uint16_t* indexOut = nullptr;
};

// One skinned mesh, kept from SkinMesh until EndSkinning. The worker reads it through a pointer,
// so the record must neither move nor go away before the group is finished.
struct SkinJob
{
    SkinMeshInfo info;
    // Null when the results go to the output memory the caller already set in info; otherwise the
    // buffer whose stream 0 stays mapped until EndSkinning.
    VBO* vbo;
};

StaticBatchState g_StaticBatch;
DynamicBatchState g_DynamicBatch;
// A deque keeps each queued record in place while later ones are added.
std::deque<SkinJob> g_SkinJobs;
// A negative value means no group is open, and SkinMesh then runs its jobs on the calling thread.
JobScheduler::JobGroupID g_SkinGroup = -1;
int g_SkinGroupCapacity = 0;

void* RunSkinJob(void* data)
{
    SkinMeshJob(static_cast<SkinJob*>(data)->info);
    return nullptr;
}

// Indices the mesh adds to a strip batch that already holds some: the two joining the strips.
uint32_t StripJoinCount(GfxPrimitiveType topology, bool hasPrevious, uint32_t indexCount)
{
    return topology == kPrimitiveTriangleStrip && hasPrevious && indexCount > 0 ? 2 : 0;
}

// Pads an odd strip by one repeated index. Every mesh then leaves an even total, and as a join
// adds two, the next mesh starts at an even position and keeps its winding. For example, 5 indices
// become 6, the join makes 8, and the next mesh starts at position 8.
uint32_t StripOddRepeat(GfxPrimitiveType topology, uint32_t indexCount)
{
    return topology == kPrimitiveTriangleStrip && (indexCount & 1) != 0 ? 1 : 0;
}

// The mesh's index range, or null (logged) when it lies outside the source.
const uint16_t* MeshIndices(const IndexBufferSource& source, uint32_t firstIndexByte, uint32_t indexCount)
{
    // An empty mesh is not an error. The result may be null here, so callers treat null as a
    // failure only when indexCount is above 0.
    if (indexCount == 0)
        return source.indices;
    // The offset is in bytes and the indices are 16-bit, so byte 12 is index 6. An odd offset
    // would fall inside an index and is refused below. The 64-bit type keeps the range sum from
    // wrapping.
    const uint64_t first = firstIndexByte / 2;
    if (source.indices == nullptr || (firstIndexByte & 1) != 0 || first + indexCount > source.count)
    {
        ErrorString("Batched mesh indices lie outside the mesh's index data; mesh not drawn");
        return nullptr;
    }
    return source.indices + first;
}
} // namespace

GfxDevice::~GfxDevice()
{
    // The batch records are global: a later device starts from nothing.
    if (g_StaticBatch.indices != nullptr)
        VEZER_FREE(kMemGfxDevice, g_StaticBatch.indices);
    // Resetting the record also nulls the freed index pointer; otherwise the next
    // BeginStaticBatching would see it as allocated and write into freed memory.
    g_StaticBatch = StaticBatchState{};
    g_DynamicBatch = DynamicBatchState{};
}

uint32_t GfxDevice::GetMaxStaticBatchIndices() { return kMaxStaticBatchIndices; }

// Static batching ---------------------------------------------------------------------------------

bool GfxDevice::BeginStaticBatching(const ChannelBindings& channels, GfxPrimitiveType topology)
{
    StaticBatchState& batch = g_StaticBatch;
    // The index buffer is allocated once and reused by later batches until the device is
    // destroyed.
    if (batch.indices == nullptr)
        batch.indices =
            static_cast<uint16_t*>(VEZER_MALLOC_ALIGNED(kMemGfxDevice, kMaxStaticBatchIndices * sizeof(uint16_t), 32));
    batch.startTicks = GetAbsoluteTimeTicks();
    batch.channels = channels;
    batch.indexCount = 0;
    batch.vertexCount = 0;
    batch.meshCount = 0;
    batch.topology = topology;
    batch.minFirstVertex = ~0u;
    batch.maxVertexEnd = 0;
    batch.active = true;
    return true;
}

// Returns the number of meshes accepted so far. An unchanged count tells the caller that this mesh
// was dropped.
int GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferSource& indices,
                               uint32_t firstIndexByte, uint32_t indexCount)
{
    StaticBatchState& batch = g_StaticBatch;
    if (!batch.active)
        return batch.meshCount;
    const uint16_t* source = MeshIndices(indices, firstIndexByte, indexCount);
    if (source == nullptr && indexCount > 0)
        return batch.meshCount;
    // The join is needed only from the second mesh with indices on, because it repeats the last
    // index already in the batch.
    const uint32_t join = StripJoinCount(batch.topology, batch.indexCount > 0, indexCount);
    const uint32_t needed = join + indexCount + StripOddRepeat(batch.topology, indexCount);
    if (uint64_t(batch.indexCount) + needed > kMaxStaticBatchIndices)
    {
        ErrorString("Mesh does not fit the static batch's index limit; mesh not drawn");
        return batch.meshCount;
    }

    // The record changes only from here on, after all checks have passed, so a dropped mesh leaves
    // the batch as it was.
    batch.vertexCount += vertexCount;
    if (firstVertex < batch.minFirstVertex)
        batch.minFirstVertex = firstVertex;
    // The range may span gaps, while vertexCount is the plain sum. Meshes at 100 to 149 and 300 to
    // 319 give the range 100 to 320 but a count of 70.
    if (firstVertex + vertexCount > batch.maxVertexEnd)
        batch.maxVertexEnd = firstVertex + vertexCount;

    // If the strip ends in 6, 7 and the next mesh starts 20, 21, the join writes 7, 20, giving 6,
    // 7, 7, 20, 20, 21. The four triangles across the seam each repeat a vertex, so they have no
    // area and draw nothing.
    uint16_t* out = batch.indices + batch.indexCount;
    if (join != 0)
    {
        *out++ = batch.indices[batch.indexCount - 1];
        *out++ = source[0];
    }
    if (indexCount > 0)
    {
        // The indices are copied unchanged, since they already refer to the shared vertex buffer.
        std::memcpy(out, source, indexCount * sizeof(uint16_t));
        out += indexCount;
        if (StripOddRepeat(batch.topology, indexCount) != 0)
        {
            *out = out[-1];
            ++out;
        }
    }
    batch.indexCount = uint32_t(out - batch.indices);
    return ++batch.meshCount;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const float matrix[16], int transformType)
{
    StaticBatchState& batch = g_StaticBatch;
    if (!batch.active)
        return;
    SetWorldMatrixAndType(matrix, transformType);
    vbo.DrawCustomIndexed(batch.channels, batch.indices, batch.indexCount, batch.topology, int(batch.minFirstVertex),
                          int(batch.maxVertexEnd), batch.vertexCount);
    // For strips the primitive count includes the zero-area joining triangles. The time runs from
    // BeginStaticBatching, so it covers collecting the meshes as well as the draw.
    m_Stats.AddBatch(batch.meshCount, GetPrimitiveCount(int(batch.indexCount), batch.topology), int(batch.vertexCount),
                     GetAbsoluteTimeTicks() - batch.startTicks);
    batch.active = false;
}

// Dynamic batching --------------------------------------------------------------------------------

void GfxDevice::BeginDynamicBatching(const ChannelBindings& channels, uint32_t channelMask, uint32_t maxVertices,
                                     uint32_t maxIndices, GfxPrimitiveType topology)
{
    DynamicBatchState& batch = g_DynamicBatch;
    batch.startTicks = GetAbsoluteTimeTicks();
    batch.channels = channels;
    batch.channelMask = channelMask;
    batch.maxVertices = maxVertices;
    batch.maxIndices = maxIndices;
    batch.topology = topology;
    batch.verticesWritten = 0;
    batch.indicesWritten = 0;
    batch.meshCount = 0;
    batch.stride = DynamicVBO::GetChunkStride(channelMask);
    void* vertices = nullptr;
    void* indices = nullptr;
    DynamicVBO* dynamic = GetDynamicVBO();
    const DynamicChunkMode mode = topology == kPrimitiveTriangleStrip ? kDrawIndexedTriangleStrip : kDrawIndexedTriangles;
    // Without a dynamic VBO or a chunk the flag stays false, which turns DynamicBatchMesh and
    // EndDynamicBatching into no-ops until the next begin.
    batch.chunkAcquired =
        dynamic != nullptr && dynamic->GetChunk(channelMask, maxVertices, maxIndices, mode, &vertices, &indices);
    batch.vertexOut = static_cast<uint8_t*>(vertices);
    batch.indexOut = static_cast<uint16_t*>(indices);
    if (batch.chunkAcquired && (batch.vertexOut == nullptr || batch.indexOut == nullptr))
    {
        // An indexed batch without index memory cannot hold a mesh.
        dynamic->ReleaseChunk(0, 0);
        batch.chunkAcquired = false;
    }
}

// Checks the mesh, writes its rebased indices, then its transformed vertices, and only at the end
// advances the batch. Returns the accepted count, unchanged when the mesh was dropped.
int GfxDevice::DynamicBatchMesh(const float matrix[16], const VertexBufferSource& vertices, uint32_t firstVertex,
                                uint32_t vertexCount, const IndexBufferSource& indices, uint32_t firstIndexByte,
                                uint32_t indexCount)
{
    DynamicBatchState& batch = g_DynamicBatch;
    if (!batch.chunkAcquired)
        return batch.meshCount;
    const uint16_t* source = MeshIndices(indices, firstIndexByte, indexCount);
    if (source == nullptr && indexCount > 0)
        return batch.meshCount;

    // The join repeats the last index written, so it needs one.
    const uint32_t join = StripJoinCount(batch.topology, batch.verticesWritten > 0 && batch.indicesWritten > 0, indexCount);
    const uint32_t needed = join + indexCount + StripOddRepeat(batch.topology, indexCount);
    const uint64_t vertexEnd = uint64_t(batch.verticesWritten) + vertexCount;
    // Besides the chunk's own limits, 0x10000 vertices is the most that 16-bit indices can
    // address: the last vertex is then 65535.
    if (vertexEnd > batch.maxVertices || vertexEnd > 0x10000 || uint64_t(batch.indicesWritten) + needed > batch.maxIndices)
    {
        ErrorString("Mesh does not fit the dynamic batch's vertex or index limit; mesh not drawn");
        return batch.meshCount;
    }

    // The source channels of the mask, each checked against the caller's block.
    const uint8_t* channelData[kShaderChannelCount] = {};
    int strides[kShaderChannelCount] = {};
    bool multiStream = false;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((batch.channelMask & (1u << c)) == 0)
            continue;
        const ChannelInfo& channel = vertices.channels[c];
        const StreamInfo* stream = channel.stream < kMaxVertexStreams ? &vertices.streams[channel.stream] : nullptr;
        // The end of the mesh's last vertex in this stream. With offset 64, stride 32 and vertices
        // 10 to 29 it is 64 + 30 * 32 = 1024, which must not exceed the data size.
        const uint64_t end =
            stream != nullptr ? uint64_t(stream->offset) + uint64_t(firstVertex + vertexCount) * stream->stride : 0;
        if (channel.dimension == 0 || stream == nullptr || vertices.data == nullptr || end > vertices.dataSize)
        {
            ErrorString("Batched mesh lacks a channel of the batch or its vertices lie outside its data; mesh not drawn");
            return batch.meshCount;
        }
        // Points at the channel's value in the mesh's first vertex, so the transform can count
        // vertices from 0.
        channelData[c] = vertices.data + stream->offset + size_t(firstVertex) * stream->stride + channel.offset;
        strides[c] = stream->stride;
        // Set as soon as one channel of the batch comes from a stream other than 0.
        multiStream |= channel.stream != 0;
    }

    // Indices rebased onto the vertices already written; an index outside the mesh's own vertex
    // range would name another mesh's vertices, so such a mesh is dropped.
    uint16_t* out = batch.indexOut;
    // Signed, because the shift is negative when the mesh lies further into its source than the
    // batch has grown. With 24 vertices written and firstVertex 100 it is -76, so index 103
    // becomes 27.
    const int32_t rebase = int32_t(batch.verticesWritten) - int32_t(firstVertex);
    if (join != 0)
    {
        *out++ = batch.indexOut[-1];
        *out++ = uint16_t(int32_t(source[0]) + rebase);
    }
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        // A mesh dropped here may have left indices in the chunk, but the cursors and counts have
        // not moved, so the next mesh overwrites them.
        if (source[i] < firstVertex || source[i] >= firstVertex + vertexCount)
        {
            ErrorString("Batched mesh index names a vertex outside the mesh's range; mesh not drawn");
            return batch.meshCount;
        }
        *out++ = uint16_t(int32_t(source[i]) + rebase);
    }
    if (StripOddRepeat(batch.topology, indexCount) != 0)
    {
        *out = out[-1];
        ++out;
    }

    // Each mesh's matrix is applied to its vertices here, which is why EndDynamicBatching can draw
    // them all with the identity matrix.
    TransformVertices(batch.vertexOut, matrix, channelData, strides, int(vertexCount), multiStream);
    batch.vertexOut += size_t(vertexCount) * batch.stride;
    // The difference is taken before indexOut moves on, so it includes the join and the odd
    // repeat.
    batch.indicesWritten += uint32_t(out - batch.indexOut);
    batch.indexOut = out;
    batch.verticesWritten += vertexCount;
    return ++batch.meshCount;
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    DynamicBatchState& batch = g_DynamicBatch;
    if (!batch.chunkAcquired)
        return;
    DynamicVBO* dynamic = GetDynamicVBO();
    // The chunk is released with the counts really written, not the maximums reserved at the
    // start, and before it is drawn.
    dynamic->ReleaseChunk(batch.verticesWritten, batch.indicesWritten);
    SetWorldMatrixAndType(kIdentityMatrix, transformType);
    dynamic->DrawChunk(batch.channels);
    m_Stats.AddBatch(batch.meshCount, GetPrimitiveCount(int(batch.indicesWritten), batch.topology),
                     int(batch.verticesWritten), GetAbsoluteTimeTicks() - batch.startTicks);
    batch.chunkAcquired = false;
}

// Skinning ----------------------------------------------------------------------------------------

void GfxDevice::BeginSkinning(int count)
{
    // Clears any earlier group first, so a count of 0, a missing scheduler or a failed OpenGroup
    // all lead to skinning on the calling thread.
    g_SkinGroup = -1;
    g_SkinGroupCapacity = 0;
    if (count > 0 && HasJobScheduler())
    {
        g_SkinGroup = GetJobScheduler().OpenGroup(count);
        g_SkinGroupCapacity = g_SkinGroup >= 0 ? count : 0;
    }
}

// Takes over the skin matrices of info: they are freed here if mapping fails, otherwise in
// EndSkinning. False means nothing was queued.
bool GfxDevice::SkinMesh(const SkinMeshInfo& info, VBO* vbo)
{
    // Works on a copy, so the output can be redirected into the mapped buffer while the caller's
    // info stays untouched.
    SkinJob job = {info, vbo};
    if (vbo != nullptr)
    {
        MappedVertexStream mapped = {};
        if (!vbo->MapVertexStream(mapped, 0))
        {
            FreeSkinMatrices(job.info);
            return false;
        }
        job.info.outVertices = mapped.data;
    }
    // Queued even when it is then skinned at once, because EndSkinning unmaps and frees by walking
    // this list. The size test counts this mesh, so with a capacity of 4 the fifth runs on the
    // calling thread.
    g_SkinJobs.push_back(job);
    SkinJob& queued = g_SkinJobs.back();
    // More meshes than BeginSkinning announced, or no worker group: skinned here and now.
    if (g_SkinGroup < 0 || int(g_SkinJobs.size()) > g_SkinGroupCapacity ||
        !GetJobScheduler().AddJob(g_SkinGroup, RunSkinJob, &queued))
        RunSkinJob(&queued);
    return true;
}

void GfxDevice::EndSkinning()
{
    // The group is finished before anything is released, since its jobs read the matrices and
    // write through the mapped pointers.
    if (g_SkinGroup >= 0)
        GetJobScheduler().FinishGroup(g_SkinGroup);
    g_SkinGroup = -1;
    g_SkinGroupCapacity = 0;
    for (SkinJob& job : g_SkinJobs)
    {
        if (job.vbo != nullptr)
            job.vbo->UnmapVertexStream(0);
        FreeSkinMatrices(job.info);
    }
    // Cleared last, as the workers were given pointers into this queue.
    g_SkinJobs.clear();
}

// Immediate shapes --------------------------------------------------------------------------------

void GfxDevice::DrawImmediateShape(float x, float y, float z, float size, int shape)
{
    // Here size is half the edge: 0.5 gives a cube of edge 1 centred on x, y, z.
    if (shape == 0)
    {
        // Signs of x, y, z of the 24 corners, six quads.
        static const int8_t kCube[24][3] = {
            {+1, -1, -1}, {-1, -1, -1}, {-1, +1, -1}, {+1, +1, -1}, {-1, -1, +1}, {+1, -1, +1}, {+1, +1, +1}, {-1, +1, +1},
            {-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1}, {+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}, {+1, -1, +1},
            {-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}, {+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}, {+1, +1, +1},
        };
        ImmediateBegin(kImmediateQuads);
        ImmediateNormal(0, 0, 0);
        for (const auto& corner : kCube)
            ImmediateVertex(x + corner[0] * size, y + corner[1] * size, z + corner[2] * size);
        ImmediateEnd();
        return;
    }
    if (shape == 1)
    {
        // The 20 corners of a dodecahedron as directions of roughly unit length from the centre,
        // scaled by radius below.
        static const float kCorners[20][3] = {
            {0.607f, 0, 0.795f},        {0.188f, 0.577f, 0.795f},   {-0.491f, 0.357f, 0.795f},  {-0.491f, -0.357f, 0.795f},
            {0.188f, -0.577f, 0.795f},  {0.982f, 0, 0.188f},        {0.795f, 0.577f, -0.188f},  {0.304f, 0.934f, 0.188f},
            {-0.304f, 0.934f, -0.188f}, {-0.795f, 0.577f, 0.188f},  {-0.982f, 0, -0.188f},      {-0.795f, -0.577f, 0.188f},
            {-0.304f, -0.934f, -0.188f}, {0.304f, -0.934f, 0.188f}, {0.795f, -0.577f, -0.188f}, {0.491f, 0.357f, -0.795f},
            {-0.188f, 0.577f, -0.795f}, {-0.607f, 0, -0.795f},      {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f},
        };
        static const uint8_t kPentagons[12][5] = {
            {0, 1, 2, 3, 4},      {0, 5, 6, 7, 1},      {1, 7, 8, 9, 2},        {2, 9, 10, 11, 3},
            {3, 11, 12, 13, 4},   {4, 13, 14, 5, 0},    {15, 16, 8, 7, 6},      {16, 17, 10, 9, 8},
            {17, 18, 12, 11, 10}, {18, 19, 14, 13, 12}, {19, 15, 6, 5, 14},     {15, 19, 18, 17, 16},
        };
        // Enlarges the corner distance so that the faces, not the corners, lie about size from the
        // centre. The first pentagon has z 0.795 throughout, and 0.795 * 1.258408 is about 1.
        const float radius = size * 1.258408f;
        ImmediateBegin(kImmediateTriangles);
        ImmediateNormal(0, 0, 0);
        auto corner = [&](int index) {
            const float* d = kCorners[index];
            ImmediateVertex(x + radius * d[0], y + radius * d[1], z + radius * d[2]);
        };
        for (const auto& pentagon : kPentagons)
        {
            // Splits a pentagon into three triangles that share its first corner: 0 1 2, 0 2 3 and
            // 0 3 4. The 12 faces make 36 triangles, or 108 vertices.
            for (int fan = 1; fan <= 3; ++fan)
            {
                corner(pentagon[0]);
                corner(pentagon[fan]);
                corner(pentagon[fan + 1]);
            }
        }
        ImmediateEnd();
        return;
    }
    // Reached for shapes other than 0 and 1; nothing has been drawn.
    ErrorString("Unknown ImmediateShape");
}
