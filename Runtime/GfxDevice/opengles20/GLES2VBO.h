#pragma once

// A mesh's buffer on the OpenGL ES 2.0 device. Vertices are kept in a packed CPU copy and in one GL
// buffer (three, used in turn, when a stream is streamed, so that a buffer the GPU may still read
// is not rewritten); small streamed or dynamic data may stay in client memory on devices that
// keep dynamic geometry there. Indices are read from the owner's memory or a GL buffer. With GL
// vertex and index buffers and the default bindings, the attribute set-up is cached in
// vertex-array objects, one per bound source-channel mask. Main thread, context current.

#include "Runtime/GfxDevice/GLESCommon/BufferedGLESVBO.h"

#include <cstdint>
#include <map>

class GfxDeviceGLES20;

class GLES2VBO : public BufferedGLESVBO
{
public:
    explicit GLES2VBO(GfxDeviceGLES20& device);
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexBufferSource& source) override;
    void DrawVBO(const ChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void UnloadBuffers() override;
    bool MapVertexStream(MappedVertexStream& out, int stream) override;
    void UnmapVertexStream(int stream) override;
    // No GL vertex buffer and no CPU copy: the owner must hand its vertices over again.
    bool IsVertexBufferLost() const override { return !m_HasGLVertexBuffer && m_Data == nullptr; }
    // After a lost context the indices must be handed over again: the owner may have freed them.
    bool IsIndexBufferLost() const override { return m_IndexBufferLost; }
    bool NeedsSourceVertices() const override { return !m_HasGLVertexBuffer; }
    // Quads are expanded from the owner's indices at each draw, so those must stay.
    bool NeedsSourceIndices() const override
    {
        return !m_IndicesInGLBuffer || (m_TopologyMask & (1u << kPrimitiveQuads)) != 0;
    }
    uint32_t GetSourceDataSize() const override { return 0; }
    // Deletes every GL object of the buffer.
    void DeleteGLObjects();

    // For tests: the GL vertex buffer draws read now, whether vertices are in GL buffers, the
    // index buffer, and the vertex-array objects made.
    uint32_t GetCurrentGLVertexBuffer() const { return m_HasGLVertexBuffer ? m_VertexBuffers[m_CurrentBuffer] : 0; }
    int GetCurrentBufferIndex() const { return m_CurrentBuffer; }
    uint32_t GetGLVertexBuffer(int index) const { return m_VertexBuffers[index]; }
    bool HasGLVertexBuffer() const { return m_HasGLVertexBuffer; }
    uint32_t GetGLIndexBuffer() const { return m_IndicesInGLBuffer ? m_IndexBuffer : 0; }
    size_t GetVertexArrayCount() const { return m_VertexArrays[0].size() + m_VertexArrays[1].size(); }

private:
    using VertexArrayCache = std::map<uint32_t, uint32_t>;

    void CreateVertexBuffers(bool recreate);
    void DeleteVertexBuffers(int first);
    // The owner's new indices go to the GL index buffer (or stay in its memory).
    void OnIndexDataChanged() override;
    void CreateIndexBuffer();
    void ClearVertexArrays();
    void DrawInternal(const ChannelBindings& channels, uint32_t vertexBuffer, uint32_t indexBuffer, const void* indices,
                      uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexCount, VertexArrayCache* cache);
    void DrawClientIndices(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexCount) override;
    // Quads as triangles from client memory or the index ring.
    void DrawQuadIndices(const ChannelBindings& channels, const uint16_t* quads, uint32_t indexCount,
                         uint32_t vertexCount) override;

    GfxDeviceGLES20& m_Device;
    uint32_t m_VertexBuffers[3] = {};
    int m_CurrentBuffer = 0;
    uint32_t m_GLVertexBytes = 0;
    uint32_t m_IndexBuffer = 0;
    uint32_t m_IndexBufferBytes = 0;
    VertexArrayCache m_VertexArrays[3];
    bool m_VertexArraysAllowed = true;
    bool m_HasGLVertexBuffer = false;
    bool m_IndicesInGLBuffer = false;
    bool m_IndexBufferLost = false;
};
