#pragma once

// The OpenGL ES 1.1 device's scratch buffer: every chunk lives in CPU memory and is drawn through
// client arrays; quads go through a quad index table built on first use. Main thread.

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLESCommon/DynamicChunkDrawGLES.h"
#include "Runtime/GfxDevice/VBO.h"

#include <vector>

class GfxDeviceGLES;

class DynamicGLESVBO : public DynamicVBO
{
public:
    // Quads the index table covers; larger quad chunks are drawn in pieces of this size.
    static constexpr uint32_t kQuadTableQuads = kDynamicQuadTableQuads;

    explicit DynamicGLESVBO(GfxDeviceGLES& device);
    ~DynamicGLESVBO() override;

    // Vertex memory of stride x maxVertices (8 when 0) bytes, plus 4 when that is not a multiple
    // of 8; index memory of 2 x maxIndices bytes for the indexed modes.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicChunkMode mode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelBindings& channels) override;

    uint32_t GetVertexCapacity() const { return m_VertexCapacity; }
    uint32_t GetIndexCapacity() const { return m_IndexCapacity; }

private:
    GfxDeviceGLES& m_Device;
    uintptr_t m_ChannelAddresses[kShaderChannelCount] = {};
    std::vector<uint16_t> m_QuadIndices;
    void* m_Vertices = nullptr;
    uint32_t m_VertexCapacity = 0;
    void* m_Indices = nullptr;
    uint32_t m_IndexCapacity = 0;
};
