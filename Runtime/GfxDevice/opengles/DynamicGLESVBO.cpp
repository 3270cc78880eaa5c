/*
 * Lends CPU memory for short-lived geometry and draws it through client arrays. A chunk goes
 * through GetChunk, which hands out the memory, then ReleaseChunk, which records the amounts
 * really written and works out the channel addresses, then DrawChunk, which can use them. One
 * vertex block and one index block are reused by all chunks and grow on demand, so a new GetChunk
 * overwrites or frees what the last one lent.
 */
#include "Runtime/GfxDevice/opengles/DynamicGLESVBO.h"

#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/opengles/ClientArraysGLES.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>

namespace
{
// 8096, as the device has always started it.
constexpr uint32_t kInitialIndexBytes = 8096;
constexpr uint32_t kInitialVertexBytes = 32768;
} // namespace

DynamicGLESVBO::DynamicGLESVBO(GfxDeviceGLES& device) : m_Device(device)
{
    m_Vertices = VEZER_MALLOC_ALIGNED(kMemDynamicGeometry, kInitialVertexBytes, 32);
    // Capacity stays 0 when the allocation fails, and GetChunk then tries again on first use.
    m_VertexCapacity = m_Vertices != nullptr ? kInitialVertexBytes : 0;
    m_Indices = VEZER_MALLOC_ALIGNED(kMemDynamicGeometry, kInitialIndexBytes, 4);
    m_IndexCapacity = m_Indices != nullptr ? kInitialIndexBytes : 0;
}

DynamicGLESVBO::~DynamicGLESVBO()
{
    if (m_Vertices != nullptr)
        VEZER_FREE(kMemDynamicGeometry, m_Vertices);
    if (m_Indices != nullptr)
        VEZER_FREE(kMemDynamicGeometry, m_Indices);
}

bool DynamicGLESVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicChunkMode mode,
                              void** outVertices, void** outIndices)
{
    BeginChunk(channelMask, mode);
    *outVertices = nullptr;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    // Computed in 64 bits so that a large stride times count can't wrap before the limit check
    // below. Three vertices of stride 12 give 36 bytes, which is not a multiple of 8 and becomes
    // 40.
    uint64_t vertexBytes = uint64_t(m_LastChunkStride) * (maxVertices != 0 ? maxVertices : 8);
    if (vertexBytes % 8 != 0)
        vertexBytes += 4;
    if (vertexBytes > 0x7FFFFFF0u)
    {
        m_LendsChunk = false;
        return false;
    }
    if (m_VertexCapacity < vertexBytes || m_Vertices == nullptr)
    {
        // Freed before the new allocation, so old contents are not carried over and earlier
        // pointers into the block become invalid.
        if (m_Vertices != nullptr)
            VEZER_FREE(kMemDynamicGeometry, m_Vertices);
        m_Vertices = VEZER_MALLOC_ALIGNED(kMemDynamicGeometry, size_t(vertexBytes), 32);
        m_VertexCapacity = m_Vertices != nullptr ? uint32_t(vertexBytes) : 0;
        if (m_Vertices == nullptr)
        {
            m_LendsChunk = false;
            return false;
        }
    }
    *outVertices = m_Vertices;
    const bool indexed = mode == kDrawIndexedTriangles || mode == kDrawIndexedTriangleStrip;
    if (!indexed || maxIndices == 0 || outIndices == nullptr)
        return true;
    // Indices are 16 bits wide, hence two bytes each. An oversized request takes the same path as
    // a failed allocation: the pointer ends up null, the capacity 0, and the result false.
    const uint64_t indexBytes = uint64_t(maxIndices) * 2;
    if (m_IndexCapacity < indexBytes || m_Indices == nullptr)
    {
        if (m_Indices != nullptr)
            VEZER_FREE(kMemDynamicGeometry, m_Indices);
        m_Indices = indexBytes <= 0x7FFFFFF0u ? VEZER_MALLOC_ALIGNED(kMemDynamicGeometry, size_t(indexBytes), 4) : nullptr;
        m_IndexCapacity = m_Indices != nullptr ? uint32_t(indexBytes) : 0;
        if (m_Indices == nullptr)
        {
            m_LendsChunk = false;
            return false;
        }
    }
    *outIndices = m_Indices;
    return true;
}

void DynamicGLESVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    EndChunk(actualVertices, actualIndices);
    // Addresses are absolute and derived from the current vertex block, so they must be worked out
    // again for each chunk, as GetChunk may have moved the block.
    LayOutDynamicChunkChannels(m_ChannelAddresses, m_LastChunkChannels, reinterpret_cast<uintptr_t>(m_Vertices));
}

void DynamicGLESVBO::DrawChunk(const ChannelBindings& channels)
{
    if (m_LastChunkChannels == 0)
        return;
    GLESEntryPoints& gl = m_Device.GetGL();
    // The layout holds CPU addresses; with a buffer still bound GL would take them as offsets into
    // that buffer.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    const uint32_t missing = channels.GetSourceMask() & ~m_LastChunkChannels;
    // Kept as a callable because the draw helper receives it too and can point the arrays again at
    // a later byte offset, as a quad chunk larger than the index table needs.
    auto pointArrays = [&](uintptr_t byteOffset) {
        VertexChannelLayoutGLES layout = {};
        FillDynamicChunkLayout(layout, m_ChannelAddresses, m_LastChunkChannels, m_LastChunkStride, byteOffset);
        SetupClientArrays(m_Device, channels, layout, missing);
    };
    pointArrays(0);
    m_Device.BeforeDrawCall(false);
    if (m_LastChunkMode == kDrawQuads && m_QuadIndices.empty())
    {
        // Six indices per quad, for two triangles. The table is filled once and kept for later
        // chunks; for other modes it may still be empty when its pointer is passed on.
        m_QuadIndices.resize(size_t(kQuadTableQuads) * 6);
        FillQuadIndices(m_QuadIndices.data(), kQuadTableQuads);
    }
    DrawDynamicChunkGLES(gl, m_Device.GetFrameStats(), m_LastChunkMode, m_LastChunkVertices, m_LastChunkIndices,
                         m_LastChunkStride, m_Indices, m_QuadIndices.data(), pointArrays);
}
