/*
 * Holds the index side of the GLES mesh buffers: UpdateIndexData borrows the owner's indices and
 * notifies the derived class, while DrawCustomIndexed routes a caller's indices to one of two
 * virtual draws.
 */
#include "Runtime/GfxDevice/GLESCommon/BufferedGLESVBO.h"

#include <GLES2/gl2.h>

void BufferedGLESVBO::UpdateIndexData(const IndexBufferSource& source)
{
    m_Indices = source.indices;
    // A null pointer forces the count to 0, so a nonzero count implies that there are indices.
    m_IndexCount = source.indices != nullptr ? source.count : 0;
    m_TopologyMask = source.topologyMask;
    // Called last, so an override sees the new pointer, count and mask together.
    OnIndexDataChanged();
}

void BufferedGLESVBO::DrawCustomIndexed(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                        GfxPrimitiveType topology, int vertexRangeBegin, int vertexRangeEnd,
                                        uint32_t vertexCount)
{
    (void)vertexRangeBegin;
    (void)vertexRangeEnd;
    if (indices == nullptr || indexCount == 0)
        return;
    if (topology == kPrimitiveQuads)
        DrawQuadIndices(channels, indices, indexCount, vertexCount);
    else
        DrawClientIndices(channels, indices, indexCount, topology, vertexCount);
}

uint32_t BufferedGLESVBO::GetGLDrawMode(GfxPrimitiveType topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip: return GL_TRIANGLE_STRIP;
    case kPrimitiveLines: return GL_LINES;
    case kPrimitiveLineStrip: return GL_LINE_STRIP;
    case kPrimitivePoints: return GL_POINTS;
    // Plain triangles and quads both end here.
    default: return GL_TRIANGLES;
    }
}

uint32_t BufferedGLESVBO::GetStreamChannelMask() const
{
    uint32_t channels = 0;
    // Streams with masks 1 and 6 give 7.
    for (const StreamInfo& stream : m_Streams)
        channels |= stream.channelMask;
    return channels;
}
