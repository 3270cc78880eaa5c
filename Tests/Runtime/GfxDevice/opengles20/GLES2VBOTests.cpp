/*
 * Checks the device's vertex buffers by drawing coloured rectangles on a 16x16 surface and reading
 * pixels back. The helpers build vertices and indices and describe them to the device as sources
 * that point into the test's own vectors. The fixture links a pass-through colour program and
 * binds position and colour channels, so a pixel shows which vertices were drawn. Where pixels
 * cannot tell two paths apart, the tests count GL calls, replace entries of the fixture's table or
 * ask the buffer about its state. They cover static, streamed and chunked buffers, batches, and
 * recovery after state or buffers are lost.
 */
#include "Common/ConsoleOutput.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/opengles20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GLES2VBO.h"

#include <cstring>
#include <vector>

namespace
{
// One vertex as the tests' meshes and chunks hold it: position, then RGBA bytes (stride 16).
struct Vertex
{
    float x, y, z;
    uint8_t rgba[4];
};
// Source() writes the colour offset 12 and the stride 16 as plain numbers, and the tests copy
// whole vertices into mapped memory, so padding or a new field here would make the draws read the
// wrong bytes.
static_assert(sizeof(Vertex) == 16);

// These have the byte order that Pixel() returns, so a vertex colour can be compared with a drawn
// pixel directly. kClear is what ClearSurface() leaves: black with alpha 1.
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kClear = 0x000000FF;

// The top byte goes first into memory: kBlue, 0x0000FFFF, is stored as the bytes 0, 0, 255, 255.
Vertex MakeVertex(float x, float y, uint32_t color)
{
    return Vertex{x, y, 0, {uint8_t(color >> 24), uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color)}};
}

// Four corners of a rectangle in clip space, counter-clockwise from the bottom-left.
void AppendRect(std::vector<Vertex>& out, float x0, float y0, float x1, float y1, uint32_t color)
{
    out.push_back(MakeVertex(x0, y0, color));
    out.push_back(MakeVertex(x1, y0, color));
    out.push_back(MakeVertex(x1, y1, color));
    out.push_back(MakeVertex(x0, y1, color));
}

// Two triangles per rectangle of four vertices.
std::vector<uint16_t> RectTriangles(int rects)
{
    // The second rectangle (r = 1) gives 4, 5, 6, 4, 6, 7. Sixteen-bit indices reach vertex 65535,
    // so 16384 rectangles are the most this can address.
    std::vector<uint16_t> indices;
    for (int r = 0; r < rects; ++r)
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(uint16_t(4 * r + i));
    return indices;
}

// Nothing is copied here: the source holds the vector's address, so the vector must stay alive and
// must not reallocate while the source, or a buffer that still draws from it, is in use.
VertexBufferSource Source(const std::vector<Vertex>& vertices)
{
    VertexBufferSource source = {};
    source.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    // The colour starts after three floats of position, 3 x 4 = 12 bytes, in the same stream 0.
    source.channels[kShaderChannelColor] = ChannelInfo{0, 12, kChannelFormatColor, 1};
    source.streams[0] = StreamInfo{(1u << kShaderChannelVertex) | (1u << kShaderChannelColor), 0, 0, 16, 0};
    source.data = reinterpret_cast<const uint8_t*>(vertices.data());
    source.dataSize = uint32_t(vertices.size() * sizeof(Vertex));
    source.vertexCount = uint32_t(vertices.size());
    return source;
}

// Borrows the vector's memory as Source() does, and declares the indices as triangles; the quad
// test fills in its own source because of that.
IndexBufferSource Indices(const std::vector<uint16_t>& indices)
{
    return IndexBufferSource{indices.data(), uint32_t(indices.size()), 1u << kPrimitiveTriangles};
}

// The counters keep running from one test to the next, so tests compare a value taken before a
// draw with one taken after it. Both kinds of draw are summed because the tests do not care which
// one the device picks.
int Draws() { return CountedGL<&glDrawArrays>::count + CountedGL<&glDrawElements>::count; }

// The extension's bind entry, counted (it is loaded with the capabilities, after the table is made).
void (*gRealBindVertexArray)(GLuint) = nullptr;
// The replacement must fit a plain function pointer and so cannot carry state of its own; the
// names it sees are kept here. Tests clear the list before the draws they want to examine.
std::vector<GLuint> gVertexArrayBinds;
void CountingBindVertexArray(GLuint vertexArray)
{
    gVertexArrayBinds.push_back(vertexArray);
    gRealBindVertexArray(vertexArray);
}

class GLES2VBOTest : public GLES20DeviceTest
{
protected:
    // The shaders pass position and colour straight through, so clip coordinates in the vertices
    // decide which pixels are covered. The program is made current through the device, not with
    // glUseProgram, so that the device knows about it.
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        m_Program = glCreateProgram();
        const char* vs = "#version 100\nattribute vec3 p;\nattribute vec4 c;\nvarying vec4 v;\n"
                         "void main() { v = c; gl_Position = vec4(p, 1.0); }\n";
        const char* fs = "#version 100\nprecision mediump float;\nvarying vec4 v;\nvoid main() { gl_FragColor = v; }\n";
        for (auto [kind, text] : {std::pair{GLenum(GL_VERTEX_SHADER), vs}, std::pair{GLenum(GL_FRAGMENT_SHADER), fs}})
        {
            GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(m_Program, shader);
            // An attached shader is only marked for deletion here; GL frees it along with the
            // program.
            glDeleteShader(shader);
        }
        // Attribute locations take effect at the next link, so both must be bound before
        // glLinkProgram.
        glBindAttribLocation(m_Program, 0, "p");
        glBindAttribLocation(m_Program, 1, "c");
        glLinkProgram(m_Program);
        m_Device->UseGLProgram(m_Program);
        m_Channels.BindChannel(kShaderChannelVertex, 1);
        m_Channels.BindChannel(kShaderChannelColor, 2);
        ClearSurface();
    }
    void TearDown() override
    {
        // The program goes first, because the base class destroys the context it belongs to.
        glDeleteProgram(m_Program);
        GLES20DeviceTest::TearDown();
    }
    void ClearSurface()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    std::vector<uint32_t> AllPixels()
    {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < GLES20TestSurface::kSize; ++y)
            for (int x = 0; x < GLES20TestSurface::kSize; ++x)
                pixels.push_back(m_Surface.Pixel(x, y));
        return pixels;
    }
    // Clip x = 0 falls between columns 7 and 8. The centres of columns 3 and 12 are at -0.5625 and
    // 0.5625, well inside the two halves, so rounding at the shared edge cannot change the result.
    uint32_t Left() { return m_Surface.Pixel(3, 8); }
    uint32_t Right() { return m_Surface.Pixel(12, 8); }

    GLuint m_Program = 0;
    ChannelBindings m_Channels;
};
} // namespace

TEST_F(GLES2VBOTest, StaticBufferDrawsThroughACachedVertexArray)
{
    std::vector<Vertex> vertices;
    AppendRect(vertices, -1, -1, 0, 1, kRed);
    AppendRect(vertices, 0, -1, 1, 1, kBlue);
    const std::vector<uint16_t> indices = RectTriangles(2);
    VBO* vbo = m_Device->CreateVBO();
    ASSERT_NE(nullptr, vbo);
    EXPECT_EQ(1u, m_Device->GetVBOCount());
    vbo->UpdateVertexData(Source(vertices));
    vbo->UpdateIndexData(Indices(indices));
    // The counters of GL objects belong to the concrete class, so the cast relies on CreateVBO()
    // of this device making a GLES2VBO.
    auto& gles = static_cast<GLES2VBO&>(*vbo);
    EXPECT_TRUE(gles.HasGLVertexBuffer());
    EXPECT_NE(0u, gles.GetGLIndexBuffer());
    EXPECT_FALSE(vbo->NeedsSourceVertices());
    EXPECT_FALSE(vbo->NeedsSourceIndices());

    vbo->DrawVBO(m_Channels, 0, 12, kPrimitiveTriangles, 0, 8);
    EXPECT_EQ(kRed, Left());
    EXPECT_EQ(kBlue, Right());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    const bool vertexArrays = GetGraphicsCaps().hasVertexArrayObjects;
    EXPECT_EQ(vertexArrays ? 1u : 0u, gles.GetVertexArrayCount());

    // Drawn again through the cached set-up: no attribute call, no new object.
    ClearSurface();
    const int pointers = CountedGL<&glVertexAttribPointer>::count;
    // The first number is an offset in bytes, not in indices: 12 bytes skip six 16-bit indices,
    // which are the first rectangle's two triangles.
    vbo->DrawVBO(m_Channels, 12, 6, kPrimitiveTriangles, 0, 8);
    EXPECT_EQ(kClear, Left()) << "the second half of the indices draws the second rectangle only";
    EXPECT_EQ(kBlue, Right());
    // Without vertex array objects there is no cached set-up to bind, so attribute calls are
    // allowed on a repeated draw.
    if (vertexArrays)
    {
        EXPECT_EQ(pointers, CountedGL<&glVertexAttribPointer>::count);
    }

    // Bindings that are not the default mapping never get a vertex array.
    ChannelBindings swapped;
    swapped.BindChannel(kShaderChannelVertex, 1);
    swapped.BindChannel(kShaderChannelColor, 5);
    vbo->DrawVBO(swapped, 0, 12, kPrimitiveTriangles, 0, 8);
    // An unchanged count shows that the draw with other bindings added no vertex array and left
    // the existing one in place.
    EXPECT_EQ(vertexArrays ? 1u : 0u, gles.GetVertexArrayCount());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    m_Device->DeleteVBO(vbo);
    EXPECT_EQ(0u, m_Device->GetVBOCount());
}

TEST_F(GLES2VBOTest, DrawsOfVertexArraysBindEachOnlyWhenItChanges)
{
    ASSERT_TRUE(GetGraphicsCaps().hasVertexArrayObjects);
    // The real entry is saved before the table is changed, since the counting function forwards to
    // it. The device was made earlier, yet sees the replacement because it reads its entries from
    // m_GL.
    gRealBindVertexArray = m_GL.BindVertexArrayOES;
    m_GL.BindVertexArrayOES = &CountingBindVertexArray;
    std::vector<Vertex> left, right;
    AppendRect(left, -1, -1, 0, 1, kRed);
    AppendRect(right, 0, -1, 1, 1, kBlue);
    const std::vector<uint16_t> indices = RectTriangles(1);
    VBO* first = m_Device->CreateVBO();
    VBO* second = m_Device->CreateVBO();
    first->UpdateVertexData(Source(left));
    first->UpdateIndexData(Indices(indices));
    second->UpdateVertexData(Source(right));
    second->UpdateIndexData(Indices(indices));

    // Made on the first draws; then each draw binds only a different object, none in between.
    first->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    second->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    // The two draws above made the arrays and left the second one bound. Clearing the list now
    // keeps that set-up out of the count.
    gVertexArrayBinds.clear();
    ClearSurface();
    first->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    first->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    second->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    // Three draws give two binds: the first buffer replaces the second's array, its repeated draw
    // needs none, and the second buffer binds its own again.
    ASSERT_EQ(2u, gVertexArrayBinds.size());
    EXPECT_NE(0u, gVertexArrayBinds[0]);
    EXPECT_NE(0u, gVertexArrayBinds[1]);
    EXPECT_NE(gVertexArrayBinds[0], gVertexArrayBinds[1]);
    EXPECT_EQ(kRed, Left());
    EXPECT_EQ(kBlue, Right());

    // Arrays set up outside a vertex-array object (the immediate draws) bind the default one first,
    // and its enabled arrays are what they were.
    gVertexArrayBinds.clear();
    m_Device->ImmediateBegin(kImmediateTriangles);
    for (const auto& corner : {std::pair{-1.0f, -1.0f}, std::pair{1.0f, -1.0f}, std::pair{1.0f, 1.0f}})
        m_Device->ImmediateVertex(corner.first, corner.second, 0.0f);
    m_Device->ImmediateEnd();
    // The braces make a list of one element, the name 0, and not an empty vector: exactly one
    // bind, of the default array, is expected for the whole immediate draw.
    EXPECT_EQ(std::vector<GLuint>{0}, gVertexArrayBinds);
    first->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(kRed, Left());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    m_Device->DeleteVBO(first);
    m_Device->DeleteVBO(second);
    m_GL.BindVertexArrayOES = gRealBindVertexArray;
}

// New vertices in the same buffer and layout (a panel's rebuild, more vertices included) draw
// through the vertex array already made; a changed layout gets a new one.
TEST_F(GLES2VBOTest, NewVerticesInTheSameLayoutKeepTheirVertexArray)
{
    ASSERT_TRUE(GetGraphicsCaps().hasVertexArrayObjects);
    // A lambda that becomes a plain function pointer cannot capture, so the counter and the saved
    // entry are static. They outlive the test body, and the counter is set to zero again for a
    // repeated run in the same process.
    static int gens = 0;
    static void (*realGen)(GLsizei, GLuint*) = nullptr;
    gens = 0;
    realGen = m_GL.GenVertexArraysOES;
    m_GL.GenVertexArraysOES = [](GLsizei n, GLuint* arrays) { ++gens; realGen(n, arrays); };
    std::vector<Vertex> vertices;
    AppendRect(vertices, -1, -1, 0, 1, kRed);
    VBO* vbo = m_Device->CreateVBO();
    vbo->UpdateVertexData(Source(vertices));
    // Twelve indices are uploaded although just four vertices exist yet. The early draws use six
    // of them, and the step with two rectangles can use all twelve without touching the index
    // buffer.
    vbo->UpdateIndexData(Indices(RectTriangles(2)));
    vbo->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(1, gens);

    struct Step
    {
        std::vector<Vertex> vertices;
        int indexCount;
        uint32_t left, right;
    };
    std::vector<Vertex> green, two;
    AppendRect(green, -1, -1, 0, 1, kGreen);
    AppendRect(two, -1, -1, 0, 1, kBlue);
    AppendRect(two, 0, -1, 1, 1, kRed);
    // The first step changes the contents alone, the second also doubles the vertex count from 4
    // to 8. The right half tells them apart: clear after the first, red after the second.
    for (const Step& step : {Step{green, 6, kGreen, kClear}, Step{two, 12, kBlue, kRed}})
    {
        ClearSurface();
        vbo->UpdateVertexData(Source(step.vertices));
        vbo->DrawVBO(m_Channels, 0, uint32_t(step.indexCount), kPrimitiveTriangles, 0, uint32_t(step.vertices.size()));
        EXPECT_EQ(step.left, Left());
        EXPECT_EQ(step.right, Right());
        EXPECT_EQ(1, gens) << "the update made a vertex array";
    }

    // The colour moved within the vertex: the layout changed, the array is made again.
    std::vector<Vertex> moved = green;
    VertexBufferSource source = Source(moved);
    source.channels[kShaderChannelVertex].offset = 4;
    source.channels[kShaderChannelColor].offset = 0;
    // Rewrites each vertex as four colour bytes followed by twelve bytes of position, matching the
    // offsets set above. Both copies read from the untouched v, so the overlapping ranges do no
    // harm. Afterwards the fields no longer mean what they are called; x holds the colour bytes.
    for (Vertex& v : moved)
    {
        Vertex swapped = v;
        std::memcpy(&swapped, v.rgba, 4);
        std::memcpy(reinterpret_cast<uint8_t*>(&swapped) + 4, &v, 12);
        v = swapped;
    }
    source.data = reinterpret_cast<const uint8_t*>(moved.data());
    ClearSurface();
    vbo->UpdateVertexData(source);
    vbo->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(kGreen, Left());
    // Two arrays were generated in all but the buffer owns one, so the new layout's array replaced
    // the old one instead of being kept beside it.
    EXPECT_EQ(2, gens);
    EXPECT_EQ(1u, static_cast<GLES2VBO&>(*vbo).GetVertexArrayCount());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    m_Device->DeleteVBO(vbo);
    m_GL.GenVertexArraysOES = realGen;
}

TEST_F(GLES2VBOTest, StreamedBufferCyclesThroughItsThreeGLBuffers)
{
    ASSERT_TRUE(GetGraphicsCaps().hasMapBuffer);
    // 100 vertices (1600 bytes): past the size kept in client memory.
    std::vector<Vertex> vertices;
    AppendRect(vertices, -1, -1, 1, 1, kRed);
    // The 96 added vertices only make the buffer large enough. The six indices refer to vertices 0
    // to 3, so the additions are never drawn.
    vertices.resize(100, MakeVertex(0, 0, kRed));
    const std::vector<uint16_t> indices = RectTriangles(1);
    GLES2VBO vbo(*m_Device);
    vbo.SetVertexStreamMode(0, kStreamModeDynamic);
    vbo.UpdateVertexData(Source(vertices));
    vbo.UpdateIndexData(Indices(indices));
    ASSERT_TRUE(vbo.HasGLVertexBuffer());

    // Neighbouring frames differ in colour, so a draw that did nothing would leave the previous
    // frame's colour and fail, without a clear in between.
    const uint32_t colors[4] = {kGreen, kBlue, kRed, kGreen};
    // The first map already moves on to buffer 1, then come 2 and, wrapping round, 0. Frame 3 is
    // therefore back in the buffer of frame 0, which the comparison of names after the loop
    // confirms.
    const int expectedBuffer[4] = {1, 2, 0, 1};
    std::vector<uint32_t> names;
    for (int frame = 0; frame < 4; ++frame)
    {
        MappedVertexStream mapped = {};
        ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
        EXPECT_EQ(expectedBuffer[frame], vbo.GetCurrentBufferIndex());
        EXPECT_EQ(16u, mapped.stride);
        EXPECT_EQ(100u, mapped.vertexCount);
        std::vector<Vertex> frameVertices;
        AppendRect(frameVertices, -1, -1, 1, 1, colors[frame]);
        // Just 4 of the 100 mapped vertices are written, which is enough because the draw below
        // reads no others.
        std::memcpy(mapped.data, frameVertices.data(), frameVertices.size() * sizeof(Vertex));
        // The stream has to be unmapped before the draw, as GL refuses to draw from a buffer that
        // is still mapped.
        vbo.UnmapVertexStream(0);
        names.push_back(vbo.GetCurrentGLVertexBuffer());

        vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(colors[frame], Left()) << "frame " << frame;
    }
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_EQ(names[0], names[3]);
    EXPECT_EQ(0u, vbo.GetVertexArrayCount()) << "a streamed buffer stops using vertex arrays";
    EXPECT_FALSE(vbo.IsVertexBufferLost()) << "the GL buffers hold the vertices after mapping";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GLES2VBOTest, SmallStreamedDataStaysInClientMemoryUntilItsCopyIsGone)
{
    ASSERT_FALSE(GetGraphicsCaps().useBufferRingsForDynamicGeometry) << "this driver keeps dynamic geometry on the CPU";
    std::vector<Vertex> vertices;
    // Four vertices are 64 bytes, against the 1600 of the streamed test above, so this data stays
    // below the size that gets GL buffers.
    AppendRect(vertices, -1, -1, 1, 1, kGreen);
    const std::vector<uint16_t> indices = RectTriangles(1);
    GLES2VBO vbo(*m_Device);
    vbo.SetVertexStreamMode(0, kStreamModeDynamic);
    vbo.SetIndicesDynamic(true);
    vbo.UpdateVertexData(Source(vertices));
    vbo.UpdateIndexData(Indices(indices));
    EXPECT_FALSE(vbo.HasGLVertexBuffer());
    EXPECT_EQ(0u, vbo.GetGLIndexBuffer());
    // The buffer draws from the vectors of this test, so they must outlive its draws; a static
    // buffer reports false for both questions.
    EXPECT_TRUE(vbo.NeedsSourceVertices());
    EXPECT_TRUE(vbo.NeedsSourceIndices());

    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(kGreen, Left());
    EXPECT_EQ(0u, vbo.GetVertexArrayCount()) << "client memory is never put in a vertex array";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    EXPECT_FALSE(vbo.IsVertexBufferLost());

    // Without its CPU copy the buffer has nothing left to draw from.
    vbo.UnloadSourceVertices();
    EXPECT_TRUE(vbo.IsVertexBufferLost());
    // The earlier draw left the surface green, so it has to be cleared before a missing draw can
    // be seen.
    ClearSurface();
    {
        ConsoleOutput output;
        vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_TRUE(output.Contains("vertex data is gone"));
    }
    EXPECT_EQ(kClear, Left());

    // A static buffer keeps its GL copy.
    GLES2VBO still(*m_Device);
    // No stream mode was set, so the vertices went into a GL buffer, and dropping the copy in
    // client memory loses nothing needed for drawing.
    still.UpdateVertexData(Source(vertices));
    still.UnloadSourceVertices();
    EXPECT_FALSE(still.IsVertexBufferLost());
}

TEST_F(GLES2VBOTest, CustomIndicesAndQuadsDrawFromClientMemory)
{
    std::vector<Vertex> vertices;
    AppendRect(vertices, -1, -1, 0, 1, kRed);
    AppendRect(vertices, 0, -1, 1, 1, kBlue);
    GLES2VBO vbo(*m_Device);
    vbo.UpdateVertexData(Source(vertices));
    // These pick vertices 4 to 7, the blue rectangle. The left half staying clear shows that the
    // caller's indices were used as they are.
    const std::vector<uint16_t> right = {4, 5, 6, 4, 6, 7};
    vbo.DrawCustomIndexed(m_Channels, right.data(), 6, kPrimitiveTriangles, 0, 0, 8);
    EXPECT_EQ(kClear, Left());
    EXPECT_EQ(kBlue, Right());

    const std::vector<uint16_t> quads = {0, 1, 2, 3};
    IndexBufferSource source = {quads.data(), 4, 1u << kPrimitiveQuads};
    vbo.UpdateIndexData(source);
    EXPECT_TRUE(vbo.NeedsSourceIndices()) << "quads are expanded from the owner's indices";
    // The count is in quad indices, four for one quad, although the expanded triangles need six.
    vbo.DrawVBO(m_Channels, 0, 4, kPrimitiveQuads, 0, 8);
    EXPECT_EQ(kRed, Left());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    ConsoleOutput output;
    // Four bytes skip two indices, so this draw would read indices 2 to 5 while the buffer has
    // just 0 to 3. It must be reported.
    vbo.DrawVBO(m_Channels, 4, 4, kPrimitiveQuads, 0, 8);
    EXPECT_TRUE(output.Contains("reads past its index data"));
}

TEST_F(GLES2VBOTest, DynamicChunksDrawFromClientMemoryAndFromBufferRings)
{
    for (bool rings : {false, true})
    {
        SCOPED_TRACE(rings ? "rings" : "client memory");
        ClearSurface();
        // True as the second argument keeps chunks in client memory, which shows below as ring -1;
        // false sends them through the buffer rings.
        DynamicGLES2VBO dynamic(*m_Device, !rings);
        const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
        for (int half = 0; half < 2; ++half)
        {
            void* vertexMemory = nullptr;
            void* indexMemory = nullptr;
            // Each chunk follows a fixed order: get the memory, fill it, release it with the
            // counts really used, then draw. With position and colour in the mask the chunk has
            // the layout of Vertex, so whole vertices can be copied in.
            ASSERT_TRUE(dynamic.GetChunk(mask, 4, 6, kDrawIndexedTriangles, &vertexMemory, &indexMemory));
            std::vector<Vertex> vertices;
            AppendRect(vertices, half == 0 ? -1.f : 0.f, -1, half == 0 ? 0.f : 1.f, 1, half == 0 ? kRed : kGreen);
            std::memcpy(vertexMemory, vertices.data(), 4 * sizeof(Vertex));
            const std::vector<uint16_t> indices = RectTriangles(1);
            std::memcpy(indexMemory, indices.data(), 6 * sizeof(uint16_t));
            dynamic.ReleaseChunk(4, 6);
            dynamic.DrawChunk(m_Channels);
        }
        EXPECT_EQ(kRed, Left());
        EXPECT_EQ(kGreen, Right());
        EXPECT_EQ(rings ? 0 : -1, dynamic.GetLastVertexRing()) << "a small chunk goes to the small ring";

        // A released indexed chunk without indices draws nothing.
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(mask, 4, 6, kDrawIndexedTriangles, &vertexMemory, &indexMemory));
        dynamic.ReleaseChunk(4, 0);
        const int draws = Draws();
        dynamic.DrawChunk(m_Channels);
        EXPECT_EQ(draws, Draws());
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }
}

TEST_F(GLES2VBOTest, QuadChunksLongerThanTheQuadIndexBufferAreDrawnInPieces)
{
    for (bool rings : {false, true})
    {
        SCOPED_TRACE(rings ? "rings" : "client memory");
        ClearSurface();
        DynamicGLES2VBO dynamic(*m_Device, !rings);
        // Degenerate quads, then one visible quad past the first 16380.
        const uint32_t quads = DynamicGLES2VBO::kQuadIndexBufferQuads + 2;
        void* vertexMemory = nullptr;
        // Quads bring no indices of their own, hence the zero count and the null pointer; the
        // index pattern comes from the shared quad index buffer.
        ASSERT_TRUE(dynamic.GetChunk((1u << kShaderChannelVertex) | (1u << kShaderChannelColor), quads * 4, 0,
                                     kDrawQuads, &vertexMemory, nullptr));
        // With all four corners in one point these quads cover no pixel, so they fill up the first
        // piece without showing.
        std::vector<Vertex> vertices(size_t(quads) * 4, MakeVertex(0, 0, kRed));
        std::vector<Vertex> last;
        AppendRect(last, -1, -1, 1, 1, kGreen);
        // The visible quad is the very last one and falls into the second piece. Green appears
        // only if that piece starts at the right vertex, not at the beginning of the chunk again.
        std::memcpy(&vertices[size_t(quads - 1) * 4], last.data(), 4 * sizeof(Vertex));
        std::memcpy(vertexMemory, vertices.data(), vertices.size() * sizeof(Vertex));
        dynamic.ReleaseChunk(quads * 4, 0);
        const int draws = Draws();
        const int calls = m_Device->GetFrameStats().drawCalls;
        dynamic.DrawChunk(m_Channels);
        EXPECT_EQ(rings ? 1 : -1, dynamic.GetLastVertexRing()) << "a large chunk goes to the large ring";
        // The first piece takes as many quads as the index buffer holds and the second the
        // remaining two. The device's own statistics must count both as well.
        EXPECT_EQ(2, Draws() - draws);
        EXPECT_EQ(2, m_Device->GetFrameStats().drawCalls - calls);
        EXPECT_EQ(kGreen, Left());
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }
}

TEST_F(GLES2VBOTest, BatchesDrawWhatSeparateDrawsDraw)
{
    std::vector<Vertex> vertices;
    AppendRect(vertices, -1, -1, 0, 0, kRed);
    AppendRect(vertices, 0, 0, 1, 1, kBlue);
    const std::vector<uint16_t> indices = RectTriangles(2);
    GLES2VBO vbo(*m_Device);
    vbo.UpdateVertexData(Source(vertices));
    vbo.UpdateIndexData(Indices(indices));
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    vbo.DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    vbo.DrawVBO(m_Channels, 12, 6, kPrimitiveTriangles, 4, 4);
    // The picture of two separate draws is the reference for both kinds of batch. The two asserts
    // below make sure it is not blank, since two blank pictures would also be equal.
    const std::vector<uint32_t> separate = AllPixels();
    ASSERT_EQ(kRed, m_Surface.Pixel(3, 3));
    ASSERT_EQ(kBlue, m_Surface.Pixel(12, 12));

    ClearSurface();
    int draws = Draws();
    m_Device->BeginStaticBatching(m_Channels, kPrimitiveTriangles);
    // The meshes are given as ranges of the one buffer passed at the end: vertices 0 to 3 with the
    // first six indices, then vertices 4 to 7 with the six that start at byte 12.
    m_Device->StaticBatchMesh(0, 4, Indices(indices), 0, 6);
    m_Device->StaticBatchMesh(4, 4, Indices(indices), 12, 6);
    m_Device->EndStaticBatching(vbo, identity, 0);
    EXPECT_EQ(1, Draws() - draws);
    EXPECT_EQ(separate, AllPixels()) << "static batch";

    ClearSurface();
    const VertexBufferSource source = Source(vertices);
    draws = Draws();
    // The room asked for is the exact total of the meshes that follow: 4 + 4 vertices and 6 + 6
    // indices. The identity matrices leave the positions as they are, so the pixels can match the
    // reference.
    m_Device->BeginDynamicBatching(m_Channels, source.streams[0].channelMask, 8, 12, kPrimitiveTriangles);
    m_Device->DynamicBatchMesh(identity, source, 0, 4, Indices(indices), 0, 6);
    m_Device->DynamicBatchMesh(identity, source, 4, 4, Indices(indices), 12, 6);
    m_Device->EndDynamicBatching(0);
    EXPECT_EQ(1, Draws() - draws);
    EXPECT_EQ(separate, AllPixels()) << "dynamic batch";
    // One static and one dynamic batch of two meshes each make 2 batches and 4 objects; the two
    // separate draws at the start are not counted.
    EXPECT_EQ(2, m_Device->GetFrameStats().batches);
    EXPECT_EQ(4, m_Device->GetFrameStats().batchedObjects);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GLES2VBOTest, InvalidateStateForgetsArraysChangedBehindTheDevice)
{
    std::vector<Vertex> vertices;
    AppendRect(vertices, -1, -1, 1, 1, kGreen);
    const std::vector<uint16_t> indices = RectTriangles(1);
    GLES2VBO vbo(*m_Device);
    vbo.UpdateVertexData(Source(vertices));
    vbo.DrawCustomIndexed(m_Channels, indices.data(), 6, kPrimitiveTriangles, 0, 0, 4);
    ASSERT_EQ(kGreen, Left());

    // Another user of the context disables the position array the device left enabled.
    const float red[4] = {1, 0, 0, 1};
    // Red over the whole surface also hides the earlier green, so green at the end can come only
    // from the last draw.
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, red);
    // The quad above was drawn with another program. Going through 0 makes the later switch to
    // m_Program a change even if the device still remembers that one as current.
    m_Device->UseGLProgram(0);
    m_Device->InvalidateState();
    m_Device->UseGLProgram(m_Program);
    vbo.DrawCustomIndexed(m_Channels, indices.data(), 6, kPrimitiveTriangles, 0, 0, 4);
    EXPECT_EQ(kGreen, Left());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GLES2VBOTest, AfterALostContextOnlyBuffersWithACopyComeBack)
{
    std::vector<Vertex> vertices;
    AppendRect(vertices, -1, -1, 1, 1, kBlue);
    const std::vector<uint16_t> indices = RectTriangles(1);
    VBO* kept = m_Device->CreateVBO();
    VBO* freed = m_Device->CreateVBO();
    for (VBO* vbo : {kept, freed})
    {
        vbo->UpdateVertexData(Source(vertices));
        vbo->UpdateIndexData(Indices(indices));
    }
    // Dropping the copy does no harm while the GL buffer exists; it matters once the GL buffers
    // are gone.
    freed->UnloadSourceVertices();
    EXPECT_FALSE(freed->IsVertexBufferLost());

    // Stands in for the lost context: the buffers must now be filled again from whatever copy of
    // the vertices is left.
    m_Device->UnloadAllVBOs();
    EXPECT_FALSE(kept->IsVertexBufferLost()) << "refilled from its CPU copy";
    EXPECT_TRUE(freed->IsVertexBufferLost()) << "nothing left to refill it from";
    EXPECT_TRUE(kept->IsIndexBufferLost()) << "the owner's indices may be gone";

    // Indices are not refilled by the device, so their owner must supply them again before the
    // buffer can be drawn.
    kept->UpdateIndexData(Indices(indices));
    EXPECT_FALSE(kept->IsIndexBufferLost());
    kept->DrawVBO(m_Channels, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(kBlue, Left());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    m_Device->DeleteVBO(kept);
    m_Device->DeleteVBO(freed);
}
