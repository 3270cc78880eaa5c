#pragma once

// A headless OpenGL ES 1.1 context with a small offscreen framebuffer (colour, depth and stencil),
// a counting 1.1 entry-point table that forwards to the driver, and a device fixture on it. Mesa
// runs fixed function through generated shaders, so lit, fogged and blended pixels are compared
// within a tolerance written beside each check.

#include "Common/ConsoleOutput.h"
#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/CountedGL.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESCaps.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The driver's 1.1 table with every state, drawing and environment entry counted.
GLESEntryPoints MakeCountingGLESEntryPoints();
// The calls of one counted 1.1 entry so far.
int CountOfGLES(const char* name);

class GLESTestSurface
{
public:
    static constexpr int kSize = 16;
    // Makes a 1.1 context current with the framebuffer bound; false when no display is available.
    bool Create();
    void Destroy();
    // R, G, B, A of the pixel at (x, y), from the bottom-left.
    void Pixel(int x, int y, uint8_t rgba[4]) const;
    uint32_t Framebuffer() const { return m_Framebuffer; }

private:
    EglContext m_Context;
    GLuint m_Framebuffer = 0;
    GLuint m_Color = 0;
    GLuint m_DepthStencil = 0;
};

// Detection through a context source whose renderer name or limits may be replaced.
class FakedGLESCapsSource : public GLContextCapsSource
{
public:
    explicit FakedGLESCapsSource(GLESEntryPoints& gl) : GLContextCapsSource(gl) {}
    std::map<unsigned int, const char*> strings;
    std::map<unsigned int, int> limits;
    const char* GetString(unsigned int name) override
    {
        auto found = strings.find(name);
        return found != strings.end() ? found->second : GLContextCapsSource::GetString(name);
    }
    bool GetInteger(unsigned int name, int& value) override
    {
        auto found = limits.find(name);
        if (found == limits.end())
            return GLContextCapsSource::GetInteger(name, value);
        value = found->second;
        return true;
    }
};

// A device on the headless 1.1 surface, its capabilities detected through the counting table
// (the renderer name replaced when renderer is set before SetUp), installed as the current device.
class GLESDeviceTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Detects again with the faked renderer name and makes a new device.
    void RemakeDevice(const char* renderer, int textureUnits = 0);
    // A quad over the rectangle (clip coordinates, identity matrices) at depth z in the colour,
    // through immediate mode.
    void DrawQuad(float x0, float y0, float x1, float y1, float z, const float color[4]);
    // Colour channels within tolerance of the expected value (alpha too when checkAlpha).
    static testing::AssertionResult Near(const uint8_t actual[4], const uint8_t expected[4], int tolerance,
                                         bool checkAlpha = false);

    GLESTestSurface m_Surface;
    GLESEntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES> m_Device;
};
