#pragma once

// The device's one scratch buffer for geometry built anew for each draw (dynamic batching,
// immediate mode, GUI and particles). A caller borrows a chunk (GetChunk), writes interleaved
// vertices (channels in channel order) and indices, gives it back (ReleaseChunk) and draws it once
// (DrawChunk). Main thread only.

#include <cstdint>

class ChannelBindings;

enum DynamicChunkMode
{
    kDrawIndexedTriangles = 0,
    kDrawTriangleStrip = 1,     // no indices
    kDrawQuads = 2,             // no indices, four vertices a quad
    kDrawIndexedTriangleStrip = 3,
};

class DynamicVBO
{
public:
    DynamicVBO() = default;
    virtual ~DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;

    // Memory for maxVertices vertices of the channels (0 counts as 8) and, for the indexed modes
    // with maxIndices > 0, for maxIndices 16-bit indices; false when the vertex memory cannot be had.
    virtual bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicChunkMode mode,
                          void** outVertices, void** outIndices) = 0;
    // Records the counts; with no vertices, or an indexed mode without indices, the next draw draws
    // nothing.
    virtual void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) = 0;
    // Draws the released chunk; nothing when it is empty.
    virtual void DrawChunk(const ChannelBindings& channels) = 0;
    // After a lost context, once every VBO unloaded its buffers.
    virtual void Recreate() {}

    uint32_t GetLastChunkChannelMask() const { return m_LastChunkChannels; }
    uint32_t GetLastChunkStride() const { return m_LastChunkStride; }
    uint32_t GetLastChunkVertices() const { return m_LastChunkVertices; }
    uint32_t GetLastChunkIndices() const { return m_LastChunkIndices; }
    DynamicChunkMode GetLastChunkMode() const { return m_LastChunkMode; }
    bool IsChunkLent() const { return m_LendsChunk; }

    // The stride of an interleaved vertex of the channels.
    static uint32_t GetChunkStride(uint32_t channelMask);

protected:
    // The bookkeeping of GetChunk and ReleaseChunk, for the devices' implementations.
    void BeginChunk(uint32_t channelMask, DynamicChunkMode mode);
    void EndChunk(uint32_t actualVertices, uint32_t actualIndices);

    uint32_t m_LastChunkChannels = 0;
    uint32_t m_LastChunkStride = 0;
    uint32_t m_LastChunkVertices = 0;
    uint32_t m_LastChunkIndices = 0;
    DynamicChunkMode m_LastChunkMode = kDrawIndexedTriangles;
    bool m_LendsChunk = false;
};
