// The rendering surface of the main screen on both OpenGL ES paths: what is built for each
// setting, that the depth buffer stays attached through every rebuild, and what reaches the
// screen when the surface is presented.
#include "Classes/ShellTestSupport.h"

#include "Classes/Vezer/GlesHelper.h"
#include "Classes/VezerAppController.h"
#include "Classes/Vezer/ShellState.h"
#include "Classes/iPhonePlayer.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Platform/GlesFunctions.h"
#include "Platform/PlatformGLLayer.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <string>

namespace
{
const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kGreen{0, 255, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};

class RenderingSurface : public ShellSurfaceTest, public testing::WithParamInterface<GlesApiVersion>
{
protected:
    void SetUp() override
    {
        ShellSurfaceTest::SetUp();
        ASSERT_TRUE(MakeMainContext(GetParam()));
        ASSERT_EQ(StartRenderingSurface(), 1);
    }
    GlesApiVersion Api() const { return GetParam(); }

    // Draws the near red quad first and the far green one after: with a working depth buffer the
    // red one stays in front. Then resolves and scales up into the system framebuffer and reads
    // its centre.
    Rgba8 DrawNearThenFarAndReadCentre()
    {
        BindSurfaceFramebuffer(Surface());
        glViewport(0, 0, GLsizei(Surface().targetW), GLsizei(Surface().targetH));
        ClearColorAndDepth(0, 0, 0, 1);
        DrawQuad(-0.5f, 1, 0, 0);
        DrawQuad(0.5f, 0, 1, 0);
        PrepareSurfaceForPresent(Surface(), Main().GetContext());
        GetGlesFramebufferFunctions(Api()).BindFramebuffer(GL_FRAMEBUFFER, Surface().systemFB);
        return ReadPixel(int(Surface().systemW) / 2, int(Surface().systemH) / 2);
    }
};

std::string ApiName(const testing::TestParamInfo<GlesApiVersion>& info)
{
    return info.param == kGlesApi20 ? "Gles20" : "Gles11";
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Apis, RenderingSurface, testing::Values(kGlesApi20, kGlesApi11), ApiName);

TEST_P(RenderingSurface, StartBuildsCompleteSystemFramebufferAtScreenPixelSize)
{
    VezerRenderingSurface& s = Surface();
    EXPECT_EQ(s.systemW, 64u);
    EXPECT_EQ(s.systemH, 96u);
    EXPECT_EQ(s.targetW, 64u);
    EXPECT_EQ(s.targetH, 96u);
    EXPECT_NE(s.systemFB, 0u);
    EXPECT_EQ(s.targetFB, 0u);
    EXPECT_EQ(s.msaaFB, 0u);
    EXPECT_TRUE(s.allowScreenshot);
    EXPECT_EQ(s.colorFormat, unsigned(kGLColorFormatRGBA8));
    EXPECT_EQ(s.depthFormat, unsigned(kGLDepthFormat24Stencil8));
    EXPECT_EQ(GetShellDefaultFramebuffer(), s.systemFB);
    EXPECT_EQ(AttachmentName(s.systemFB, GL_DEPTH_ATTACHMENT, Api()), s.depthRB);
    EXPECT_EQ(AttachmentName(s.systemFB, GL_STENCIL_ATTACHMENT, Api()), s.depthRB);
    EXPECT_EQ(GetGlesFramebufferFunctions(Api()).CheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 96);
    const ShellSurfaceRecord* color = static_cast<const ShellSurfaceRecord*>(s.vezerColorBuffer);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->renderbuffer, s.systemColorRB);
    EXPECT_EQ(static_cast<const ShellSurfaceRecord*>(s.vezerDepthBuffer)->renderbuffer, s.depthRB);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Every rebuild, including a change of colour depth alone (which rebuilds the framebuffers but
// not the depth settings), leaves a depth buffer attached where the engine draws.
TEST_P(RenderingSurface, DepthTestWorksAfterEveryKindOfRebuild)
{
    struct Step
    {
        const char* what;
        bool c32, d24;
        int samples, w, h;
    };
    const Step steps[] = {
        {"start", true, true, 0, -1, -1},
        {"16-bit colour only", false, true, 0, -1, -1},
        {"back to 32-bit colour", true, true, 0, -1, -1},
        {"lower-resolution target", true, true, 0, 32, 48},
        {"colour change with a target", false, true, 0, 32, 48},
        {"target size back to the screen's", false, true, 0, -1, -1},
        {"16-bit depth", true, false, 0, -1, -1},
        {"multisampled", true, true, 4, -1, -1},
        {"16-bit colour while multisampled", false, true, 4, -1, -1},
        {"multisampled at a lower resolution", true, true, 4, 32, 48},
        {"colour change while multisampled", false, true, 4, 32, 48},
        {"multisampling off", true, true, 0, -1, -1},
    };
    for (const Step& step : steps)
    {
        Main().RecreateSurface(step.c32, step.d24, step.samples, step.w, step.h);
        EXPECT_EQ(AttachmentName(Surface().msaaFB ? Surface().msaaFB : (Surface().targetFB ? Surface().targetFB : Surface().systemFB),
                                 GL_DEPTH_ATTACHMENT, Api()),
                  Surface().depthRB)
            << step.what;
        EXPECT_NE(Surface().depthRB, 0u) << step.what;
        // A 16-bit colour buffer keeps pure red exactly.
        EXPECT_EQ(DrawNearThenFarAndReadCentre(), kRed) << step.what;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << step.what;
    }
}

TEST_P(RenderingSurface, SettingsChooseFormatsAndObjects)
{
    const GlesFramebufferFunctions& gl = GetGlesFramebufferFunctions(Api());
    auto internalFormat = [&](unsigned renderbuffer) {
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        GLint format = 0;
        auto query = Api() == kGlesApi20 ? &glGetRenderbufferParameteriv
                                         : reinterpret_cast<void (*)(GLenum, GLenum, GLint*)>(
                                               EglGetProcAddress("glGetRenderbufferParameterivOES"));
        query(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
        return unsigned(format);
    };

    Main().RecreateSurface(false, false);
    EXPECT_EQ(Surface().colorFormat, unsigned(kGLColorFormatRGB565));
    EXPECT_EQ(internalFormat(Surface().systemColorRB), unsigned(kGLColorFormatRGB565));
    EXPECT_EQ(Main().GetView()->GetGLLayer()->GetColorFormat(), kPlatformDrawableColorRGB565);
    // 16-bit depth with packed depth-stencil available: plain 16-bit depth, no stencil.
    EXPECT_EQ(Surface().depthFormat, unsigned(kGLDepthFormat16));
    EXPECT_EQ(AttachmentName(Surface().systemFB, GL_STENCIL_ATTACHMENT, Api()), 0u);

    Main().RecreateSurface(true, true);
    EXPECT_EQ(internalFormat(Surface().systemColorRB), unsigned(kGLColorFormatRGBA8));
    EXPECT_EQ(Surface().depthFormat, unsigned(kGLDepthFormat24Stencil8));

    // Multisampling exists on the 2.0 path only; more samples than the driver has are clamped.
    Main().RecreateSurface(true, true, 8);
    if (Api() == kGlesApi20)
    {
        EXPECT_EQ(Surface().msaaSamples, GetGlesSurfaceFeatures().maxSamples);
        EXPECT_NE(Surface().msaaFB, 0u);
        EXPECT_NE(Surface().msaaColorRB, 0u);
        const ShellSurfaceRecord* color = static_cast<const ShellSurfaceRecord*>(Surface().vezerColorBuffer);
        EXPECT_EQ(color->renderbuffer, Surface().msaaColorRB);
    }
    else
    {
        EXPECT_EQ(Surface().msaaSamples, 0);
        EXPECT_EQ(Surface().msaaFB, 0u);
    }

    // Nothing changed: nothing is rebuilt.
    const unsigned systemFB = Surface().systemFB, depthRB = Surface().depthRB, msaaFB = Surface().msaaFB;
    Main().RecreateSurface(true, true, 8);
    EXPECT_EQ(Surface().systemFB, systemFB);
    EXPECT_EQ(Surface().depthRB, depthRB);
    EXPECT_EQ(Surface().msaaFB, msaaFB);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_P(RenderingSurface, LowerResolutionTargetIsScaledUpWhenPresented)
{
    PlatformGLLayer& layer = *Main().GetView()->GetGLLayer();
    layer.SetKeepsPresentedPixels(true);
    Main().RecreateSurface(true, true, 0, 16, 24);
    ASSERT_NE(Surface().targetFB, 0u);
    EXPECT_EQ(static_cast<const ShellSurfaceRecord*>(Surface().vezerColorBuffer)->texture, Surface().targetColorRT);

    // Left half red, right half blue, at 16 x 24.
    BindSurfaceFramebuffer(Surface());
    glViewport(0, 0, 16, 24);
    ClearColorAndDepth(0, 0, 1, 1);
    DrawQuad(0.0f, 1, 0, 0, -1.0f, -1.0f, 0.0f, 1.0f);
    const int presentsBefore = layer.GetPresentCount();
    Main().Present();
    EXPECT_EQ(layer.GetPresentCount(), presentsBefore + 1);
    ASSERT_EQ(layer.GetPresentedWidth(), 64);
    ASSERT_EQ(layer.GetPresentedHeight(), 96);
    EXPECT_EQ(PresentedPixel(layer, 8, 48), kRed);
    EXPECT_EQ(PresentedPixel(layer, 56, 48), kBlue);
    EXPECT_EQ(PresentedPixel(layer, 8, 2), kRed);
    EXPECT_EQ(PresentedPixel(layer, 60, 93), kBlue);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_P(RenderingSurface, MultisampledDrawingIsResolvedIntoThePresentedFrame)
{
    PlatformGLLayer& layer = *Main().GetView()->GetGLLayer();
    layer.SetKeepsPresentedPixels(true);
    Main().RecreateSurface(true, true, 4);
    BindSurfaceFramebuffer(Surface());
    glViewport(0, 0, 64, 96);
    ClearColorAndDepth(0, 1, 0, 1);
    DrawQuad(0.0f, 0, 0, 1, -1.0f, -1.0f, 1.0f, 0.0f); // bottom half blue
    Main().Present();
    EXPECT_EQ(PresentedPixel(layer, 32, 10), kBlue);
    EXPECT_EQ(PresentedPixel(layer, 32, 90), kGreen);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_P(RenderingSurface, ResolveIntoRenderTextureOnlyWhenMultisampledAndForAnotherFramebuffer)
{
    const GlesFramebufferFunctions& gl = GetGlesFramebufferFunctions(Api());
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 96, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.GenFramebuffers(1, &framebuffer);

    // Not multisampled: no resolve anywhere.
    EXPECT_FALSE(ResolveRenderTextureMSAA(framebuffer, texture, 0, 0, 0));
    Main().RecreateSurface(true, true, 4);
    if (Api() == kGlesApi11)
    {
        EXPECT_FALSE(IsRenderTextureMSAAResolveNeeded(framebuffer));
        return;
    }
    BindSurfaceFramebuffer(Surface());
    glViewport(0, 0, 64, 96);
    ClearColorAndDepth(1, 0, 0, 1);
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    // The main framebuffers themselves are refused without touching GL state.
    EXPECT_FALSE(ResolveRenderTextureMSAA(Surface().systemFB, texture, 0, 0, 0));
    EXPECT_FALSE(ResolveRenderTextureMSAA(Surface().msaaFB, texture, 0, 0, 0));
    GLint after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, before);

    EXPECT_TRUE(ResolveRenderTextureMSAA(framebuffer, texture, 0, 0, 0));
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, before);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    EXPECT_EQ(ReadPixel(10, 10), kRed);
    gl.DeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_P(RenderingSurface, ReleasingTheScreenSurfaceKeepsTheDepthBufferOfATarget)
{
    Main().RecreateSurface(true, true, 0, 32, 48);
    const unsigned depth = Surface().depthRB;
    ReleaseScreenSurface(Surface());
    EXPECT_EQ(Surface().systemFB, 0u);
    EXPECT_EQ(Surface().systemColorRB, 0u);
    EXPECT_EQ(Surface().depthRB, depth);
    // Without a target the depth buffer belongs to the screen surface and goes with it.
    Main().RecreateSurface(true, true, 0, -1, -1);
    ASSERT_EQ(Surface().targetFB, 0u);
    ASSERT_NE(Surface().depthRB, 0u);
    ReleaseScreenSurface(Surface());
    EXPECT_EQ(Surface().depthRB, 0u);
}

TEST_P(RenderingSurface, GlErrorsArePrintedWithFileAndLine)
{
    testing::internal::CaptureStdout();
    glBindTexture(0x1234, 1); // not a texture target
    const unsigned error = GLESCheckError("Classes/Vezer/Example.cpp", 42);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(error, unsigned(GL_INVALID_ENUM));
    EXPECT_NE(printed.find("OpenGLES error 0x0500 in Example.cpp:42\n"), std::string::npos) << printed;
    testing::internal::CaptureStdout();
    EXPECT_EQ(GLESCheckError("x.cpp", 1), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The main display is not presented while the application is paused or while a refill frame runs;
// the refill frame runs inside a rebuild once the engine has started.
TEST_P(RenderingSurface, PresentMainDisplayIsSkippedWhilePausedOrRefilling)
{
    PlatformGLLayer& layer = *Main().GetView()->GetGLLayer();
    const int start = layer.GetPresentCount();
    PresentMainDisplay();
    EXPECT_EQ(layer.GetPresentCount(), start + 1);
    SetShellPaused(true);
    PresentMainDisplay();
    EXPECT_EQ(layer.GetPresentCount(), start + 1);
    SetShellPaused(false);

    // The controller's frame stands in for the player loop: it records, presents as the engine
    // does at the end of its frame, and skips the loop itself.
    struct FrameController : VezerAppController
    {
        bool WillRunEngineFrame(int) override
        {
            ++frames;
            refillingDuringFrame = IsRecreatingFrame();
            PresentMainDisplay();
            return false;
        }
        int frames = 0;
        bool refillingDuringFrame = false;
    } controller;
    int& frames = controller.frames;
    const bool& refillingDuringFrame = controller.refillingDuringFrame;
    // Before the engine has started a rebuild runs no frame.
    Settings().m_Use32BitDisplayBuffer = false;
    RecreateGameViewSurface();
    EXPECT_EQ(Surface().colorFormat, unsigned(kGLColorFormatRGB565));
    EXPECT_EQ(frames, 0);
    SetShellEngineStarted(true);
    Settings().m_Use32BitDisplayBuffer = true;
    RecreateGameViewSurface();
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(refillingDuringFrame);
    EXPECT_FALSE(IsRecreatingFrame());
    EXPECT_EQ(layer.GetPresentCount(), start + 1);
}
