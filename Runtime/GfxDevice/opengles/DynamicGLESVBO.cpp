#include "Runtime/GfxDevice/opengles/DynamicGLESVBO.h"

#include "Platform/AbsoluteTime.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/opengles/ClientArraysGLES.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>

namespace
{
// The chunk layout per channel: component count and GL type.
constexpr int kChunkComponents[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
constexpr GLenum kChunkTypes[kShaderChannelCount] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE, GL_FLOAT, GL_FLOAT, GL_FLOAT};
// 8096, as the device has always started it.
constexpr uint32_t kInitialIndexBytes = 8096;
constexpr uint32_t kInitialVertexBytes = 32768;
} // namespace

DynamicGLESVBO::DynamicGLESVBO(GfxDeviceGLES& device) : m_Device(device)
{
    m_Vertices = VEZER_MALLOC_ALIGNED(kMemDynamicGeometry, kInitialVertexBytes, 32);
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
    uintptr_t address = reinterpret_cast<uintptr_t>(m_Vertices);
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if (m_LastChunkChannels == 0 || (m_LastChunkChannels & (1u << c)) == 0)
        {
            m_ChannelPointers[c] = nullptr;
            continue;
        }
        m_ChannelPointers[c] = reinterpret_cast<const void*>(address);
        address += uintptr_t(GetChannelByteSize(c));
    }
}

void DynamicGLESVBO::DrawChunk(const ChannelBindings& channels)
{
    if (m_LastChunkChannels == 0)
        return;
    GLESEntryPoints& gl = m_Device.GetGL();
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    ClientChannelsGLES client = {};
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        client.pointers[c] = m_ChannelPointers[c];
        client.strides[c] = int(m_LastChunkStride);
        client.components[c] = kChunkComponents[c];
        client.types[c] = kChunkTypes[c];
    }
    SetupClientArrays(m_Device, channels, client, channels.GetSourceMask() & ~m_LastChunkChannels);
    m_Device.BeforeDrawCall(false);

    GfxFrameStats& stats = m_Device.GetFrameStats();
    const uint32_t vertices = m_LastChunkVertices;
    const uint64_t start = GetAbsoluteTimeTicks();
    switch (m_LastChunkMode)
    {
    case kDrawIndexedTriangles:
        gl.DrawElements(GL_TRIANGLES, GLsizei(m_LastChunkIndices), GL_UNSIGNED_SHORT, m_Indices);
        stats.AddDrawCall(kPrimitiveTriangles, int(m_LastChunkIndices), int(vertices), GetAbsoluteTimeTicks() - start);
        break;
    case kDrawTriangleStrip:
        gl.DrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(vertices));
        stats.AddDrawCall(kPrimitiveTriangleStrip, int(vertices), int(vertices), GetAbsoluteTimeTicks() - start);
        break;
    case kDrawQuads:
    {
        if (m_QuadIndices.empty())
        {
            m_QuadIndices.resize(size_t(kQuadTableQuads) * 6);
            FillQuadIndices(m_QuadIndices.data(), kQuadTableQuads);
        }
        // The table covers kQuadTableQuads quads (16-bit indices): larger chunks are drawn in
        // pieces, each with its pointers moved to its first vertex.
        const uint32_t quads = vertices / 4;
        for (uint32_t first = 0; first < quads; first += kQuadTableQuads)
        {
            const uint32_t count = std::min(kQuadTableQuads, quads - first);
            if (first != 0)
            {
                ClientChannelsGLES piece = client;
                for (int c = 0; c < kShaderChannelCount; ++c)
                    if (piece.pointers[c] != nullptr)
                        piece.pointers[c] = static_cast<const uint8_t*>(piece.pointers[c]) +
                                            size_t(first) * 4 * m_LastChunkStride;
                SetupClientArrays(m_Device, channels, piece, channels.GetSourceMask() & ~m_LastChunkChannels);
            }
            const uint64_t pieceStart = GetAbsoluteTimeTicks();
            gl.DrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, m_QuadIndices.data());
            stats.AddDrawCall(kPrimitiveQuads, int(count * 4), int(count * 4), GetAbsoluteTimeTicks() - pieceStart);
        }
        break;
    }
    case kDrawIndexedTriangleStrip:
        gl.DrawElements(GL_TRIANGLE_STRIP, GLsizei(m_LastChunkIndices), GL_UNSIGNED_SHORT, m_Indices);
        stats.AddDrawCall(kPrimitiveTriangleStrip, int(m_LastChunkIndices), int(vertices), GetAbsoluteTimeTicks() - start);
        break;
    }
}
