// Frames on the OpenGL ES 2.0 device: the screen's surface is bound with its depth format, cleared
// when the capabilities ask for it, and presented through the shell's target.
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The test surface's framebuffer stays bound; the target only reports its size and counts.
class TestPresentTarget : public GLES20PresentTarget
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
