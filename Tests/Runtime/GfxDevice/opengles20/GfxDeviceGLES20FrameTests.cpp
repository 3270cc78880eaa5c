// Frames on the OpenGL ES 2.0 device: the screen's surface is bound with its depth format, cleared
// when the capabilities ask for it, and presented through the shell's target.
#include "Common/ConsoleOutput.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

#include <gtest/gtest.h>

namespace
{
// The test surface's framebuffer stays bound; the target only reports its size and counts.
class TestPresentTarget : public GfxPresentTarget
{
public:
    bool BindScreenSurface(int& width, int& height) override
    {
        width = height = GLES20TestSurface::kSize;
        ++binds;
        return true;
    }
    void PresentScreenSurface() override { ++presents; }
    void DrawTextureOverScreen(uint32_t, int, int, int, int) override {}
    int binds = 0;
    int presents = 0;
};
} // namespace

TEST_F(GLES20DeviceTest, FramesBindClearAndPresentTheScreen)
{
    TestPresentTarget target;
    GfxDeviceGLES20 device(m_GL, &target);
    const float red[4] = {1, 0, 0, 1};
    device.Clear(kGfxClearColor, red, 1.0f, 0);

    for (bool clearAtStart : {false, true})
    {
        GetGraphicsCaps().clearBuffersAtFrameStart = clearAtStart;
        device.BeginFrame();
        EXPECT_TRUE(device.IsInsideFrame());
        EXPECT_TRUE(device.IsValidState());
        EXPECT_EQ(2, device.GetCurrentDepthFormat()); // the surface's 24-bit depth
        EXPECT_EQ(clearAtStart ? PackRGBA(0, 0, 0, 0) : PackRGBA(255, 0, 0, 255), m_Surface.Pixel(8, 8));
        device.EndFrame();
        EXPECT_FALSE(device.IsInsideFrame());
        device.PresentFrame();
    }
    EXPECT_EQ(2, target.binds);
    EXPECT_EQ(2, target.presents);
}

TEST_F(GLES20DeviceTest, WhatOpenGLES20LacksIsRefusedAndProgramsAreMadeThroughTheDevice)
{
    GfxDevice& device = *m_Device;
    SetGfxDevice(m_Device.get());
    ConsoleOutput console;
    const uint8_t voxels[8] = {};
    device.UploadTexture3D(device.CreateTextureID(), voxels, sizeof(voxels), 2, 2, 2, 4, 1, 0);
    EXPECT_EQ(1, console.Count("3D textures are not supported by OpenGLES!"));
    // Skinning runs on the CPU; compute and procedural drawing do nothing.
    EXPECT_EQ(nullptr, device.CreateGPUSkinningInfo());
    EXPECT_EQ(0, device.CreateComputeProgram(voxels, sizeof(voxels)));
    const int draws = device.GetFrameStats().drawCalls;
    device.DrawProcedural(kPrimitiveTriangles, 3, 1);
    EXPECT_EQ(draws, device.GetFrameStats().drawCalls);

    std::vector<std::string> errors;
    std::unique_ptr<GpuProgram> program = device.CreateGpuProgram("!!GLES", errors, nullptr, nullptr);
    ASSERT_NE(nullptr, dynamic_cast<GlslGpuProgramGLES20*>(program.get()));
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(nullptr, device.CreateGpuProgram("ps_2_0", errors, nullptr, nullptr));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
