/*
 * Keeps a mesh's vertices as a packed CPU copy, mirrors them into a GL buffer when the stream
 * modes allow, and draws with indices taken from client memory. UpdateVertexData and UnloadBuffers
 * decide whether a GL buffer exists, and UploadCopy fills it; a buffer name of 0 means that draws
 * read the CPU copy. DrawVBO checks the range and routes quads through an expansion step, and both
 * routes end in DrawClientIndices. Cached vertex-array objects record the buffer and layout, so
 * they are dropped whenever either may have changed.
 */
#include "Runtime/GfxDevice/opengles/GLESVBO.h"

#include "Platform/AbsoluteTime.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GLESCommon/VertexChannelLayoutGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ClientArraysGLES.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES/glext.h>

#include <vector>

GLESVBO::~GLESVBO()
{
    // A virtual call in a destructor resolves to this class's own version, so an override in a
    // derived class is not reached from here.
    ReleaseBuffers();
    m_VertexArrays.clear();
}

bool GLESVBO::MayUseGLBuffer() const
{
    // A single dynamic stream that holds channels decides for the whole mesh, because all streams
    // share one buffer. Empty streams don't count, whatever their mode.
    bool dynamicStream = false;
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (m_Streams[s].channelMask != 0 && m_StreamModes[s] == kStreamModeDynamic)
            dynamicStream = true;
    return !dynamicStream || GetGraphicsCaps().isAdrenoGPU;
}

void GLESVBO::UploadCopy(bool counted)
{
    GLESEntryPoints& gl = m_Device.GetGL();
    gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    // Replaces the entire store, even if only one stream changed. The buffer name stays the same,
    // so vertex-array objects that refer to it remain usable.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_DataSize), m_Data, GL_STATIC_DRAW);
    // Unbound again so that later pointer calls with CPU addresses aren't taken as offsets into
    // this buffer.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    if (counted)
    {
        GfxFrameStats& stats = m_Device.GetFrameStats();
        stats.leading[1] += 1;
        stats.leading[2] += int32_t(m_DataSize);
    }
}

void GLESVBO::ClearVertexArrays()
{
    GLESEntryPoints& gl = m_Device.GetGL();
    // Without the extension there are no GL objects to delete, and only the map is emptied.
    if (!GetGraphicsCaps().hasVertexArrayObjects || gl.DeleteVertexArraysOES == nullptr)
    {
        m_VertexArrays.clear();
        return;
    }
    gl.BindVertexArrayOES(0);
    for (const auto& entry : m_VertexArrays)
        gl.DeleteVertexArraysOES(1, &entry.second);
    m_VertexArrays.clear();
}

void GLESVBO::ReleaseBuffers()
{
    if (m_VertexBuffer != 0)
    {
        m_Device.GetGL().DeleteBuffers(1, &m_VertexBuffer);
        m_VertexBuffer = 0;
    }
    ClearVertexArrays();
}

void GLESVBO::UpdateVertexData(const VertexBufferSource& source)
{
    // The copy has to be refreshed first, since UploadCopy sends m_Data and m_DataSize as they
    // stand.
    BufferAllVertexData(source);
    GLESEntryPoints& gl = m_Device.GetGL();
    const bool use = MayUseGLBuffer();
    // The stream modes may have changed since the last update, so an existing buffer can become
    // unwanted or a missing one wanted. An unchanged answer keeps the current name and only
    // uploads again.
    if (!use && m_VertexBuffer != 0)
    {
        gl.DeleteBuffers(1, &m_VertexBuffer);
        m_VertexBuffer = 0;
    }
    else if (use && m_VertexBuffer == 0)
        gl.GenBuffers(1, &m_VertexBuffer);
    if (m_VertexBuffer != 0)
        UploadCopy(true);
    // The new data may have another layout, while the cached objects still hold the old strides
    // and offsets.
    ClearVertexArrays();
}

void GLESVBO::UnloadBuffers()
{
    // After a real loss the old name is dead (deleting it does nothing); on a live context it
    // would leak.
    if (m_VertexBuffer != 0)
    {
        m_Device.GetGL().DeleteBuffers(1, &m_VertexBuffer);
        m_VertexBuffer = 0;
    }
    // Without the CPU copy (the owner freed it) there is nothing to refill from: the buffer then
    // counts as lost, so that its owner uploads the vertices again.
    if (MayUseGLBuffer() && m_Data != nullptr)
    {
        m_Device.GetGL().GenBuffers(1, &m_VertexBuffer);
        UploadCopy(true);
    }
    ClearVertexArrays();
}

void GLESVBO::UnmapVertexStream(int stream)
{
    m_StreamMapped[stream] = false;
    // This upload is left out of the frame statistics. The cached vertex-array objects are kept,
    // as neither the layout nor the buffer name changes.
    if (m_VertexBuffer != 0)
        UploadCopy(false);
}

bool GLESVBO::IsVertexBufferLost() const
{
    if (m_VertexBuffer != 0)
        return false;
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (m_Streams[s].channelMask != 0 && m_StreamModes[s] == kStreamModeDynamic)
            return false;
    return true;
}

void GLESVBO::DrawClientIndices(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                GfxPrimitiveType topology, uint32_t vertexCount)
{
    GLESEntryPoints& gl = m_Device.GetGL();
    const uint32_t missing = channels.GetSourceMask() & ~GetStreamChannelMask();
    // The device's mask describes the default vertex-array object. It is saved because setting up
    // another object overwrites it.
    const uint32_t savedMask = m_Device.ClientArrayMask();

    bool vaoBound = false;
    bool setup = true;
    // Vertex-array objects are used only with a GL buffer; a mesh drawn from its CPU copy sets its
    // client arrays for each draw.
    const bool vaos = GetGraphicsCaps().hasVertexArrayObjects && gl.BindVertexArrayOES != nullptr && m_VertexBuffer != 0;
    if (vaos)
    {
        // The cache key is the source mask alone, so anything else that affects the arrays rules
        // the cache out: coordinate generation redirects a unit to positions or normals, and
        // non-default bindings may send the same sources to other targets.
        if (!m_Device.AnyTexGenNeedsPosition() && !m_Device.AnyTexGenNeedsNormal() && channels.IsDefault())
        {
            const uint32_t key = channels.GetSourceMask();
            auto found = m_VertexArrays.find(key);
            if (found != m_VertexArrays.end())
            {
                gl.BindVertexArrayOES(found->second);
                // The object already holds the enables, pointers and buffer from its first use, so
                // nothing needs to be set again.
                setup = false;
            }
            else
            {
                gl.BindVertexArrayOES(0);
                GLuint array = 0;
                gl.GenVertexArraysOES(1, &array);
                m_VertexArrays[key] = array;
                // A new object starts with all its arrays disabled. With the old mask,
                // SetupClientArrays would take some as already on and never enable them in this
                // object.
                m_Device.ClientArrayMask() = 0;
                gl.BindVertexArrayOES(array);
            }
            vaoBound = true;
        }
        else
            gl.BindVertexArrayOES(0);
    }
    if (setup)
    {
        // Has to precede the pointer calls, which latch this binding. Name 0 makes the layout's
        // pointers CPU addresses, which is why the layout is told whether a buffer exists.
        gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
        VertexChannelLayoutGLES client = {};
        // A channel without a GL type is logged and pointed as it is.
        FillBufferedVBOLayout(client, *this, m_VertexBuffer != 0);
        SetupClientArrays(m_Device, channels, client, missing);
    }

    m_Device.BeforeDrawCall(false);
    const uint64_t start = GetAbsoluteTimeTicks();
    // The indices are passed as a memory address, which GL accepts as such only while no element
    // array buffer is bound.
    gl.DrawElements(GetGLDrawMode(topology), GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
    // Quads arrive here already expanded to six indices each, so the count is turned back for the
    // statistics: 12 indices are two quads and are reported as 8.
    m_Device.GetFrameStats().AddDrawCall(topology, int(topology == kPrimitiveQuads ? indexCount / 6 * 4 : indexCount),
                                         int(vertexCount), GetAbsoluteTimeTicks() - start);
    if (vaoBound)
    {
        gl.BindVertexArrayOES(0);
        // The default object's arrays were not touched while the other was bound, so its saved
        // mask is accurate again.
        m_Device.ClientArrayMask() = savedMask;
    }
}

void GLESVBO::DrawVBO(const ChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                      GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    (void)firstVertex;
    // The sum is made in 64 bits so that it can't wrap. A byte offset of 12 is index 6, so drawing
    // 6 indices needs at least 12 in the buffer; a range beyond the end draws nothing.
    if (m_Indices == nullptr || uint64_t(firstIndexByte) / 2 + indexCount > m_IndexCount)
        return;
    const uint16_t* indices = m_Indices + firstIndexByte / 2;
    if (topology == kPrimitiveQuads)
        DrawQuadIndices(channels, indices, indexCount, vertexCount);
    else
        DrawClientIndices(channels, indices, indexCount, topology, vertexCount);
}

void GLESVBO::DrawQuadIndices(const ChannelBindings& channels, const uint16_t* quads, uint32_t indexCount,
                              uint32_t vertexCount)
{
    // Rounds down, so an incomplete last quad is dropped: 10 indices give 2 quads and 12 triangle
    // indices.
    const uint32_t quadCount = indexCount / 4;
    std::vector<uint16_t> triangles(size_t(quadCount) * 6);
    ExpandQuadsToTriangles(triangles.data(), uint32_t(triangles.size() * 2), quads, quadCount);
    // The temporary list only has to outlive this call, since glDrawElements reads client-memory
    // indices before it returns. The topology stays quads so that the statistics can undo the
    // expansion.
    DrawClientIndices(channels, triangles.data(), quadCount * 6, kPrimitiveQuads, vertexCount);
}
