/*
 * Moves a mesh's vertices and 16-bit indices into GL buffers, or leaves them in client memory, and
 * issues the indexed draws that read them. Updates run through CreateVertexBuffers and
 * CreateIndexBuffer, which decide where the data lives; the draw methods pick their sources from
 * that result and meet in DrawInternal, which sets the attributes up or reuses a cached
 * vertex-array object. The cached objects depend on vertex buffer names and layout, so a change of
 * either has to empty the caches.
 */
#include "Runtime/GfxDevice/opengles20/GLES2VBO.h"

#include "Platform/AbsoluteTime.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GLESCommon/VertexChannelLayoutGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/GLBufferRingGLES20.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/VertexAttribsGLES20.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <GLES2/gl2ext.h>

#include <cstring>

namespace
{
// Streamed data and dynamic indices up to this size stay in client memory on devices that keep
// dynamic geometry there.
constexpr uint32_t kClientMemoryLimit = 1024;

bool KeepsDynamicGeometryInClientMemory() { return !GetGraphicsCaps().useBufferRingsForDynamicGeometry; }
} // namespace

GLES2VBO::GLES2VBO(GfxDeviceGLES20& device) : m_Device(device) {}

GLES2VBO::~GLES2VBO() { DeleteGLObjects(); }

// Can run more than once: names are zeroed as they are deleted, so the destructor finds nothing
// left after an explicit call. The CPU copy of the vertices is not touched.
void GLES2VBO::DeleteGLObjects()
{
    // The caches go first, because their vertex-array objects still refer to the buffers deleted
    // next.
    ClearVertexArrays();
    DeleteVertexBuffers(0);
    GLES20EntryPoints& gl = m_Device.GetGL();
    if (m_IndexBuffer != 0)
    {
        UnregisterGLBufferAllocation(m_IndexBuffer);
        gl.DeleteBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
    }
    m_IndicesInGLBuffer = false;
    m_IndexBufferBytes = 0;
    // The element array binding belongs to the bound vertex-array object and not to the context,
    // so object 0 is bound before that binding is cleared.
    BindVertexArrayGLES20(m_Device, 0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLES2VBO::ClearVertexArrays()
{
    GLES20EntryPoints& gl = m_Device.GetGL();
    for (VertexArrayCache& cache : m_VertexArrays)
    {
        for (auto& entry : cache)
        {
            // GL falls back to object 0 when the bound object is deleted. Binding it through the
            // helper keeps the device's record in step, so that a later object given the same name
            // is not taken for one already bound.
            if (m_Device.BoundVertexArray() == entry.second)
                BindVertexArrayGLES20(m_Device, 0);
            if (gl.DeleteVertexArraysOES != nullptr)
                gl.DeleteVertexArraysOES(1, &entry.second);
        }
        cache.clear();
    }
}

// Deletes the buffers from index first upwards. 0 drops them all and marks the vertices as no
// longer in GL; 1 keeps the first buffer and its recorded size, for a mesh that stops being
// streamed.
void GLES2VBO::DeleteVertexBuffers(int first)
{
    GLES20EntryPoints& gl = m_Device.GetGL();
    for (int i = first; i < 3; ++i)
    {
        if (m_VertexBuffers[i] == 0)
            continue;
        UnregisterGLBufferAllocation(m_VertexBuffers[i]);
        gl.DeleteBuffers(1, &m_VertexBuffers[i]);
        m_VertexBuffers[i] = 0;
    }
    if (first == 0)
    {
        m_HasGLVertexBuffer = false;
        m_GLVertexBytes = 0;
    }
}

// Notes the old layout and buffer name, takes the new vertices into the CPU copy, uploads them and
// then compares. A static 4000-byte buffer updated with 3000 bytes is rewritten in place; 5000
// bytes get a larger store under the same name. With an unchanged layout the cached vertex-array
// objects survive both.
void GLES2VBO::UpdateVertexData(const VertexBufferSource& source)
{
    // A vertex-array object holds the vertex buffer's name and the channels' layout in it: new
    // bytes in the same buffer and layout (a widget panel's rebuild) keep it, so that an update
    // makes and deletes no GL objects.
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    std::memcpy(channels, m_Channels, sizeof(channels));
    std::memcpy(streams, m_Streams, sizeof(streams));
    // Slot 0 is noted and not the current slot, because CreateVertexBuffers goes back to slot 0.
    const uint32_t buffer = m_HasGLVertexBuffer ? m_VertexBuffers[0] : 0;
    BufferAllVertexData(source);
    CreateVertexBuffers(m_DataSize > m_GLVertexBytes);
    const bool sameLayout = std::memcmp(channels, m_Channels, sizeof(channels)) == 0 && std::memcmp(streams, m_Streams, sizeof(streams)) == 0;
    if (!sameLayout || buffer == 0 || buffer != GetCurrentGLVertexBuffer())
        ClearVertexArrays();
}

// With recreate the store is allocated anew by glBufferData. Without it the bytes overwrite the
// existing store, so the caller must have checked that they fit in m_GLVertexBytes.
void GLES2VBO::CreateVertexBuffers(bool recreate)
{
    GLES20EntryPoints& gl = m_Device.GetGL();
    const bool streamed = HasStreamWithMode(kStreamModeDynamic);
    // On a device with client-memory geometry, 1024 streamed bytes stay in the CPU copy and 1025
    // go to GL. A static mesh is uploaded whatever its size, unless it is empty.
    const bool use = m_DataSize > 0 && m_Data != nullptr &&
                     !(streamed && KeepsDynamicGeometryInClientMemory() && m_DataSize <= kClientMemoryLimit);
    if (!use)
    {
        // Drawn from the CPU copy.
        DeleteVertexBuffers(0);
        m_CurrentBuffer = 0;
        return;
    }
    const int count = streamed ? 3 : 1;
    if (m_VertexBuffers[0] != 0)
    {
        // A static mesh that becomes streamed gets two more names. They have no store yet, and
        // glBufferSubData on them would fail, so all three buffers are allocated anew.
        if (streamed && m_VertexBuffers[1] == 0)
        {
            gl.GenBuffers(2, &m_VertexBuffers[1]);
            recreate = true;
        }
        else if (!streamed && m_VertexBuffers[1] != 0)
            DeleteVertexBuffers(1);
    }
    else
    {
        gl.GenBuffers(count, m_VertexBuffers);
        recreate = true;
    }

    BindVertexArrayGLES20(m_Device, 0);
    const GLenum usage = streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Each buffer gets the full data, so the first turn of each one finds complete vertices even
    // if the mapping then rewrites a single stream.
    for (int i = 0; i < count; ++i)
    {
        gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
        if (recreate)
        {
            gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_DataSize), m_Data, usage);
            RegisterGLBufferAllocation(m_VertexBuffers[i], m_DataSize, this);
        }
        else
            gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_DataSize), m_Data);
    }
    // This is the size of the store and not of the data in it: a smaller update leaves it alone,
    // so later growth within the store needs no new allocation.
    if (recreate)
        m_GLVertexBytes = m_DataSize;
    m_HasGLVertexBuffer = true;
    m_CurrentBuffer = 0;
}

void GLES2VBO::OnIndexDataChanged()
{
    // The owner has just handed its indices over, which ends the loss recorded by UnloadBuffers.
    m_IndexBufferLost = false;
    CreateIndexBuffer();
}

// An index takes two bytes, so 600 dynamic indices make 1200 bytes and go to GL even where small
// data stays in client memory. The buffer keeps its name while its store is replaced whole.
void GLES2VBO::CreateIndexBuffer()
{
    GLES20EntryPoints& gl = m_Device.GetGL();
    const uint32_t bytes = m_IndexCount * 2;
    const bool dynamic = AreIndicesDynamic();
    if (bytes == 0 || (dynamic && KeepsDynamicGeometryInClientMemory() && bytes <= kClientMemoryLimit))
    {
        if (m_IndexBuffer != 0)
        {
            UnregisterGLBufferAllocation(m_IndexBuffer);
            gl.DeleteBuffers(1, &m_IndexBuffer);
            m_IndexBuffer = 0;
        }
        m_IndicesInGLBuffer = false;
        m_IndexBufferBytes = 0;
        ClearVertexArrays();
        return;
    }
    // The last draw may have left a vertex-array object bound, and binding an element array buffer
    // would then change the index buffer recorded in that object.
    BindVertexArrayGLES20(m_Device, 0);
    if (m_IndexBuffer == 0)
        gl.GenBuffers(1, &m_IndexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(bytes), m_Indices, dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    RegisterGLBufferAllocation(m_IndexBuffer, bytes, this);
    m_IndexBufferBytes = bytes;
    m_IndicesInGLBuffer = true;
}

void GLES2VBO::DrawVBO(const ChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    if (indexCount == 0)
        return;
    // Offsets are in bytes, so an odd one would split an index. The sum is taken in 64 bits so
    // that it cannot wrap: offset 12 with 6 indices needs 6 + 6 = 12 indices in the mesh.
    if ((firstIndexByte & 1) != 0 || uint64_t(firstIndexByte / 2) + indexCount > m_IndexCount)
    {
        ErrorString("Mesh draw reads past its index data; nothing drawn");
        return;
    }
    if (topology == kPrimitiveQuads)
    {
        // OpenGL ES has no quad primitive, so the expansion reads the owner's indices, even when a
        // GL buffer holds them too.
        if (m_Indices == nullptr)
        {
            ErrorString("Quad mesh has no index data to expand; nothing drawn");
            return;
        }
        DrawQuadIndices(channels, m_Indices + firstIndexByte / 2, indexCount, vertexCount);
        return;
    }
    const uint32_t vertexBuffer = GetCurrentGLVertexBuffer();
    // With an element array buffer bound, glDrawElements takes its last argument as a byte offset
    // into that buffer; with none bound, as an address. Hence the offset cast to a pointer here
    // and a real pointer in the other branch.
    if (m_IndicesInGLBuffer)
        DrawInternal(channels, vertexBuffer, m_IndexBuffer, reinterpret_cast<const void*>(uintptr_t(firstIndexByte)),
                     indexCount, topology, vertexCount, m_VertexArraysAllowed ? &m_VertexArrays[0] : nullptr);
    else if (m_Indices != nullptr)
        DrawInternal(channels, vertexBuffer, 0, m_Indices + firstIndexByte / 2, indexCount, topology, vertexCount,
                     m_VertexArraysAllowed ? &m_VertexArrays[1] : nullptr);
}

void GLES2VBO::DrawQuadIndices(const ChannelBindings& channels, const uint16_t* quads, uint32_t indexCount,
                               uint32_t vertexCount)
{
    // Four indices become six of two bytes, which is 12 bytes a quad. Ten indices give 2 quads, 24
    // bytes and a draw of 12 indices; the two left over are dropped.
    const uint32_t quadCount = indexCount / 4;
    const uint32_t bytes = quadCount * 12;
    if (bytes == 0)
        return;
    const uint32_t vertexBuffer = GetCurrentGLVertexBuffer();
    DynamicGLES2VBO& dynamic = m_Device.GetDynamicGLES2VBO();
    if (dynamic.UsesClientMemory())
    {
        uint16_t* triangles = static_cast<uint16_t*>(VEZER_MALLOC_ALIGNED(kMemDynamicGeometry, bytes, 16));
        ExpandQuadsToTriangles(triangles, bytes, quads, quadCount);
        DrawInternal(channels, vertexBuffer, 0, triangles, quadCount * 6, kPrimitiveQuads, vertexCount,
                     m_VertexArraysAllowed ? &m_VertexArrays[1] : nullptr);
        // GL has read client-memory indices by the time glDrawElements returns, so the block can
        // go at once.
        VEZER_FREE(kMemDynamicGeometry, triangles);
        return;
    }
    void* scratch = dynamic.GetScratchBuffer(GL_ELEMENT_ARRAY_BUFFER, bytes, true);
    if (scratch == nullptr)
        return;
    ExpandQuadsToTriangles(static_cast<uint16_t*>(scratch), bytes, quads, quadCount);
    // Submitting comes after the last write to the scratch memory. The null passed as indices
    // below is byte offset 0 in the submitted buffer.
    const uint32_t indexBuffer = dynamic.SubmitScratchBuffer(bytes, true);
    DrawInternal(channels, vertexBuffer, indexBuffer, nullptr, quadCount * 6, kPrimitiveQuads, vertexCount,
                 m_VertexArraysAllowed ? &m_VertexArrays[0] : nullptr);
}

// Index buffer 0 makes DrawInternal use vertex-array object 0 and pass the pointer on as an
// address, so the indices must stay readable until the call returns.
void GLES2VBO::DrawClientIndices(const ChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t vertexCount)
{
    DrawInternal(channels, GetCurrentGLVertexBuffer(), 0, indices, indexCount, topology, vertexCount,
                 m_VertexArraysAllowed ? &m_VertexArrays[1] : nullptr);
}

// A vertexBuffer of 0 stands for the CPU copy, and an indexBuffer of 0 means that indices is an
// address. A null cache turns vertex-array objects off for this draw.
void GLES2VBO::DrawInternal(const ChannelBindings& channels, uint32_t vertexBuffer, uint32_t indexBuffer,
                            const void* indices, uint32_t indexCount, GfxPrimitiveType topology, uint32_t vertexCount,
                            VertexArrayCache* cache)
{
    GLES20EntryPoints& gl = m_Device.GetGL();
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (vertexBuffer == 0 && m_Data == nullptr)
    {
        ErrorString("Mesh vertex data is gone (neither a GL buffer nor a CPU copy); nothing drawn");
        return;
    }

    // Channels that the bindings read but the mesh lacks: a source mask of binary 1011 against
    // streams with 0011 leaves 1000.
    uint32_t missing = channels.GetSourceMask() & ~GetStreamChannelMask();

    // Vertex-array objects only hold GL buffers: client-memory vertices or indices inside a
    // non-zero vertex-array object are an error on drivers with newer GL.
    const bool useVertexArray = caps.hasVertexArrayObjects && cache != nullptr && vertexBuffer != 0 &&
                                indexBuffer != 0 && !m_Device.AnyTexGenNeedsPosition() &&
                                !m_Device.AnyTexGenNeedsNormal() && channels.IsDefault();
    // A vertex-array object stays bound after the draw: the next draw of it binds nothing, and
    // whatever sets arrays or index buffers up outside it binds the default object first.
    bool setUp = false;
    if (useVertexArray)
    {
        // The mask is enough of a key because bindings other than the default ones do not get
        // here.
        const uint32_t key = channels.GetSourceMask();
        auto found = cache->find(key);
        if (found != cache->end())
        {
            BindVertexArrayGLES20(m_Device, found->second);
            // The object remembers the index buffer of an earlier draw, while expanded quads may
            // come from another buffer of the ring, so the binding is renewed on a hit too.
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            setUp = true;
        }
        else
        {
            uint32_t vertexArray = 0;
            gl.GenVertexArraysOES(1, &vertexArray);
            (*cache)[key] = vertexArray;
            BindVertexArrayGLES20(m_Device, vertexArray);
        }
    }
    else
        BindVertexArrayGLES20(m_Device, 0);

    if (!setUp)
    {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        VertexChannelLayoutGLES layout = {};
        // A channel without a GL type is left out of the draw.
        missing |= FillBufferedVBOLayout(layout, *this, vertexBuffer != 0);
        SetupVertexAttribs(m_Device, channels, layout, missing);
    }
    m_Device.SetVertexColorBound(BindingsFeedVertexColor(channels, missing));

    m_Device.BeforeDrawCall(false);
    if (!m_Device.IsDrawRefused())
    {
        const uint64_t start = GetAbsoluteTimeTicks();
        gl.DrawElements(GetGLDrawMode(topology), GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
        // Quads were expanded: six indices stand for four.
        const int counted = topology == kPrimitiveQuads ? int(indexCount / 6 * 4) : int(indexCount);
        m_Device.GetFrameStats().AddDrawCall(topology, counted, int(vertexCount), GetAbsoluteTimeTicks() - start);
    }
}

bool GLES2VBO::MapVertexStream(MappedVertexStream& out, int stream)
{
    if (stream < 0 || stream >= kMaxVertexStreams)
        return false;
    if (HasStreamWithMode(kStreamModeDynamic) && m_VertexBuffers[2] != 0)
    {
        // The turn goes 0, 1, 2, 0, and draws read the new slot from now on. Cached vertex-array
        // objects name the buffer they were made with, so they are not used again after the first
        // turn.
        m_CurrentBuffer = (m_CurrentBuffer + 1) % 3;
        m_VertexArraysAllowed = false;
    }
    else
        m_CurrentBuffer = 0;
    GLES20EntryPoints& gl = m_Device.GetGL();
    // Without a GL buffer or buffer mapping the base class does the mapping; UnmapVertexStream
    // then uploads the CPU copy if there is a GL buffer to fill.
    if (!m_HasGLVertexBuffer || !GetGraphicsCaps().hasMapBuffer || gl.MapBufferOES == nullptr)
        return BufferedVBO::MapVertexStream(out, stream);

    BindVertexArrayGLES20(m_Device, 0);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentBuffer]);
    uint8_t* mapped = static_cast<uint8_t*>(gl.MapBufferOES(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES));
    if (mapped == nullptr)
        return false;
    const StreamInfo& info = m_Streams[stream];
    // The whole buffer is mapped, and the offset leads to the first vertex of the wanted stream.
    out.data = mapped + info.offset;
    out.channelMask = info.channelMask;
    out.stride = info.stride;
    out.vertexCount = m_VertexCount;
    // The GL buffer holds the vertices from now on.
    UnloadSourceVertices();
    m_StreamMapped[stream] = true;
    return true;
}

void GLES2VBO::UnmapVertexStream(int stream)
{
    if (stream < 0 || stream >= kMaxVertexStreams)
        return;
    m_StreamMapped[stream] = false;
    if (!m_HasGLVertexBuffer)
        return;
    GLES20EntryPoints& gl = m_Device.GetGL();
    BindVertexArrayGLES20(m_Device, 0);
    // This has to be the slot that was mapped, so a streamed mesh must unmap one stream before it
    // maps another.
    gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[m_CurrentBuffer]);
    if (GetGraphicsCaps().hasMapBuffer && gl.UnmapBufferOES != nullptr)
        gl.UnmapBufferOES(GL_ARRAY_BUFFER);
    else if (m_Data != nullptr)
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_DataSize), m_Data);
}

// Forgets the names without deleting them, since a glDelete call could hit objects of a new
// context that carry the same numbers. Vertices with a CPU copy are uploaded again here; without
// one, IsVertexBufferLost asks the owner for them.
void GLES2VBO::UnloadBuffers()
{
    // The names died with the context.
    for (uint32_t& buffer : m_VertexBuffers)
    {
        UnregisterGLBufferAllocation(buffer);
        buffer = 0;
    }
    m_HasGLVertexBuffer = false;
    m_GLVertexBytes = 0;
    UnregisterGLBufferAllocation(m_IndexBuffer);
    m_IndexBuffer = 0;
    for (VertexArrayCache& cache : m_VertexArrays)
        cache.clear();
    if (m_DataSize > 0 && m_Data != nullptr)
        CreateVertexBuffers(true);
    // The owner's index memory may be gone by now: it hands its indices over again.
    if (m_IndexBufferBytes > 0)
        m_IndexBufferLost = true;
    m_IndicesInGLBuffer = false;
    m_IndexBufferBytes = 0;
}
