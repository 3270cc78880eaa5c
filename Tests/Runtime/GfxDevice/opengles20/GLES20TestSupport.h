#pragma once

// A headless OpenGL ES 2.0 context with a small offscreen framebuffer (colour, depth and stencil),
// a counting entry-point table that forwards to the driver, and one flat-colour program for the
// pixel tests (one program for the whole binary: each new program's first draw is slow here).

#include "Common/ConsoleOutput.h"
#include "Runtime/GfxDevice/CountedGL.h"
#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20Caps.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// The driver's table with every state, drawing and program entry counted.
GLES20EntryPoints MakeCountingGLES20EntryPoints();

// A program of the two texts with attribute 0 bound to "p", linked in the current context.
GLuint LinkTestProgram(const char* vertexText, const char* fragmentText);

class GLES20TestSurface
{
public:
    static constexpr int kSize = 16;
    // Makes the context current with the framebuffer bound; false when no display is available.
    bool Create();
    void Destroy();
    // RGBA of the pixel at (x, y), from the bottom-left.
    uint32_t Pixel(int x, int y) const;
    // A quad over the rectangle (clip coordinates) at depth z, in counter-clockwise order, in the
    // colour, drawn with the flat program; the GL state is whatever is set.
    void DrawQuad(float x0, float y0, float x1, float y1, float z, const float color[4]);
    uint32_t Program() const { return m_Program; }
    uint32_t Framebuffer() const { return m_Framebuffer; }

private:
    EglContext m_Context;
    GLuint m_Framebuffer = 0;
    GLuint m_Color = 0;
    GLuint m_DepthStencil = 0;
    GLuint m_Program = 0;
};

// 0xRRGGBBAA.
inline uint32_t PackRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
}

// A device on the headless surface, its capabilities detected through the counting table. Fixtures
// that need it as the current device set it themselves; tear-down clears the current device.
class GLES20DeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Surface.Create());
        m_GL = MakeCountingGLES20EntryPoints();
        GLContextCapsSource source(m_GL);
        ConsoleOutput quiet;
        DetectGLES20Caps(GetGraphicsCaps(), source, m_GL);
        m_Device = std::make_unique<GfxDeviceGLES20>(m_GL, nullptr);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Surface.Destroy();
        GetGraphicsCaps().Reset();
    }

    GLES20TestSurface m_Surface;
    GLES20EntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES20> m_Device;
};
