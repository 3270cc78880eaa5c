#pragma once

// A mesh's vertex buffer on the OpenGL ES 1.1 device: the packed CPU copy of BufferedVBO, uploaded
// into one GL vertex buffer unless its only changing stream is dynamic (then drawn from the copy,
// except on Adreno renderers); indices are always drawn from the owner's memory. Vertex-array
// objects are cached per source channel mask. Main thread, with the device's context current.

#include "Runtime/GfxDevice/GLESCommon/BufferedGLESVBO.h"

#include <map>

class GfxDeviceGLES;

class GLESVBO : public BufferedGLESVBO
{
public:
    explicit GLESVBO(GfxDeviceGLES& device) : m_Device(device) {}
    ~GLESVBO() override;

    void UpdateVertexData(const VertexBufferSource& source) override;
    // Quads are expanded into triangles for each draw.
    void DrawVBO(const ChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    // After a lost context: a new GL buffer filled from the copy when the buffer may have one.
    void UnloadBuffers() override;
    // Uploads the whole copy again when there is a GL buffer.
    void UnmapVertexStream(int stream) override;
    // False with a GL buffer; without one, true unless a non-empty dynamic stream is drawn from
    // the copy.
    bool IsVertexBufferLost() const override;
    bool NeedsSourceVertices() const override { return false; }
    bool NeedsSourceIndices() const override { return true; }
    // Deletes the GL buffer (name 0) and the cached vertex-array objects.
    virtual void ReleaseBuffers();

    uint32_t GetGLVertexBuffer() const { return m_VertexBuffer; }
    size_t GetVertexArrayCount() const { return m_VertexArrays.size(); }

private:
    bool MayUseGLBuffer() const;
    void UploadCopy(bool counted);
    void ClearVertexArrays();
    // Client arrays or the GL buffer, a cached vertex-array object where the bindings allow.
    void DrawClientIndices(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexCount) override;
    // Expanded into a temporary triangle list.
    void DrawQuadIndices(const ChannelBindings& channels, const uint16_t* quads, uint32_t indexCount,
                         uint32_t vertexCount) override;

    GfxDeviceGLES& m_Device;
    uint32_t m_VertexBuffer = 0;
    std::map<uint32_t, uint32_t> m_VertexArrays; // source channel mask -> vertex-array object
};
