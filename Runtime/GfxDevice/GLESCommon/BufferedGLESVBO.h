#pragma once

// What the mesh buffers of both OpenGL ES devices share above the packed CPU copy: the owner's
// index memory as handed over (not copied) with its topology mask, the channels the packed
// streams hold, and the GL draw mode of a topology. Main thread, with the device's context current.

#include "Runtime/GfxDevice/BufferedVBO.h"

#include <cstdint>

class BufferedGLESVBO : public BufferedVBO
{
public:
    // Keeps the owner's pointer, count (0 without indices) and topology mask: the owner keeps the
    // indices alive. Then OnIndexDataChanged.
    void UpdateIndexData(const IndexBufferSource& source) final;
    // Indices in the caller's memory: nothing without any; quads through DrawQuadIndices, the
    // other topologies through DrawClientIndices (the vertex range is not needed).
    void DrawCustomIndexed(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, int vertexRangeBegin, int vertexRangeEnd,
                           uint32_t vertexCount) final;

    // The GL mode a topology is drawn with (quads as the triangles they are expanded to).
    static uint32_t GetGLDrawMode(GfxPrimitiveType topology);

protected:
    // Draws indexCount 16-bit indices in client memory with the topology.
    virtual void DrawClientIndices(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                   GfxPrimitiveType topology, uint32_t vertexCount) = 0;
    // Draws quads (four indices each, indexCount in all) as the triangles they expand to.
    virtual void DrawQuadIndices(const ChannelBindings& channels, const uint16_t* quads, uint32_t indexCount,
                                 uint32_t vertexCount) = 0;
    // After the owner handed over new indices.
    virtual void OnIndexDataChanged() {}
    // The channels the packed streams hold (bit per ShaderChannel).
    uint32_t GetStreamChannelMask() const;

    const uint16_t* m_Indices = nullptr;
    uint32_t m_IndexCount = 0;
    uint32_t m_TopologyMask = 0;
};
