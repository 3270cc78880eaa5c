// Graphics from scripts: texture draws on the device with their defaults, render targets by
// texture and by buffers with the active buffers following, and the refused buffer forms.
#include "Runtime/ExportGenerated/GraphicsBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/BuiltinShaderForTests.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ScriptGraphicsTest : public ScriptES20Test
{
protected:
    static std::string Call(const char* method, void** args, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.GraphicsCalls:") + method, args, log);
    }
};
} // namespace

TEST_F(ScriptGraphicsTest, TextureDrawsReachTheScreenWithTheirDefaults)
{
    // A persistent manager that is already there is kept; one is made only when there is none,
    // before the built-in resources are set up.
    if (GetPersistentManagerPtr() == nullptr)
    {
        InitPersistentManager();
        SetPersistentObjectStore(nullptr);
    }
    InitializeBuiltinResources();
    // Fatal checks, since the pixel comparisons below mean nothing without the shaders.
    ASSERT_NE(nullptr, LoadBuiltinShaderForTests("Internal-GUITexture.shader"));
    ASSERT_NE(nullptr, LoadBuiltinShaderForTests("Internal-GUITextureClip.shader"));
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearAll, black, 1.0f, 0);
    // One unit is one pixel of the 16 x 16 area, so the script's rectangles and the pixels read
    // below use the same scale.
    LoadPixelMatrix(Rectf(0, 0, 16, 16), *m_Device, 1, 0);

    std::string log;
    Call("DrawTextures()", nullptr, log);
    EXPECT_EQ(m_Surface.Pixel(3, 8), PackRGBA(255, 0, 0, 255)) << "full colour";
    // Red is the top byte. Half grey at half opacity over black leaves a quarter of 255, about 64;
    // the mask picks green and blue, which must stay 0.
    const uint32_t tinted = m_Surface.Pixel(12, 8);
    EXPECT_NEAR(int(tinted >> 24), 64, 2) << "the default tint is a half-transparent grey";
    EXPECT_EQ(tinted & 0x00FFFF00u, 0u);
    EXPECT_EQ(CountInText(log, "DrawGUITexture: texture is null"), 1u) << log;
}

TEST_F(ScriptGraphicsTest, RenderTargetsByTextureAndByBuffersAndTheActiveBuffers)
{
    std::string log;
    EXPECT_EQ(Call("Targets()", nullptr, log), "0:none,0:none;True,True,True;True,True;True;True,0:none;True") << log;
    // The accepted forms must not log anything.
    EXPECT_EQ(log, "");
}

TEST_F(ScriptGraphicsTest, RefusedBufferFormsLogAndKeepTheTarget)
{
    std::string log;
    EXPECT_EQ(Call("Refusals()", nullptr, log), "True");
    // One script call makes all the refused attempts, so the counts tell how many end in each
    // message: 3, 1, 2 and 2.
    EXPECT_EQ(CountInText(log, "Invalid color buffer count for SetRenderTarget"), 3u) << log;
    EXPECT_EQ(CountInText(log, "You're trying to set depth buffer from the screen."), 1u) << log;
    EXPECT_EQ(CountInText(log, "You're trying to set color buffer from the screen."), 2u) << log;
    EXPECT_EQ(CountInText(log, "SetRenderTarget: a RenderBuffer does not belong to its RenderTexture (was it released?)"), 2u) << log;
}
