// Immediate-mode drawing on the OpenGL ES 2.0 device: each primitive's pixels, the statistics, the
// splits of long batches, and the colour bytes.
#include "Common/ConsoleOutput.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES20Caps.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Positions as they are, the vertex colour.
constexpr const char* kVertexColorProgram = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
                                            "attribute vec4 _glesColor;\nvarying vec4 c;\n"
                                            "void main() { gl_Position = _glesVertex; c = _glesColor; }\n#endif\n"
                                            "#ifdef FRAGMENT\nvarying vec4 c;\nvoid main() { gl_FragColor = c; }\n#endif\n";

// Answers every lookup with "not found". The vertex colour program declares no uniforms, so it
// needs no values.
class NoValues : public ShaderPropertySource
{
public:
    bool GetVector(const std::string&, float*) override { return false; }
    bool GetMatrix(const std::string&, float*) override { return false; }
};

// Gives each test a device with the vertex colour program set, a viewport over the whole surface
// and a black, opaque background, so that a pixel no draw touched reads (0, 0, 0, 255).
class GfxDeviceGLES20Immediate : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would run on a device that may not exist.
        if (HasFatalFailure())
            return;
        // CreateGpuProgram works through the global device and gives null without one, so this
        // comes first.
        SetGfxDevice(m_Device.get());
        std::vector<std::string> errors;
        m_Program = CreateGpuProgram(kVertexColorProgram, errors);
        ASSERT_TRUE(m_Program != nullptr && m_Program->IsSupported());
        // The device gets plain pointers to the program and the values; both are fixture members
        // and so live through the whole test.
        m_Device->SetGlslProgram(static_cast<GlslGpuProgramGLES20*>(m_Program.get()), &m_Values);
        const float black[4] = {0, 0, 0, 1};
        m_Device->SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
        m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
    }
    void TearDown() override
    {
        // Released first, while the device the program was made with still exists.
        m_Program.reset();
        GLES20DeviceTest::TearDown();
    }

    NoValues m_Values;
    std::unique_ptr<GpuProgram> m_Program;
};
} // namespace

// The frame statistics are not reset between the steps, so each expected count includes the draws
// before it.
TEST_F(GfxDeviceGLES20Immediate, EachPrimitiveDrawsAndCounts)
{
    GfxDevice& device = *m_Device;
    // Quads: the left half red.
    device.ImmediateColor(1.5f, -0.2f, 0.0f, 1.0f);
    device.ImmediateBegin(kImmediateQuads);
    device.ImmediateVertex(-1, -1, 0);
    device.ImmediateVertex(0, -1, 0);
    device.ImmediateVertex(0, 1, 0);
    device.ImmediateVertex(-1, 1, 0);
    device.ImmediateEnd();
    // The colour is clamped before it becomes bytes: 1.5 gives 255 and -0.2 gives 0. The second
    // pixel lies in the right half, which the quad must leave black.
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), m_Surface.Pixel(3, 8));
    EXPECT_EQ(PackRGBA(0, 0, 0, 255), m_Surface.Pixel(12, 8));
    EXPECT_EQ(1, device.GetFrameStats().drawCalls);
    // A quad counts as two triangles.
    EXPECT_EQ(2, device.GetFrameStats().triangles);

    // A strip: the right half green.
    device.ImmediateColor(0.0f, 1.0f, 0.0f, 1.0f);
    device.ImmediateBegin(kImmediateTriangleStrip);
    // Strip order zigzags from bottom to top: the first three vertices make one triangle and the
    // fourth adds the other. Going round the edge as for a quad would leave part of the half
    // uncovered.
    device.ImmediateVertex(0, -1, 0);
    device.ImmediateVertex(1, -1, 0);
    device.ImmediateVertex(0, 1, 0);
    device.ImmediateVertex(1, 1, 0);
    device.ImmediateEnd();
    EXPECT_EQ(PackRGBA(0, 255, 0, 255), m_Surface.Pixel(12, 8));

    // A line along the bottom row, in blue (half a byte truncates).
    device.ImmediateColor(0.0f, 0.0f, 0.5f, 1.0f);
    device.ImmediateBegin(kImmediateLines);
    // A row is 2 / kSize high in clip space, so this y is the centre of the bottom row. On the
    // edge at -1 it would be open which row, if any, the line fills.
    device.ImmediateVertex(-1, -1 + 1.0f / GLES20TestSurface::kSize, 0);
    device.ImmediateVertex(1, -1 + 1.0f / GLES20TestSurface::kSize, 0);
    device.ImmediateEnd();
    EXPECT_EQ(PackRGBA(0, 0, 127, 255), m_Surface.Pixel(8, 0));
    EXPECT_EQ(3, device.GetFrameStats().drawCalls);
    // The quad and the strip give two each; a line counts as one in the same counter.
    EXPECT_EQ(2 + 2 + 1, device.GetFrameStats().triangles);
    EXPECT_EQ(10, device.GetFrameStats().vertices);

    // Nothing collected: nothing drawn; a bad texture unit is refused.
    device.ImmediateBegin(kImmediateTriangles);
    device.ImmediateEnd();
    EXPECT_EQ(3, device.GetFrameStats().drawCalls);
    ConsoleOutput console;
    device.ImmediateTexCoord(8, 0, 0, 0);
    EXPECT_NE(std::string::npos, console.Text().find("Invalid unit for texcoord"));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// A long batch is drawn in part while vertices are still coming in, and ImmediateEnd draws the
// rest. The split falls on a whole primitive: 2046 is a multiple of 3, and 2044 of both 2 and 4.
// For 2050 quad vertices, 2044 make 511 quads or 1022 triangles, and the other 6 make one more
// quad with two vertices over.
TEST_F(GfxDeviceGLES20Immediate, LongBatchesAreSplit)
{
    struct Case
    {
        ImmediatePrimitive primitive;
        int vertices;
        int firstDraw; // vertices of the first draw
        int primitives;
    };
    const Case cases[] = {
        {kImmediateTriangles, 2050, 2046, 682 + 1},
        {kImmediateQuads, 2050, 2044, 1022 + 2}, // the two left-over vertices are no quad
        {kImmediateLines, 2046, 2044, 1022 + 1},
    };
    for (const Case& c : cases)
    {
        m_Device->ResetFrameStats();
        // The counters run on across cases and tests, so only the difference counts. Both draw
        // calls are summed, so the test holds whether a primitive is drawn with indices or
        // without.
        const int arrays = CountedGL<&glDrawArrays>::count + CountedGL<&glDrawElements>::count;
        m_Device->ImmediateBegin(c.primitive);
        // All vertices share one point, since this test looks at counts and not at pixels.
        for (int i = 0; i < c.vertices; ++i)
            m_Device->ImmediateVertex(0, 0, 0);
        EXPECT_EQ(1, CountedGL<&glDrawArrays>::count + CountedGL<&glDrawElements>::count - arrays);
        EXPECT_EQ(c.firstDraw, m_Device->GetFrameStats().vertices);
        m_Device->ImmediateEnd();
        EXPECT_EQ(2, m_Device->GetFrameStats().drawCalls);
        // Left-over vertices are counted here although they form no primitive: 2044 + 6 = 2050 for
        // the quads.
        EXPECT_EQ(c.vertices, m_Device->GetFrameStats().vertices);
        EXPECT_EQ(c.primitives, m_Device->GetFrameStats().triangles) << c.primitive;
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GfxDeviceGLES20Immediate, BatchesGoThroughTheDynamicBuffersRingsAndQuadIndices)
{
    GetGraphicsCaps().useBufferRingsForDynamicGeometry = true; // before the dynamic buffer is made
    GfxDevice& device = *m_Device;
    // Draws a full-height quad between two x positions; green = 0 makes it red and green = 1 makes
    // it green.
    auto quad = [&](float left, float right, float green) {
        device.ImmediateColor(1.0f - green, green, 0.0f, 1.0f);
        device.ImmediateBegin(kImmediateQuads);
        device.ImmediateVertex(left, -1, 0);
        device.ImmediateVertex(right, -1, 0);
        device.ImmediateVertex(right, 1, 0);
        device.ImmediateVertex(left, 1, 0);
        device.ImmediateEnd();
    };
    quad(-1, 0, 0.0f);
    // Fatal, because the buffer counts below would prove nothing if the vertices came from client
    // memory.
    ASSERT_FALSE(m_Device->GetDynamicGLES2VBO().UsesClientMemory());
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), m_Surface.Pixel(3, 8));

    // Later batches and the dynamic buffer's own quads make no buffer of their own.
    const int made = CountedGL<&glGenBuffers>::count;
    quad(0, 1, 1.0f);
    EXPECT_EQ(PackRGBA(0, 255, 0, 255), m_Surface.Pixel(12, 8));
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), m_Surface.Pixel(3, 8));
    // The quad batches above have already needed these indices, so asking for them must find the
    // buffer that exists.
    m_Device->GetDynamicGLES2VBO().GetQuadIndexBuffer();
    EXPECT_EQ(made, CountedGL<&glGenBuffers>::count);
    // Starts at -1 so that a query that writes nothing is not taken for "no buffer bound", which
    // is 0.
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    // With a buffer left bound, glVertexAttribPointer would read a client memory pointer as an
    // offset into that buffer.
    EXPECT_EQ(0, bound) << "the buffers are unbound after the draw";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
