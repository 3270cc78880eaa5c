// Render textures on the OpenGL ES 2.0 device and a real headless context: creation failures,
// halving, rendering into one and sampling it, destroying the active one, the setters' refusals
// and grabbing the framebuffer.
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GLES20TextureTestSupport.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/Graphics/RenderTexture.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Exercises RenderTexture against a real GL context, checking engine state, the device's view, GL
// bindings and console messages side by side. The fixture makes its device the global one and
// names the test surface's framebuffer as the default, which is where deactivating a texture must
// lead back to. Textures come from Make uncreated, and gain their surfaces through Create,
// SetActive or GrabPixels. Some tests change the global capabilities to imitate weaker devices.
const float kBlue[4] = {0, 0, 1, 1};

class RenderTextureGLES20Test : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is tested here
        // before the device and surface are used.
        if (HasFatalFailure())
            return;
        m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        // Textures go before the base TearDown, while the device from SetUp is still installed.
        // The lookup result is not checked, so an id in m_Made must still belong to a living
        // object.
        for (int id : m_Made)
            DestroyObjectNow(FindObjectByInstanceID(id));
        GLES20DeviceTest::TearDown();
    }

    // Only fills in the description. The setters have to run before creation because they refuse
    // changes afterwards.
    RenderTexture* Make(int width, int height, int dimension = kTexDim2D, int format = kRTFormatARGB32)
    {
        auto* texture = static_cast<RenderTexture*>(CreateObjectOfClass(kClassRenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(texture->GetInstanceID());
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetDimension(dimension);
        texture->SetColorFormat(format);
        return texture;
    }
    GLint BoundFramebuffer() const
    {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        return bound;
    }

    // Instance ids of the textures from Make, which TearDown destroys.
    std::vector<int> m_Made;
};
} // namespace

TEST_F(RenderTextureGLES20Test, CreationFailuresAreLoggedAndLeaveTheTextureUncreated)
{
    struct Case
    {
        int width, height, dimension, format;
        std::function<void(GraphicsCaps&)> device;
        const char* message;
    };
    const auto none = [](GraphicsCaps&) {};
    // Each row breaks one condition. The two cube rows cover both halves of their rule: 100x100 is
    // square but no power of two, 128x64 has powers of two but unequal sides. 3000x100 is refused
    // for its size because it is not a power of two and so is not halved, and a limit of 2 is
    // reported as too small even though 8x8 could be halved to fit.
    const Case cases[] = {
        {0, 256, kTexDim2D, kRTFormatARGB32, none, "width & height must be larger than 0"},
        {100, 100, kTexDimCUBE, kRTFormatARGB32, none, "cube maps must be power of two and width must match height"},
        {128, 64, kTexDimCUBE, kRTFormatARGB32, none, "cube maps must be power of two and width must match height"},
        {3000, 100, kTexDim2D, kRTFormatARGB32, [](GraphicsCaps& c) { c.maxRenderTextureSize = 1024; },
         "requested size is too large."},
        {8, 8, kTexDim2D, kRTFormatARGB32, [](GraphicsCaps& c) { c.maxRenderTextureSize = 2; },
         "maxRenderTextureSize is too small"},
        {8, 8, kTexDim2D, kRTFormatARGB2101010, none, "format unsupported."},
        {100, 60, kTexDim2D, kRTFormatARGB32, [](GraphicsCaps& c) { c.npotRenderTextureSupport = kNPOTNone; },
         "non-power-of-two sizes not supported."},
        {64, 64, kTexDimCUBE, kRTFormatARGB32, [](GraphicsCaps& c) { c.hasRenderToCubemap = false; }, "cubemap not supported."},
        {64, 64, kTexDim3D, kRTFormatARGB32, none, "volume texture not supported."},
    };
    for (const Case& c : cases)
    {
        // The capabilities are global and changed in place, so a full copy is kept and put back at
        // the end of each pass; otherwise one row's limit would carry over into the next. The
        // checks in between are EXPECTs, which let the loop reach that restore.
        GraphicsCaps saved = GetGraphicsCaps();
        c.device(GetGraphicsCaps());
        RenderTexture* texture = Make(c.width, c.height, c.dimension, c.format);
        ConsoleOutput console;
        EXPECT_FALSE(texture->Create()) << c.message;
        EXPECT_FALSE(texture->IsCreated());
        EXPECT_TRUE(console.Contains(std::string("RenderTexture.Create failed: ") + c.message)) << console.Text();
        GetGraphicsCaps() = saved;
    }
}

TEST_F(RenderTextureGLES20Test, ATooLargePowerOfTwoSizeIsHalvedUntilTheDeviceTakesIt)
{
    GetGraphicsCaps().maxRenderTextureSize = 1024;
    RenderTexture* texture = Make(4096, 2048);
    ASSERT_TRUE(texture->Create());
    // Both sides are halved together, which keeps the shape: 4096x2048, then 2048x1024, then
    // 1024x512. The texel size has to follow the new height, and the device's surface must agree
    // with the object.
    EXPECT_EQ(1024, texture->GetWidth());
    EXPECT_EQ(512, texture->GetHeight());
    EXPECT_FLOAT_EQ(1.0f / 512.0f, texture->GetTexelSizeY());
    int width = 0, height = 0;
    m_Device->GetRenderSurfaceSize(texture->GetColorSurfaceHandle(), width, height);
    EXPECT_EQ(1024, width);
    EXPECT_EQ(512, height);
}

TEST_F(RenderTextureGLES20Test, WhatIsDrawnIntoItIsSampledAfterwards)
{
    RenderTexture* texture = Make(8, 8);
    // Create was never called, so activating the texture has to create it.
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    EXPECT_EQ(texture, RenderTexture::GetActive());
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(GetGraphicsCaps().hasNativeDepthTexture, texture->HasDepthTexture());
    int viewport[4] = {};
    m_Device->GetViewport(viewport);
    EXPECT_EQ(8, viewport[2]);
    EXPECT_EQ(8, viewport[3]);
    // The clear is the only drawing here, and it lands in the texture because that is the active
    // target.
    m_Device->Clear(kGfxClearAll, kBlue, 1.0f, 0);

    // The texture must stop being the target before it is sampled, since GL leaves reading from a
    // texture attached to the bound framebuffer undefined.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    EXPECT_EQ(GLint(m_Surface.Framebuffer()), BoundFramebuffer());
    // The texture id is the engine's own number; the map turns it into the GL name that the
    // sampling helper needs.
    const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(texture->GetTextureID())));
    EXPECT_EQ(PackRGBA(0, 0, 255, 255), SampleTexture(name, 0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderTextureGLES20Test, DestroyingTheActiveTextureGoesBackToTheScreen)
{
    RenderTexture* texture = Make(8, 8);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    ConsoleOutput console;
    DestroyObjectNow(texture);
    // The object is already gone, so its id must not reach TearDown's lookup. It was the only
    // entry.
    m_Made.clear();
    EXPECT_TRUE(console.Contains("Releasing render texture that is set to be RenderTexture.active!"));
    EXPECT_EQ(1, console.Count("RenderTexture warning: Destroying active render texture. Switching to main context."));
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    // The device keeps its own record of the active surface, which must not go on pointing at the
    // destroyed one.
    EXPECT_EQ(nullptr, m_Device->GetActiveRenderColorSurface(0));
    EXPECT_EQ(GLint(m_Surface.Framebuffer()), BoundFramebuffer());
}

TEST_F(RenderTextureGLES20Test, LayoutSettersRefuseChangesOnceCreated)
{
    RenderTexture* texture = Make(16, 16);
    {
        ConsoleOutput console;
        // The texture is not created yet, so this refusal concerns the value alone, and the old
        // value of 1 stays.
        texture->SetAntiAliasing(3);
        EXPECT_TRUE(console.Contains("Invalid antiAliasing value (must be 1, 2, 4 or 8)"));
        EXPECT_EQ(1, texture->GetAntiAliasing());
    }
    texture->SetColorFormat(kRTFormatDefault);
    // The default is resolved to a concrete format when it is set, not at creation. The table
    // below expects ARGB32 after this, so that is what the device's default must be.
    EXPECT_EQ(m_Device->GetDefaultRTFormat(), texture->GetColorFormat());
    ASSERT_TRUE(texture->Create());

    struct Case
    {
        std::function<void()> change;
        std::function<bool()> unchanged;
        const char* message;
    };
    // Each row pairs a forbidden change with a check that the old value survived. The lambdas run
    // only in the loop below, after Create has succeeded.
    const Case cases[] = {
        {[&] { texture->SetWidth(32); }, [&] { return texture->GetWidth() == 16; },
         "Resizing of render texture that is loaded not supported!"},
        {[&] { texture->SetHeight(32); }, [&] { return texture->GetHeight() == 16; },
         "Resizing of render texture that is loaded not supported!"},
        {[&] { texture->SetDimension(kTexDimCUBE); }, [&] { return texture->GetDimension() == kTexDim2D; },
         "Setting dimension of already created render texture is not supported!"},
        {[&] { texture->SetAntiAliasing(4); }, [&] { return texture->GetAntiAliasing() == 1; },
         "Setting anti-aliasing of already created render texture is not supported!"},
        {[&] { texture->SetDepthFormat(kDepthFormat16); }, [&] { return texture->GetDepthFormat() == kDepthFormat24; },
         "Setting depth of render texture that is loaded not supported!"},
        {[&] { texture->SetColorFormat(kRTFormatRGB565); }, [&] { return texture->GetColorFormat() == kRTFormatARGB32; },
         "Changing format of render texture that is loaded not supported!"},
        {[&] { texture->SetVolumeDepth(4); }, [&] { return texture->GetVolumeDepth() == 1; },
         "Setting volume depth of already created render texture is not supported!"},
    };
    for (const Case& c : cases)
    {
        ConsoleOutput console;
        c.change();
        EXPECT_TRUE(console.Contains(c.message)) << c.message;
        EXPECT_TRUE(c.unchanged()) << c.message;
    }
    // Unchanged values pass silently; after a release the setters take changes again.
    ConsoleOutput console;
    texture->SetWidth(16);
    texture->SetAntiAliasing(1);
    EXPECT_EQ("", console.Text());
    // Release drops the created state but keeps the object, so the width can change again.
    texture->Release();
    texture->SetWidth(32);
    EXPECT_EQ(32, texture->GetWidth());
}

TEST_F(RenderTextureGLES20Test, GrabbingCopiesTheRectangleCutToTheTexture)
{
    // Paints the framebuffer red through GL directly, giving the grab a known source.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    RenderTexture* texture = Make(8, 8);
    // This frame statistic goes up by one per grab, so it is read beforehand and compared as a
    // difference.
    const int grabs = m_Device->GetFrameStats().leading[0];
    // The rectangle starts at -4 on both axes, outside the framebuffer, and its 20 exceeds the
    // texture's 8. The grab has to cut it down without a GL error, and also creates the texture,
    // which Make left uncreated.
    texture->GrabPixels(-4, -4, 20, 20);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(grabs + 1, m_Device->GetFrameStats().leading[0]);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(texture->GetTextureID())));
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), SampleTexture(name, 0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize));
}
