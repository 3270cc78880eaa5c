#pragma once

// The buffer of one mesh's vertices and indices on the graphics device, with the vertex-layout
// records and per-channel tables the devices and the mesh code share. The device creates VBOs
// (GfxDevice::CreateVBO) and keeps every live one in its list; the owner sets stream modes, then
// hands over vertex and index data and asks for draws. Main thread only.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/ListElement.h"

#include <cstdint>

class ChannelBindings;

enum ShaderChannel
{
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
    kShaderChannelCount = 6,
};

enum VertexFormat
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2, // one packed 4-byte RGBA value
    kChannelFormatByte = 3,
};

constexpr int kMaxVertexStreams = 4;

// Owners whose vertices change often set stream 0 to kStreamModeDynamic. Every rule treats mode 1
// like any other non-zero mode.
enum VertexStreamMode
{
    kStreamModeNoAccess = 0, // static
    kStreamModeWritePersist = 1,
    kStreamModeDynamic = 2,
};

// Bytes of the channel in one interleaved vertex of a dynamic chunk.
int GetChannelByteSize(int channel);
int GetDefaultChannelDimension(int channel);
// kChannelFormatColor for the colour channel, kChannelFormatFloat for every other value.
int GetDefaultChannelFormat(int channel);
// Bytes per component of a VertexFormat.
int GetVertexFormatSize(int format);

struct ChannelInfo
{
    uint8_t stream;    // which stream holds the channel
    uint8_t offset;    // byte offset inside one vertex of that stream
    uint8_t format;    // VertexFormat
    uint8_t dimension; // components; 0: the channel is absent
};

struct StreamInfo
{
    uint32_t channelMask; // channels stored in the stream; 0: the stream is empty
    uint32_t offset;      // byte offset of the stream in the data block
    uint16_t frequency;
    uint8_t stride;       // bytes per vertex
    uint8_t dividerOp;
};

// Stream s of the block starts at its offset and holds vertexCount x stride bytes. A null data
// pointer hands over the layout only.
struct VertexBufferSource
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    const uint8_t* data;
    uint32_t dataSize;
    uint32_t vertexCount;
};

struct IndexBufferSource
{
    const uint16_t* indices; // null when there are none
    uint32_t count;
    uint32_t topologyMask; // bit t for each GfxPrimitiveType some submesh uses
};

struct MappedVertexStream
{
    uint8_t* data;
    uint32_t channelMask;
    uint32_t stride;
    uint32_t vertexCount;
};

class VBO : public ListElement<VBO>
{
public:
    VBO() = default;
    // Unlinks it from the device's list.
    virtual ~VBO() = default;
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;

    virtual void UpdateVertexData(const VertexBufferSource& source) = 0;
    virtual void UpdateIndexData(const IndexBufferSource& source) = 0;
    virtual void DrawVBO(const ChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    // The two vertex-range integers are not used by the GLES devices.
    virtual void DrawCustomIndexed(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                   GfxPrimitiveType topology, int vertexRangeBegin, int vertexRangeEnd,
                                   uint32_t vertexCount) = 0;
    // Called for every VBO after the graphics context was lost.
    virtual void UnloadBuffers() {}
    virtual bool MapVertexStream(MappedVertexStream& out, int stream) = 0;
    virtual void UnmapVertexStream(int stream) = 0;
    virtual bool IsVertexStreamMapped(int stream) const { return m_StreamMapped[stream]; }
    // True when the owner must hand its vertices over again before drawing.
    virtual bool IsVertexBufferLost() const = 0;
    virtual bool IsIndexBufferLost() const { return false; }
    virtual bool NeedsSourceVertices() const { return false; }
    virtual bool NeedsSourceIndices() const { return false; }
    virtual void UnloadSourceVertices() {}
    virtual void NotifySkinnedWrite(bool) {}
    virtual void SetVertexStreamMode(int stream, VertexStreamMode mode) { m_StreamModes[stream] = uint8_t(mode); }
    virtual void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    virtual uint32_t GetSourceDataSize() const = 0;
    virtual void NotifySkinningTarget() {}

    // Some source stream has the mode and holds channels.
    bool HasStreamWithMode(VertexStreamMode mode) const;
    VertexStreamMode GetVertexStreamMode(int stream) const { return VertexStreamMode(m_StreamModes[stream]); }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }
    const StreamInfo& GetSourceStream(int stream) const { return m_SourceStreams[stream]; }

protected:
    // The stream layout of the last VertexBufferSource (offsets into the caller's block).
    StreamInfo m_SourceStreams[kMaxVertexStreams] = {};
    uint8_t m_StreamModes[kMaxVertexStreams] = {};
    bool m_StreamMapped[kMaxVertexStreams] = {};
    bool m_IndicesDynamic = false;
};

// Quad (a, b, c, d) becomes the triangles a, b, c and a, c, d; writes min(outBytes / 12, quadCount)
// quads and answers the position after the last index written.
uint16_t* ExpandQuadsToTriangles(uint16_t* out, uint32_t outBytes, const uint16_t* quads, uint32_t quadCount);
// The quad index table of the OpenGL ES devices' quads drawn as triangles: quad q (first vertex
// b = 4q) gives b+1, b+2, b, b+2, b+3, b; quadCount x 6 indices (at most 16384 quads).
void FillQuadIndices(uint16_t* indices, uint32_t quadCount);
