// The 1.1 device's vertex buffers on a 1.1 context: where the vertices are drawn from (a GL buffer
// or the CPU copy), quads expanded into triangles, the lost-buffer rule and the scratch buffer's
// memory sizes.
#include "Runtime/GfxDevice/opengles/GLESTestSupport.h"

#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/opengles/DynamicGLESVBO.h"
#include "Runtime/GfxDevice/opengles/ClientArraysGLES.h"
#include "Runtime/GfxDevice/opengles/GLESVBO.h"

#include <cstring>

#include <vector>

namespace
{
// Twelve bytes of position and four of colour make the 16-byte stride, with the colour at offset
// 12, that Source() declares. The assertion below catches padding that would break this.
struct Vertex
{
    float x, y, z;
    uint8_t rgba[4];
};
static_assert(sizeof(Vertex) == 16);
const float kOpaqueBlack[4] = {0, 0, 0, 1};

// Two rectangles of four vertices: the left half red, the right half green.
std::vector<Vertex> TwoRects()
{
    std::vector<Vertex> v;
    // Adds four corners counter-clockwise from the bottom left, so vertices 0-3 are the left
    // rectangle and 4-7 the right. The index lists in the tests rely on this numbering.
    auto rect = [&v](float x0, float x1, uint8_t r, uint8_t g) {
        for (auto [x, y] : {std::pair{x0, -1.0f}, {x1, -1.0f}, {x1, 1.0f}, {x0, 1.0f}})
            v.push_back(Vertex{x, y, 0, {r, g, 0, 255}});
    };
    rect(-1, 0, 255, 0);
    rect(0, 1, 0, 255);
    return v;
}

// Describes the vertices in place: data points into the vector, which must stay alive and
// unchanged while the source is in use. For the eight vertices of TwoRects() dataSize is 8 x 16 =
// 128.
VertexBufferSource Source(const std::vector<Vertex>& vertices)
{
    VertexBufferSource source = {};
    source.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    source.channels[kShaderChannelColor] = ChannelInfo{0, 12, kChannelFormatColor, 1};
    source.streams[0] = StreamInfo{(1u << kShaderChannelVertex) | (1u << kShaderChannelColor), 0, 0, 16, 0};
    source.data = reinterpret_cast<const uint8_t*>(vertices.data());
    source.dataSize = uint32_t(vertices.size() * sizeof(Vertex));
    source.vertexCount = uint32_t(vertices.size());
    return source;
}

ChannelBindings PositionAndColor()
{
    ChannelBindings bindings;
    bindings.BindChannel(kShaderChannelVertex, 1);
    bindings.BindChannel(kShaderChannelColor, 2);
    bindings.UpdateIsDefault();
    return bindings;
}
} // namespace

class GLESVBOTest : public GLESDeviceTest
{
protected:
    // Samples columns 2 and 13 of 16, well away from the seam at column 8. The four corners of a
    // rectangle have the same colour, so interpolation cannot change it and the tolerance is 0.
    void ExpectTwoRects()
    {
        uint8_t left[4], right[4];
        m_Surface.Pixel(2, 8, left);
        m_Surface.Pixel(13, 8, right);
        const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
        EXPECT_TRUE(Near(left, red, 0));
        EXPECT_TRUE(Near(right, green, 0));
    }
};

// Checks where each kind of mesh keeps its vertices: a static one in a GL buffer, a dynamic one in
// CPU memory, and a dynamic one in a GL buffer when the renderer name is the Adreno one. The
// picture and the triangle count must be the same whichever is used.
TEST_F(GLESVBOTest, StaticAndDynamicMeshesDrawFromTheirBuffersAndQuadsExpand)
{
    const std::vector<Vertex> vertices = TwoRects();
    const std::vector<uint16_t> quads = {0, 1, 2, 3, 4, 5, 6, 7};
    const ChannelBindings bindings = PositionAndColor();
    struct Case
    {
        const char* renderer;
        VertexStreamMode mode;
        bool glBuffer;
        bool lost; // without its CPU copy
    };
    const Case cases[] = {
        {nullptr, kStreamModeNoAccess, true, false},
        {nullptr, kStreamModeDynamic, false, false},
        {"Adreno (TM) 320", kStreamModeDynamic, true, false},
    };
    for (const Case& c : cases)
    {
        // The renderer name is read during detection, so each case needs a new device.
        RemakeDevice(c.renderer);
        VBO* vbo = m_Device->CreateVBO();
        vbo->SetVertexStreamMode(0, c.mode);
        // Taken after the buffer object is made, so the difference covers the two updates below.
        // One upload is expected at most, which means the index update adds none.
        const int uploads = CountOfGLES("BufferData");
        vbo->UpdateVertexData(Source(vertices));
        vbo->UpdateIndexData(IndexBufferSource{quads.data(), uint32_t(quads.size()), 1u << kPrimitiveQuads});
        GLESVBO* gles = static_cast<GLESVBO*>(vbo);
        EXPECT_EQ(gles->GetGLVertexBuffer() != 0, c.glBuffer) << c.mode;
        EXPECT_EQ(CountOfGLES("BufferData") - uploads, c.glBuffer ? 1 : 0);
        EXPECT_FALSE(vbo->IsVertexBufferLost());

        // The statistics add up over both draws below: 8 indices are 2 quads or 4 triangles, then
        // 8 triangles after the second draw.
        m_Device->ResetFrameStats();
        m_Device->Clear(kGfxClearColor, kOpaqueBlack, 1.0f, 0);
        vbo->DrawVBO(bindings, 0, 8, kPrimitiveQuads, 0, 8);
        EXPECT_EQ(m_Device->GetFrameStats().triangles, 4);
        ExpectTwoRects();
        // Quads in the caller's memory expand the same way.
        m_Device->Clear(kGfxClearColor, kOpaqueBlack, 1.0f, 0);
        vbo->DrawCustomIndexed(bindings, quads.data(), 8, kPrimitiveQuads, 0, 8, 8);
        EXPECT_EQ(m_Device->GetFrameStats().triangles, 8);
        ExpectTwoRects();
        // Must happen before the next pass of the loop, where RemakeDevice destroys the device
        // that made the buffer.
        m_Device->DeleteVBO(vbo);
    }

    // After a lost context a static mesh is refilled from its CPU copy; once its owner freed the
    // copy, the buffer counts as lost so that the owner uploads it again.
    VBO* vbo = m_Device->CreateVBO();
    // A buffer that was never filled has neither a GL buffer nor a CPU copy, so it starts out
    // lost.
    EXPECT_TRUE(vbo->IsVertexBufferLost());
    vbo->UpdateVertexData(Source(vertices));
    // Plays the part of the lost context. The CPU copy is still there, so the buffer can be
    // refilled and does not count as lost.
    vbo->UnloadBuffers();
    EXPECT_FALSE(vbo->IsVertexBufferLost());
    vbo->UnloadSourceVertices();
    vbo->UnloadBuffers();
    EXPECT_TRUE(vbo->IsVertexBufferLost());
    m_Device->DeleteVBO(vbo);
}

// Follows the scratch memory from its starting sizes through a chunk that fits and one that makes
// it grow, then draws from a third chunk.
TEST_F(GLESVBOTest, ScratchChunksSizeTheirMemoryAndDraw)
{
    DynamicGLESVBO& dynamic = *static_cast<DynamicGLESVBO*>(m_Device->GetDynamicVBO());
    // Has to be read before the first chunk, because a large request raises the capacities.
    EXPECT_EQ(dynamic.GetVertexCapacity(), 32768u);
    EXPECT_EQ(dynamic.GetIndexCapacity(), 8096u);
    void* vertices = nullptr;
    void* indices = nullptr;
    // 3 position-only vertices: 36 bytes, 40 with the rounding; the memory is large enough already.
    ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, 3, 0, kDrawTriangleStrip, &vertices, nullptr));
    // Gives the chunk back with nothing used. Each chunk in this test is released before the next
    // is requested.
    dynamic.ReleaseChunk(0, 0);
    ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, 3001, 5000, kDrawIndexedTriangles, &vertices, &indices));
    EXPECT_EQ(dynamic.GetVertexCapacity(), 36016u); // 12 x 3001 = 36012, + 4
    // 5000 indices of 2 bytes are 10000, above the 8096 at the start; unlike the vertex size,
    // nothing is added.
    EXPECT_EQ(dynamic.GetIndexCapacity(), 10000u);

    const std::vector<Vertex> rects = TwoRects();
    ASSERT_TRUE(dynamic.GetChunk((1u << kShaderChannelVertex) | (1u << kShaderChannelColor), 8, 12, kDrawIndexedTriangles,
                                 &vertices, &indices));
    // The chunk was requested with position and colour, which lie as in Vertex, so the rectangles
    // can be copied in one block.
    std::memcpy(vertices, rects.data(), rects.size() * sizeof(Vertex));
    // Splits each rectangle along the diagonal from its first to its third corner, the same two
    // triangles per quad.
    const uint16_t triangles[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::memcpy(indices, triangles, sizeof(triangles));
    dynamic.ReleaseChunk(8, 12);
    m_Device->Clear(kGfxClearColor, kOpaqueBlack, 1.0f, 0);
    dynamic.DrawChunk(PositionAndColor());
    ExpectTwoRects();
    DisableAllClientArrays(*m_Device);
}

namespace
{
// Vertex-array objects for a driver that has them (Mesa's 1.1 context does not): names are counted
// and binding does nothing, so the arrays stay those of the default object.
int g_ArraysMade = 0;
int g_ArraysDeleted = 0;
// Names begin at 101 after a reset. They must not be 0, which GL keeps for the default object.
void FakeGenVertexArrays(GLsizei n, GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i)
        names[i] = GLuint(100 + ++g_ArraysMade);
}
void FakeDeleteVertexArrays(GLsizei n, const GLuint*) { g_ArraysDeleted += n; }
void FakeBindVertexArray(GLuint) {}
} // namespace

// Two draws with the same channels must share one array object, and an update of the vertices must
// drop it. The device was built in SetUp, so the test relies on it reading m_GL itself and seeing
// the entries replaced below.
TEST_F(GLESVBOTest, VertexArrayObjectsAreCachedPerChannelMaskUntilTheDataChanges)
{
    m_GL.GenVertexArraysOES = &FakeGenVertexArrays;
    m_GL.DeleteVertexArraysOES = &FakeDeleteVertexArrays;
    m_GL.BindVertexArrayOES = &FakeBindVertexArray;
    // Set by hand because detection turns this capability off on the test driver.
    GetGraphicsCaps().hasVertexArrayObjects = true;
    g_ArraysMade = g_ArraysDeleted = 0;

    const std::vector<Vertex> vertices = TwoRects();
    const std::vector<uint16_t> triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(Source(vertices));
    vbo->UpdateIndexData(IndexBufferSource{triangles.data(), uint32_t(triangles.size()), 1u << kPrimitiveTriangles});
    const ChannelBindings bindings = PositionAndColor();
    vbo->DrawVBO(bindings, 0, 12, kPrimitiveTriangles, 0, 8);
    // Read after the first draw, which builds the array object and sets its pointers, so the
    // second draw has to add nothing.
    const int pointers = CountOfGLES("VertexPointer");
    vbo->DrawVBO(bindings, 0, 12, kPrimitiveTriangles, 0, 8);
    EXPECT_EQ(g_ArraysMade, 1);
    EXPECT_EQ(CountOfGLES("VertexPointer"), pointers); // the cached object holds the arrays
    EXPECT_EQ(static_cast<GLESVBO*>(vbo)->GetVertexArrayCount(), 1u);

    // The same vertices are sent again: the update itself drops the cached object, whether or not
    // the bytes differ.
    vbo->UpdateVertexData(Source(vertices));
    EXPECT_EQ(g_ArraysDeleted, 1);
    EXPECT_EQ(static_cast<GLESVBO*>(vbo)->GetVertexArrayCount(), 0u);
    m_Device->DeleteVBO(vbo);
    // Switched off after the buffer is deleted, so that its whole life is spent with the
    // capability on.
    GetGraphicsCaps().hasVertexArrayObjects = false;
    DisableAllClientArrays(*m_Device);
}
