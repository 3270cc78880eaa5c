/*
 * Keeps the record of the chunk on loan: BeginChunk notes its layout, EndChunk the counts written,
 * and an empty chunk is marked by a zero channel mask.
 */
#include "Runtime/GfxDevice/DynamicVBO.h"

#include "Runtime/GfxDevice/VBO.h"

uint32_t DynamicVBO::GetChunkStride(uint32_t channelMask)
{
    uint32_t stride = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if (channelMask & (1u << c))
            stride += uint32_t(GetChannelByteSize(c));
    return stride;
}

void DynamicVBO::BeginChunk(uint32_t channelMask, DynamicChunkMode mode)
{
    m_LendsChunk = true;
    m_LastChunkChannels = channelMask;
    m_LastChunkMode = mode;
    m_LastChunkStride = GetChunkStride(channelMask);
}

void DynamicVBO::EndChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendsChunk = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    const bool indexed = m_LastChunkMode == kDrawIndexedTriangles || m_LastChunkMode == kDrawIndexedTriangleStrip;
    // Three vertices with 0 indices clear the mask only in the indexed modes; stride and counts
    // stay as recorded.
    if (actualVertices == 0 || (indexed && actualIndices == 0))
        m_LastChunkChannels = 0;
}
