#pragma once

// The OpenGL ES 2.0 device's scratch buffer for geometry made anew for each draw. In client-memory
// mode the chunk lives in two growing blocks the GL reads directly; otherwise it is written into
// the staging copy of a GL buffer ring (small or large, by size) and uploaded when released. Quads
// are drawn through a shared index buffer of 16380 quads; a longer quad chunk is drawn in pieces.
// Main thread, with the device's context current.

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLESCommon/DynamicChunkDrawGLES.h"

#include <cstdint>
#include <memory>

class GfxDeviceGLES20;
class GLBufferRingGLES20;

class DynamicGLES2VBO : public DynamicVBO
{
public:
    static constexpr uint32_t kQuadIndexBufferQuads = kDynamicQuadTableQuads;

    DynamicGLES2VBO(GfxDeviceGLES20& device, bool clientMemory);
    ~DynamicGLES2VBO() override;

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, DynamicChunkMode mode,
                  void** outVertices, void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelBindings& channels) override;
    void Recreate() override;

    // Scratch memory for size bytes of the target (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER): the
    // client block in client-memory mode unless forceGL, else a ring's staging copy. Submit
    // uploads what was written and answers the GL buffer holding it (0: client memory).
    void* GetScratchBuffer(uint32_t target, uint32_t size, bool forceGL);
    uint32_t SubmitScratchBuffer(uint32_t size, bool forceGL);

    bool UsesClientMemory() const { return m_ClientMemory; }
    // The shared GL index buffer of kQuadIndexBufferQuads quads (made on first use; for quad i the
    // indices 4i+1, 4i+2, 4i, 4i+2, 4i+3, 4i). It stays bound to GL_ELEMENT_ARRAY_BUFFER when made.
    uint32_t GetQuadIndexBuffer();
    // The ring a chunk's vertices went to: 0 small, 1 large, -1 none (for tests).
    int GetLastVertexRing() const;

private:
    enum Ring
    {
        kSmallVertices,
        kSmallIndices,
        kLargeVertices,
        kLargeIndices,
    };
    void CreateRings();
    GLBufferRingGLES20* ChooseRing(Ring small, Ring large, uint32_t size);
    void* GrowClient(void*& block, uint32_t& capacity, uint32_t size);

    GfxDeviceGLES20& m_Device;
    bool m_ClientMemory;
    uintptr_t m_ChannelAddresses[6] = {};
    std::unique_ptr<GLBufferRingGLES20> m_Rings[4];
    GLBufferRingGLES20* m_VertexRing = nullptr;
    GLBufferRingGLES20* m_IndexRing = nullptr;
    GLBufferRingGLES20* m_ScratchRing = nullptr;
    uint32_t m_QuadIndexBuffer = 0;
    void* m_ClientVertices = nullptr;
    uint32_t m_ClientVertexCapacity = 0;
    void* m_ClientIndices = nullptr;
    uint32_t m_ClientIndexCapacity = 0;
};
