/*
 * Lends memory for vertices and indices that are written anew for a draw, then draws them, from
 * client memory or from rings of GL buffers. A chunk passes through GetChunk, the caller's writes,
 * ReleaseChunk and DrawChunk, in that order. Releasing it settles the used sizes and works out the
 * channel addresses that drawing turns into vertex attributes. The scratch calls are a second path
 * that pairs a get with a submit, but shares the same rings and client blocks.
 */
#include "Runtime/GfxDevice/opengles20/DynamicGLES2VBO.h"

#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GLESCommon/VertexChannelLayoutGLES.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles20/GLBufferRingGLES20.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/VertexAttribsGLES20.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <vector>

namespace
{
// 1 becomes 1024 and 1025 becomes 2048, while 0 stays 0.
uint32_t RoundUpTo1024(uint32_t value) { return (value + 1023u) & ~1023u; }

// Ring sizes in bytes and buffer counts: small vertices, small indices, large vertices, large indices.
constexpr uint32_t kRingSizes[4] = {8096, 4096, 32768, 16384};
constexpr int kRingCounts[4] = {32, 16, 32, 32};
constexpr uint32_t kClientVertexStart = 8096;
constexpr uint32_t kClientIndexStart = 4096;
} // namespace

DynamicGLES2VBO::DynamicGLES2VBO(GfxDeviceGLES20& device, bool clientMemory)
    : m_Device(device), m_ClientMemory(clientMemory)
{
    if (m_ClientMemory)
    {
        GrowClient(m_ClientVertices, m_ClientVertexCapacity, kClientVertexStart);
        GrowClient(m_ClientIndices, m_ClientIndexCapacity, kClientIndexStart);
    }
    else
        CreateRings();
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    // The rings are released by their unique_ptrs; the client blocks and the quad buffer are owned
    // by hand. The device is used here, so it must outlive this object.
    if (m_ClientVertices != nullptr)
        VEZER_FREE(kMemDynamicGeometry, m_ClientVertices);
    if (m_ClientIndices != nullptr)
        VEZER_FREE(kMemDynamicGeometry, m_ClientIndices);
    if (m_QuadIndexBuffer != 0)
    {
        UnregisterGLBufferAllocation(m_QuadIndexBuffer);
        m_Device.GetGL().DeleteBuffers(1, &m_QuadIndexBuffer);
    }
}

void DynamicGLES2VBO::CreateRings()
{
    static constexpr uint32_t kTargets[4] = {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_ARRAY_BUFFER,
                                             GL_ELEMENT_ARRAY_BUFFER};
    // The element-array binding belongs to the vertex-array object; make the rings with none bound.
    BindVertexArrayGLES20(m_Device, 0);
    // Makes only the rings that are missing, so ChooseRing can call this each time. In
    // client-memory mode they first appear when a scratch buffer is forced into GL.
    for (int ring = 0; ring < 4; ++ring)
        if (m_Rings[ring] == nullptr)
            m_Rings[ring] = std::make_unique<GLBufferRingGLES20>(m_Device.GetGL(), kTargets[ring], kRingCounts[ring],
                                                                 kRingSizes[ring]);
}

void* DynamicGLES2VBO::GrowClient(void*& block, uint32_t& capacity, uint32_t size)
{
    // Blocks never shrink. Growing frees the old one, so a pointer lent earlier must no longer be
    // in use. A failed allocation sets the capacity to 0, and the next call tries again.
    if (capacity >= size && block != nullptr)
        return block;
    // The old contents are not needed: each chunk is written whole.
    if (block != nullptr)
        VEZER_FREE(kMemDynamicGeometry, block);
    block = VEZER_MALLOC_ALIGNED(kMemDynamicGeometry, size, 32);
    capacity = block != nullptr ? size : 0;
    return block;
}

GLBufferRingGLES20* DynamicGLES2VBO::ChooseRing(Ring small, Ring large, uint32_t size)
{
    CreateRings();
    // Data well past the small buffers, or half a large one, goes to the large ring.
    const uint64_t twiceSmall = uint64_t(m_Rings[small]->GetCurrentSize()) * 2;
    const bool useLarge = twiceSmall < size || size >= m_Rings[large]->GetCurrentSize() / 2;
    return m_Rings[useLarge ? large : small].get();
}

int DynamicGLES2VBO::GetLastVertexRing() const
{
    if (m_VertexRing == nullptr)
        return -1;
    return m_VertexRing == m_Rings[kLargeVertices].get() ? 1 : 0;
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicChunkMode mode,
                               void** outVertices, void** outIndices)
{
    BeginChunk(channelMask, mode);
    *outVertices = nullptr;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    // A vertex count of 0 reserves room for 8. The product is formed in 64 bits, so that the limit
    // below sees the true size.
    const uint64_t vertexBytes64 = uint64_t(m_LastChunkStride) * (maxVertices != 0 ? maxVertices : 8);
    // The limit is itself a multiple of 1024, so rounding up a size that passes can't go beyond
    // it.
    if (vertexBytes64 > 0x7FFFFC00u)
    {
        m_LendsChunk = false;
        return false;
    }
    const uint32_t vertexBytes = RoundUpTo1024(uint32_t(vertexBytes64));
    if (m_ClientMemory)
        *outVertices = GrowClient(m_ClientVertices, m_ClientVertexCapacity, vertexBytes);
    else
    {
        m_VertexRing = ChooseRing(kSmallVertices, kLargeVertices, vertexBytes);
        *outVertices = m_VertexRing->Acquire(vertexBytes);
    }
    if (*outVertices == nullptr)
    {
        m_LendsChunk = false;
        return false;
    }

    // Cleared first, because ReleaseChunk and DrawChunk take a non-null ring to mean that this
    // chunk has indices in it.
    m_IndexRing = nullptr;
    const bool indexed = mode == kDrawIndexedTriangles || mode == kDrawIndexedTriangleStrip;
    if (!indexed || maxIndices == 0 || outIndices == nullptr)
        return true;
    // Indices are 16 bits each: 600 take 1200 bytes, rounded up to 2048.
    const uint32_t indexBytes = RoundUpTo1024(2 * maxIndices);
    if (m_ClientMemory)
        *outIndices = GrowClient(m_ClientIndices, m_ClientIndexCapacity, indexBytes);
    else
    {
        m_IndexRing = ChooseRing(kSmallIndices, kLargeIndices, indexBytes);
        *outIndices = m_IndexRing->Acquire(indexBytes);
    }
    if (*outIndices == nullptr)
        m_LendsChunk = false;
    return *outIndices != nullptr;
}

void DynamicGLES2VBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    EndChunk(actualVertices, actualIndices);
    if (m_LastChunkChannels == 0)
        return;
    if (!m_ClientMemory)
    {
        BindVertexArrayGLES20(m_Device, 0);
        // Only the used part is submitted: 10 vertices of 24 bytes are 240, however much was
        // reserved.
        m_VertexRing->Submit(actualVertices * m_LastChunkStride);
        if (m_IndexRing != nullptr)
            m_IndexRing->Submit(actualIndices * 2);
    }
    // With GL buffers the base is 0, so the addresses are offsets into the buffer that DrawChunk
    // binds.
    LayOutDynamicChunkChannels(m_ChannelAddresses, m_LastChunkChannels,
                               m_ClientMemory ? reinterpret_cast<uintptr_t>(m_ClientVertices) : 0);
}

uint32_t DynamicGLES2VBO::GetQuadIndexBuffer()
{
    if (m_QuadIndexBuffer != 0)
        return m_QuadIndexBuffer;
    std::vector<uint16_t> indices(size_t(kQuadIndexBufferQuads) * 6);
    FillQuadIndices(indices.data(), kQuadIndexBufferQuads);
    GLES20EntryPoints& gl = m_Device.GetGL();
    BindVertexArrayGLES20(m_Device, 0);
    gl.GenBuffers(1, &m_QuadIndexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
    const uint32_t bytes = uint32_t(indices.size() * sizeof(uint16_t));
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(bytes), indices.data(), GL_STATIC_DRAW);
    RegisterGLBufferAllocation(m_QuadIndexBuffer, bytes, this);
    return m_QuadIndexBuffer;
}

void DynamicGLES2VBO::DrawChunk(const ChannelBindings& channels)
{
    if (m_LastChunkChannels == 0)
        return;
    GLES20EntryPoints& gl = m_Device.GetGL();
    // Client-memory arrays are only valid outside a vertex-array object.
    BindVertexArrayGLES20(m_Device, 0);

    const uint32_t vertexBuffer = m_ClientMemory ? 0 : m_VertexRing->GetLastBuffer();
    uint32_t indexBuffer = 0;
    const void* indices = nullptr;
    // GetQuadIndexBuffer may create and bind its buffer, so it has to run before the two binds
    // below.
    if (m_LastChunkMode == kDrawQuads)
        indexBuffer = GetQuadIndexBuffer();
    else if (m_IndexRing != nullptr)
        indexBuffer = m_IndexRing->GetLastBuffer();
    else
        indices = m_ClientIndices;
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);

    // Channels the bindings read but the chunk lacks: 0b1011 wanted and 0b0011 present leaves
    // 0b1000.
    const uint32_t missing = channels.GetSourceMask() & ~m_LastChunkChannels;
    m_Device.SetVertexColorBound((m_LastChunkChannels & (1u << kShaderChannelColor)) != 0 &&
                                 BindingsFeedVertexColor(channels, missing));
    m_Device.BeforeDrawCall(false);

    // Also handed to the draw helper, which can call it to point the arrays at a later byte
    // offset.
    auto pointArrays = [&](uintptr_t byteOffset) {
        VertexChannelLayoutGLES layout = {};
        FillDynamicChunkLayout(layout, m_ChannelAddresses, m_LastChunkChannels, m_LastChunkStride, byteOffset);
        SetupVertexAttribs(m_Device, channels, layout, missing);
    };
    pointArrays(0);
    if (m_Device.IsDrawRefused())
        return;
    // Quads through the bound quad index buffer.
    DrawDynamicChunkGLES(gl, m_Device.GetFrameStats(), m_LastChunkMode, m_LastChunkVertices, m_LastChunkIndices,
                         m_LastChunkStride, indices, nullptr, pointArrays);
}

void DynamicGLES2VBO::Recreate()
{
    // The quad index buffer is made again on its next use.
    UnregisterGLBufferAllocation(m_QuadIndexBuffer);
    // The old name is forgotten, not deleted; zero is what makes GetQuadIndexBuffer build a new
    // one. Client blocks are plain memory and stay.
    m_QuadIndexBuffer = 0;
    for (auto& ring : m_Rings)
        if (ring != nullptr)
            ring->Recreate();
}

void* DynamicGLES2VBO::GetScratchBuffer(uint32_t target, uint32_t size, bool forceGL)
{
    const bool vertices = target == GL_ARRAY_BUFFER;
    if (m_ClientMemory && !forceGL)
    {
        // With no ring set, SubmitScratchBuffer returns 0. The block is the one chunks use, so a
        // chunk still needed must be drawn first.
        m_ScratchRing = nullptr;
        return vertices ? GrowClient(m_ClientVertices, m_ClientVertexCapacity, size)
                        : GrowClient(m_ClientIndices, m_ClientIndexCapacity, size);
    }
    m_ScratchRing = vertices ? ChooseRing(kSmallVertices, kLargeVertices, size) : ChooseRing(kSmallIndices, kLargeIndices, size);
    return m_ScratchRing->Acquire(size);
}

uint32_t DynamicGLES2VBO::SubmitScratchBuffer(uint32_t size, bool forceGL)
{
    // Zero means that no GL buffer holds the data. forceGL must match the GetScratchBuffer call,
    // or data written to a ring in client-memory mode is not submitted.
    if ((m_ClientMemory && !forceGL) || m_ScratchRing == nullptr)
        return 0;
    BindVertexArrayGLES20(m_Device, 0);
    return m_ScratchRing->Submit(size);
}
