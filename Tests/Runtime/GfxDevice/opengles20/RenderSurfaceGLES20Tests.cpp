// The OpenGL ES 2.0 device's render surfaces on a real headless context: targets and their
// framebuffer cache, the default framebuffer, destroying the current target, discards, incomplete
// framebuffers and the multisample resolve.
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GLES20TextureTestSupport.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/GfxDevice/opengles20/RenderSurfaceGLES20.h"

#include "Common/ConsoleOutput.h"

#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// Side of the render surfaces made here. The screen surface has its own GLES20TestSurface::kSize,
// and the grab tests use the two separately.
constexpr int kSize = 8;
const float kGreen[4] = {0, 1, 0, 1};
const float kBlue[4] = {0, 0, 1, 1};

// One entry for each discard call. It is global because a plain GL function pointer carries no
// state, so a test must clear it before it counts.
std::vector<std::vector<GLenum>> gDiscards;
void RecordDiscard(GLenum, GLsizei count, const GLenum* attachments)
{
    // The attachments are copied, since the caller's array need not outlive the call.
    gDiscards.emplace_back(attachments, attachments + count);
}

// The multisample framebuffer extension as the 3.x core does it (renderbuffer storage and a blit
// from the read to the draw framebuffer of the resolve).
void StorageMultisample(GLenum target, GLsizei samples, GLenum format, GLsizei width, GLsizei height)
{
    glRenderbufferStorageMultisample(target, samples, format, width, height);
}
// Source and destination rectangles are the same because ES 3.0 does not let a blit from a
// multisampled framebuffer scale or move the image.
void ResolveByBlit() { glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_COLOR_BUFFER_BIT, GL_NEAREST); }

// Asks GL itself and not the device, so a device whose own record has drifted from the real
// binding is caught.
GLint BoundFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// The colour write mask as GL holds it: bit 3 red, 2 green, 1 blue, 0 alpha.
int WriteMask()
{
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    return (mask[0] ? 8 : 0) | (mask[1] ? 4 : 0) | (mask[2] ? 2 : 0) | (mask[3] ? 1 : 0);
}

// Uses the same factors for colour and alpha and leaves every other field zero. One and Zero as
// factors amount to no blending.
GfxBlendState BlendWithMask(BlendMode src, BlendMode dst, uint32_t mask)
{
    GfxBlendState state = {};
    state.srcBlend = state.srcBlendAlpha = src;
    state.dstBlend = state.dstBlendAlpha = dst;
    state.renderTargetWriteMask = mask;
    return state;
}

// Fixture whose "screen" is the framebuffer of m_Surface, so pixels can be read back without a
// window. The GL entries that bind, attach and allocate are replaced by counting versions that
// tests reset just before the calls they measure. Surfaces made through Color and Depth are
// recorded in m_Made and destroyed at the end.
class RenderSurfaceGLES20Test : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it must be checked
        // here before m_Device is used.
        if (HasFatalFailure())
            return;
        m_GL.BindFramebuffer = &CountedGL<&glBindFramebuffer>::Call;
        m_GL.TexImage2D = &CountedGL<&glTexImage2D>::Call;
        m_GL.RenderbufferStorage = &CountedGL<&glRenderbufferStorage>::Call;
        m_GL.FramebufferTexture2D = &CountedGL<&glFramebufferTexture2D>::Call;
        m_GL.FramebufferRenderbuffer = &CountedGL<&glFramebufferRenderbuffer>::Call;
        m_GL.CheckFramebufferStatus = &CountedGL<&glCheckFramebufferStatus>::Call;
        // Without this the device would not know that its screen is the test surface, and switches
        // back to the screen would bind something else.
        m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        // The loop goes by reference because destroying a surface nulls the handle passed in. A
        // test that destroys one itself must do so through its m_Made entry. With a copy, the
        // stale entry would be destroyed a second time here.
        for (RenderSurfaceHandle& surface : m_Made)
            m_Device->DestroyRenderSurface(surface);
        GLES20DeviceTest::TearDown();
    }

    // Without a texture the surface gets identifier 0 and is backed by a renderbuffer. The result
    // is recorded even when creation fails, so m_Made can hold nulls. The returned handle is a
    // copy and stays non-null after the entry in m_Made is destroyed.
    RenderSurfaceHandle Color(int format = kRTFormatARGB32, bool texture = true, int samples = 1)
    {
        m_Made.push_back(m_Device->CreateRenderColorSurface(texture ? m_Device->CreateTextureID() : 0, kSize, kSize,
                                                            samples, 1, kTexDim2D, format, 0));
        return m_Made.back();
    }
    RenderSurfaceHandle Depth(int samples = 1)
    {
        m_Made.push_back(m_Device->CreateRenderDepthSurface(0, kSize, kSize, samples, kTexDim2D, kDepthFormat24, 0));
        return m_Made.back();
    }
    // True means that the target really changed; asking for the pair that is already current gives
    // false.
    bool Target(RenderSurfaceHandle color, RenderSurfaceHandle depth)
    {
        return m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    }
    // A null colour handle, together with a null depth handle, selects the default framebuffer.
    RenderSurfaceHandle Screen() { return nullptr; }

    std::vector<RenderSurfaceHandle> m_Made;
};
} // namespace

TEST_F(RenderSurfaceGLES20Test, ATargetIsBoundOnceAndItsFramebufferIsCachedAcrossSwitches)
{
    RenderSurfaceHandle color = Color(), depth = Depth();
    ASSERT_NE(nullptr, color);
    ASSERT_NE(nullptr, depth);
    // Reset after the surfaces are made, so that only binds from the two switches are counted.
    CountedGL<&glBindFramebuffer>::count = 0;
    EXPECT_TRUE(Target(color, depth));
    EXPECT_FALSE(Target(color, depth));
    EXPECT_EQ(1, CountedGL<&glBindFramebuffer>::count);
    // Kept so that the later switch can be shown to return to this very framebuffer and not to an
    // equal new one.
    const GLint framebuffer = BoundFramebuffer();
    EXPECT_NE(GLint(m_Surface.Framebuffer()), framebuffer);
    EXPECT_EQ(color, m_Device->GetActiveRenderColorSurface(0));
    EXPECT_EQ(depth, m_Device->GetActiveRenderDepthSurface());

    m_Device->SetViewport(0, 0, kSize, kSize);
    m_Device->Clear(kGfxClearAll, kGreen, 1.0f, 0);
    EXPECT_EQ(PackRGBA(0, 255, 0, 255), m_Surface.Pixel(1, 1));

    // Back to the screen, then to the same pair: the cached framebuffer again, still attached.
    CountedGL<&glFramebufferTexture2D>::count = CountedGL<&glFramebufferRenderbuffer>::count = 0;
    CountedGL<&glCheckFramebufferStatus>::count = 0;
    EXPECT_TRUE(Target(Screen(), nullptr));
    EXPECT_EQ(GLint(m_Surface.Framebuffer()), BoundFramebuffer());
    EXPECT_TRUE(Target(color, depth));
    EXPECT_EQ(framebuffer, BoundFramebuffer());
    // A sum of 0 means that the return to the pair neither attached anything again nor repeated
    // the completeness check.
    EXPECT_EQ(0, CountedGL<&glFramebufferTexture2D>::count + CountedGL<&glFramebufferRenderbuffer>::count +
                     CountedGL<&glCheckFramebufferStatus>::count);
    // The target still holds green from the first clear, so a different colour is needed to show
    // that this clear reached it.
    m_Device->Clear(kGfxClearAll, kBlue, 1.0f, 0);
    EXPECT_EQ(PackRGBA(0, 0, 255, 255), m_Surface.Pixel(1, 1));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderSurfaceGLES20Test, TheScreenIsTheFramebufferTheShellReportedLast)
{
    GLuint rebuilt = 0;
    glGenFramebuffers(1, &rebuilt);
    RenderSurfaceHandle color = Color(), depth = Depth();
    Target(color, depth);
    // The screen's framebuffer changes while a render texture is the target. The device must use
    // the new name at the next switch and not the one it had when it left the screen.
    m_Device->SetDefaultFramebuffer(rebuilt);
    Target(Screen(), nullptr);
    EXPECT_EQ(GLint(rebuilt), BoundFramebuffer());
    // Deleting the bound framebuffer would make GL fall back to framebuffer 0, so the test surface
    // is bound again first.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Surface.Framebuffer());
    glDeleteFramebuffers(1, &rebuilt);
}

TEST_F(RenderSurfaceGLES20Test, DestroyingTheCurrentTargetSwitchesToTheScreenWithTheWarning)
{
    RenderSurfaceHandle color = Color(), depth = Depth();
    Target(color, depth);
    ConsoleOutput console;
    // Passes the entry in m_Made and not the local copy, so that TearDown finds null there. Color
    // ran before Depth, so entry 0 is the colour surface.
    m_Device->DestroyRenderSurface(m_Made[0]);
    EXPECT_EQ(nullptr, m_Made[0]);
    EXPECT_EQ(1, console.Count("RenderTexture warning: Destroying active render texture. Switching to main context."));
    EXPECT_EQ(GLint(m_Surface.Framebuffer()), BoundFramebuffer());
    EXPECT_EQ(nullptr, m_Device->GetActiveRenderColorSurface(0));
    // The depth surface is no longer current: destroying it is quiet.
    m_Device->DestroyRenderSurface(m_Made[1]);
    // The count is still the 1 from the colour surface, so this second destruction added no
    // warning.
    EXPECT_EQ(1, console.Count("Destroying active render texture"));
}

TEST_F(RenderSurfaceGLES20Test, ADepthFormatColourSurfaceHasNoStorage)
{
    CountedGL<&glTexImage2D>::count = 0;
    CountedGL<&glRenderbufferStorage>::count = 0;
    // A depth-only target still needs a colour handle to pass along. This one is a valid surface
    // with neither a texture image nor a renderbuffer behind it.
    RenderSurfaceHandle color = Color(kRTFormatDepth);
    ASSERT_NE(nullptr, color);
    EXPECT_EQ(0, CountedGL<&glTexImage2D>::count);
    EXPECT_EQ(0, CountedGL<&glRenderbufferStorage>::count);
    EXPECT_EQ(0u, static_cast<RenderSurfaceGLES20*>(color)->renderbuffer);
}

TEST_F(RenderSurfaceGLES20Test, ATargetWithoutColourGetsNoColourWritesAndASwitchReappliesTheBlendState)
{
    const DeviceBlendState* blend = m_Device->CreateBlendState(BlendWithMask(kBlendOne, kBlendZero, 15));
    RenderSurfaceHandle depthOnly = Color(kRTFormatDepth), colour = Color(), depth = Depth();
    Target(depthOnly, depth);
    m_Device->SetBlendState(blend, 0.0f);
    // The blend state asks for all channels (15), but the current colour surface has no storage,
    // so the mask that reaches GL is 0.
    EXPECT_EQ(0, WriteMask());
    // The same object after a switch to a target with colour is applied again.
    Target(colour, depth);
    m_Device->SetBlendState(blend, 0.0f);
    EXPECT_EQ(15, WriteMask());
    m_Device->SetViewport(0, 0, kSize, kSize);
    // GL applies the write mask to clears as well, so a mask left at 0 by the depth-only target
    // could keep the green out.
    m_Device->Clear(kGfxClearAll, kGreen, 1.0f, 0);
    EXPECT_EQ(PackRGBA(0, 255, 0, 255), m_Surface.Pixel(1, 1)) << "the colour target was cleared";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderSurfaceGLES20Test, DefaultFormatsAreTheTargetsWhenRenderTexturesMayHaveThem)
{
    // Made before the loop changes the capability flags, because creation itself depends on the
    // format being supported.
    RenderSurfaceHandle rgb565 = Color(kRTFormatRGB565), depth = Depth();
    ASSERT_NE(nullptr, rgb565);
    struct Case
    {
        bool onTexture;   // an RGB565 target is active, else the screen (8 bits a channel)
        bool has565;      // render textures may be RGB565
        bool hasHalf;     // ... and ARGBHalf
        int expected;     // GetDefaultRTFormat
        int expectedHDR;  // GetDefaultHDRRTFormat
    };
    // The plain default is the active target's format if render textures may have it, else ARGB32,
    // as in the third row. The HDR default is ARGBHalf where supported and otherwise the same as
    // the plain one, so the first row gives RGB565 for both.
    const Case cases[] = {
        {true, true, false, kRTFormatRGB565, kRTFormatRGB565},
        {true, true, true, kRTFormatRGB565, kRTFormatARGBHalf},
        {true, false, false, kRTFormatARGB32, kRTFormatARGB32},
        {false, true, true, kRTFormatARGB32, kRTFormatARGBHalf},
    };
    GraphicsCaps& caps = GetGraphicsCaps();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.onTexture << c.has565 << c.hasHalf);
        Target(c.onTexture ? rgb565 : Screen(), c.onTexture ? depth : nullptr);
        caps.supportsRenderTextureFormat[kRTFormatRGB565] = c.has565;
        caps.supportsRenderTextureFormat[kRTFormatARGBHalf] = c.hasHalf;
        EXPECT_EQ(c.expected, m_Device->GetDefaultRTFormat());
        EXPECT_EQ(c.expectedHDR, m_Device->GetDefaultHDRRTFormat());
    }
}

TEST_F(RenderSurfaceGLES20Test, AnUnsupportedFormatOrNoRenderToTextureGivesNoSurface)
{
    EXPECT_EQ(nullptr, Color(kRTFormatARGB2101010));
    // The flag rules out both kinds of surface. The null results are recorded in m_Made as well,
    // so TearDown passes them to DestroyRenderSurface.
    GetGraphicsCaps().hasRenderToTexture = false;
    EXPECT_EQ(nullptr, Color());
    EXPECT_EQ(nullptr, Depth());
}

TEST_F(RenderSurfaceGLES20Test, AnIncompleteFramebufferIsLogged)
{
    // A renderbuffer-backed colour surface of a format that has no renderbuffer storage.
    GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGB4444] = true;
    RenderSurfaceHandle color = Color(kRTFormatARGB4444, false), depth = Depth();
    ConsoleOutput console;
    Target(color, depth);
    EXPECT_TRUE(console.Contains("render target framebuffer is incomplete"));
    Target(Screen(), nullptr);
    // Clears the errors that the failed storage and the incomplete target may have left, so that
    // they are not blamed on later calls.
    DrainGLErrors(m_GL);
}

TEST_F(RenderSurfaceGLES20Test, EveryDepthTextureFormTheDriverTakesMakesACompleteTarget)
{
    struct Case
    {
        bool packedStencil, depth24;
        int depthFormat;
        bool hasStencil;
    };
    // Stencil needs both packed support and the 24-bit format. The last row has the support but
    // asks for 16 bits and gets none.
    const Case cases[] = {
        {true, true, kDepthFormat24, true},   // depth and stencil packed
        {false, true, kDepthFormat24, false}, // 24-bit depth alone
        {false, false, kDepthFormat24, false}, // falls back to 16-bit
        {true, true, kDepthFormat16, false},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps& caps = GetGraphicsCaps();
        // Both flags move together, so the packed form is either wholly available or wholly absent
        // in a row.
        caps.hasRenderTargetStencil = caps.hasStencilInDepthTexture = c.packedStencil;
        caps.hasOES24BitDepth = c.depth24;
        m_Made.push_back(m_Device->CreateRenderDepthSurface(m_Device->CreateTextureID(), kSize, kSize, 1, kTexDim2D,
                                                            c.depthFormat, 0));
        RenderSurfaceHandle depth = m_Made.back();
        ASSERT_NE(nullptr, depth);
        EXPECT_EQ(c.hasStencil, depth->hasStencil);
        // Checked before the surface is used as a target, so an error here belongs to creating the
        // texture.
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError()) << c.packedStencil << c.depth24 << c.depthFormat;
        ConsoleOutput console;
        Target(Color(), depth);
        EXPECT_FALSE(console.Contains("incomplete")) << c.packedStencil << c.depth24 << c.depthFormat;
        // Leaves the pair before the next pass changes the flags and makes new surfaces.
        Target(Screen(), nullptr);
    }
}

TEST_F(RenderSurfaceGLES20Test, DiscardedContentsAreDroppedAtTheNextSwitch)
{
    // The real entry must exist before it is replaced, so the recorder does not stand in for an
    // extension the driver lacks.
    ASSERT_NE(nullptr, m_GL.DiscardFramebufferEXT);
    m_GL.DiscardFramebufferEXT = &RecordDiscard;
    RenderSurfaceHandle color = Color(), depth = Depth();
    struct Case
    {
        bool color, depth;
        std::vector<GLenum> attachments;
    };
    // A marked depth surface with stencil gives two attachments. The order within a call is fixed
    // as colour, depth, stencil, and the comparison below relies on it.
    const Case cases[] = {
        {true, true, {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT}},
        {true, false, {GL_COLOR_ATTACHMENT0}},
        {false, true, {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT}},
    };
    for (const Case& c : cases)
    {
        Target(color, depth);
        gDiscards.clear();
        if (c.color)
            m_Device->DiscardContents(color);
        if (c.depth)
            m_Device->DiscardContents(depth);
        // Marking a surface makes no GL call yet. The discard goes out when the target is left, as
        // a single call with every marked attachment.
        Target(Screen(), nullptr);
        ASSERT_EQ(1u, gDiscards.size());
        EXPECT_EQ(c.attachments, gDiscards[0]);
    }
    // A surface that is not current is not marked.
    gDiscards.clear();
    // The screen is current at this point, so the mark must be ignored. If it were kept, leaving
    // the target later would throw away contents that are still wanted.
    m_Device->DiscardContents(color);
    Target(color, depth);
    Target(Screen(), nullptr);
    EXPECT_TRUE(gDiscards.empty());
}

TEST_F(RenderSurfaceGLES20Test, AMultisampledSurfaceResolvesIntoATexture)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The flags and the two replaced entries are set before any surface is made, because creation
    // allocates the multisampled storage through them.
    caps.hasAppleMSAA = caps.hasMultiSample = true;
    caps.maxSamples = 4;
    m_GL.RenderbufferStorageMultisampleAPPLE = &StorageMultisample;
    m_GL.ResolveMultisampleFramebufferAPPLE = &ResolveByBlit;
    // Colour and depth need the same number of samples, or the framebuffer is incomplete.
    RenderSurfaceHandle multisampled = Color(kRTFormatARGB32, false, 4), depth = Depth(4);
    RenderSurfaceHandle resolved = Color();
    EXPECT_EQ(4, multisampled->samples);
    Target(multisampled, depth);
    m_Device->SetViewport(0, 0, kSize, kSize);
    m_Device->Clear(kGfxClearAll, kBlue, 1.0f, 0);
    m_Device->ResolveColorSurface(multisampled, resolved);
    Target(Screen(), nullptr);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    const GLuint texture = GLuint(GetNativeTextureNameMap().Get(int32_t(resolved->textureID)));
    // The resolved surface was never a render target itself, so its contents are checked by
    // sampling its texture.
    EXPECT_EQ(PackRGBA(0, 0, 255, 255), SampleTexture(texture, 0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize));

    ConsoleOutput console;
    // A depth surface as the destination gives the message about non-color surfaces. A
    // texture-backed surface used as the source gives the one about NULL buffers.
    m_Device->ResolveColorSurface(multisampled, depth);
    m_Device->ResolveColorSurface(resolved, resolved);
    EXPECT_TRUE(console.Contains("RenderTexture: Resolving non-color surfaces."));
    EXPECT_TRUE(console.Contains("RenderTexture: Resolving NULL buffers."));
}

TEST(RenderSurfaceGLES20Formats, BackBufferChannelDepthsGiveItsFormat)
{
    struct Case
    {
        int r, g, b, a, format;
    };
    // The alpha bits do not always matter: 8, 8, 8 gives ARGB32 both with and without alpha.
    const Case cases[] = {{8, 8, 8, 8, kRTFormatARGB32}, {4, 4, 4, 4, kRTFormatARGB4444}, {5, 5, 5, 1, kRTFormatARGB1555},
                          {5, 6, 5, 0, kRTFormatRGB565}, {8, 8, 8, 0, kRTFormatARGB32}};
    for (const Case& c : cases)
        EXPECT_EQ(c.format, RenderTextureFormatFromChannelBits(c.r, c.g, c.b, c.a)) << c.r << c.g << c.b << c.a;
}

TEST_F(RenderSurfaceGLES20Test, TheShellsBuffersAreWrappedWithoutTouchingGL)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // A generated name becomes a texture only at its first bind, and glIsTexture answers false
    // until then.
    glBindTexture(GL_TEXTURE_2D, texture);
    // A null first argument makes a new surface. The last argument picks the format: false gives
    // RGB565 here, and true gives the 24-bit depth format for the depth surface below.
    void* color = m_Device->CreateColorSurface(nullptr, texture, 0, 32, 16, false);
    auto* surface = static_cast<RenderSurfaceGLES20*>(color);
    EXPECT_EQ(kRTFormatRGB565, surface->format);
    EXPECT_EQ(int32_t(texture), GetNativeTextureNameMap().Get(int32_t(surface->textureID)));
    // Updated in place: the same identifier maps to the new name.
    const TextureID id = surface->textureID;
    // The name texture + 100 was not generated by this test. It will do, because wrapping only
    // records the name and makes no GL call with it.
    EXPECT_EQ(color, m_Device->CreateColorSurface(color, texture + 100, 0, 64, 32, true));
    // The identifier has to survive the update, since anything that already refers to the
    // surface's texture does so through it.
    EXPECT_EQ(id, surface->textureID);
    EXPECT_EQ(int32_t(texture + 100), GetNativeTextureNameMap().Get(int32_t(id)));
    void* depth = m_Device->CreateDepthSurface(nullptr, 0, 7, 64, 32, true);
    EXPECT_EQ(kDepthFormat24, static_cast<RenderSurfaceGLES20*>(depth)->format);
    m_Device->DestroyColorSurface(color);
    m_Device->DestroyDepthSurface(depth);
    EXPECT_EQ(GL_TRUE, glIsTexture(texture));
    glDeleteTextures(1, &texture);
}

namespace
{
// A multisampled screen as the shell would resolve it: the resolve fills the colour texture it is
// given with the screen's colour.
class MultisampledScreen final : public GfxPresentTarget
{
public:
    bool BindScreenSurface(int&, int&) override { return false; }
    void PresentScreenSurface() override {}
    void DrawTextureOverScreen(uint32_t, int, int, int, int) override {}
    // Answers from a plain flag, so a test can switch multisampling on and off between calls on
    // the same device.
    bool IsScreenResolveNeeded(uint32_t) override { return multisampled; }
    bool ResolveScreenInto(uint32_t framebuffer, uint32_t colorTexture, uint32_t, uint32_t, uint32_t) override
    {
        resolvedTextures.push_back(colorTexture);
        // Leaves the given framebuffer bound on return, so the device has to bind the screen's
        // again. The grab tests check this.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
        // Blue marks pixels that came through the resolve; the fixture clears the screen itself to
        // red.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    bool multisampled = true;
    std::vector<uint32_t> resolvedTextures;
};

// Fixture for reading the screen back. It adds a present target that claims to be multisampled and
// a screen manager with the surface's size, so a grab can tell a whole screen from a part. A red
// result was copied from the framebuffer and a blue one was resolved.
class ScreenGrabGLES20Test : public RenderSurfaceGLES20Test
{
protected:
    void SetUp() override
    {
        RenderSurfaceGLES20Test::SetUp();
        if (HasFatalFailure())
            return;
        // The present target is given to the constructor, so the base fixture's device is
        // replaced. The new device knows nothing of the earlier setup, so the default framebuffer
        // and the global device pointer have to be set again.
        m_Device = std::make_unique<GfxDeviceGLES20>(m_GL, &m_Screen);
        m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
        SetGfxDevice(m_Device.get());
        auto* manager = new ScreenManager; // the installation owns it
        manager->SetScreenSize(GLES20TestSurface::kSize, GLES20TestSurface::kSize);
        InstallScreenManager(manager);
        m_GL.CopyTexSubImage2D = &CountedGL<&glCopyTexSubImage2D>::Call;
        CountedGL<&glCopyTexSubImage2D>::count = 0;
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        RenderSurfaceGLES20Test::TearDown();
    }
    uint32_t Grabbed(RenderSurfaceHandle color)
    {
        // The surface holds the engine's identifier, and the map gives the GL name that sampling
        // needs.
        const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(color->textureID)));
        return SampleTexture(name, 0, 0, kSize, kSize);
    }

    MultisampledScreen m_Screen;
};
} // namespace

TEST_F(ScreenGrabGLES20Test, APartialMaskWithBlendingIsFullWhileTheScreenIsMultisampledOnDriversThatNeedIt)
{
    struct Case
    {
        bool needsFullMask;
        bool multisampled;
        BlendMode src, dst;
        int expected;
    };
    // The requested mask 14 is red, green and blue (8 + 4 + 2) without alpha. It becomes 15 only
    // if the driver needs it, the screen is multisampled and blending is on. Each of the other
    // rows drops one of these conditions.
    const Case cases[] = {
        {true, true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, 15},
        {true, false, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, 14},
        {false, true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, 14},
        {true, true, kBlendOne, kBlendZero, 14}, // blending off
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.needsFullMask << c.multisampled << c.src);
        GetGraphicsCaps().forceFullColorMaskWhenBlending = c.needsFullMask;
        m_Screen.multisampled = c.multisampled;
        // The first three rows describe the same blend state, so without this the device could
        // take it as already applied and keep the mask of the previous row.
        m_Device->InvalidateState();
        m_Device->SetBlendState(m_Device->CreateBlendState(BlendWithMask(c.src, c.dst, 14)), 0.0f);
        EXPECT_EQ(c.expected, WriteMask());
    }
    // The last row leaves alpha writes off in GL. The mask is opened again so that later clears
    // and draws are not cut short by it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

TEST_F(ScreenGrabGLES20Test, AWholeMultisampledScreenIsResolvedStraightIntoTheTarget)
{
    RenderSurfaceHandle color = Color(), depth = Depth();
    const uint32_t name = GLuint(GetNativeTextureNameMap().Get(int32_t(color->textureID)));
    m_Device->GrabIntoRenderTexture(color, depth, 0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
    // The only resolve went into the target's own texture, so no temporary was involved.
    EXPECT_EQ(std::vector<uint32_t>{name}, m_Screen.resolvedTextures);
    EXPECT_EQ(0, CountedGL<&glCopyTexSubImage2D>::count);
    EXPECT_EQ(GLint(m_Surface.Framebuffer()), BoundFramebuffer());
    EXPECT_EQ(PackRGBA(0, 0, 255, 255), Grabbed(color));
}

TEST_F(ScreenGrabGLES20Test, APartOfAMultisampledScreenGoesThroughTemporaries)
{
    RenderSurfaceHandle color = Color(), depth = Depth();
    // Counted after the surfaces are made, so any identifier still mapped after the grab would
    // belong to a temporary.
    const uint32_t live = GetNativeTextureNameMap().GetSize();
    // A 4x4 part at (2, 2) cannot be resolved directly, since the resolve takes no rectangle and
    // fills a whole texture. It goes into a temporary first, and one copy then moves the part to
    // the target.
    m_Device->GrabIntoRenderTexture(color, depth, 2, 2, 4, 4);
    ASSERT_EQ(1u, m_Screen.resolvedTextures.size());
    EXPECT_EQ(1, CountedGL<&glCopyTexSubImage2D>::count);
    EXPECT_EQ(GL_FALSE, glIsTexture(m_Screen.resolvedTextures[0])); // the temporary is gone
    EXPECT_EQ(live, GetNativeTextureNameMap().GetSize());
    EXPECT_EQ(GLint(m_Surface.Framebuffer()), BoundFramebuffer());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    EXPECT_EQ(PackRGBA(0, 0, 255, 255), Grabbed(color));
}

TEST_F(ScreenGrabGLES20Test, AScreenWithoutMultisamplingIsCopiedFrom)
{
    m_Screen.multisampled = false;
    RenderSurfaceHandle color = Color(), depth = Depth();
    m_Device->GrabIntoRenderTexture(color, depth, 0, 0, kSize, kSize);
    EXPECT_TRUE(m_Screen.resolvedTextures.empty());
    EXPECT_EQ(1, CountedGL<&glCopyTexSubImage2D>::count);
    // Red is the screen's clear colour, so the pixels came straight from the framebuffer.
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), Grabbed(color));
}

TEST_F(RenderSurfaceGLES20Test, ADrawReadsTheDepthTextureItIsDrawnWithOnlyWhenItWritesNoDepth)
{
    const TextureID depthTexture = m_Device->CreateTextureID();
    m_Made.push_back(m_Device->CreateRenderDepthSurface(depthTexture, kSize, kSize, 1, kTexDim2D, kDepthFormat24, 0));
    ASSERT_NE(nullptr, m_Made.back());
    // The depth texture is now attached to the current target. Sampling it while the draw also
    // writes it would be a feedback loop, whose results GL leaves undefined.
    Target(Color(), m_Made.back());
    const GLint depthName = GLint(GetNativeTextureNameMap().Get(int32_t(depthTexture)));
    // Name 0 means "no texture" in the first row, so a depth name of 0 would make the rows
    // impossible to tell apart.
    ASSERT_NE(0, depthName);
    const struct
    {
        bool write;
        int func;
        // In the third row the write flag is set but the depth test is disabled. GL writes no
        // depth without the test, so the texture may stay bound.
        GLint bound;
    } cases[] = {{true, kFuncLEqual, 0}, {false, kFuncLEqual, depthName}, {true, kFuncDisabled, depthName}};
    for (const auto& c : cases)
    {
        m_Device->SetDepthState(m_Device->CreateDepthState(GfxDepthState{c.write ? 1u : 0u, uint32_t(c.func)}));
        m_Device->SetTexture(kShaderFragment, 0, 0, depthTexture, kTexDim2D, 0.0f);
        // The binding is checked after this step because the depth state and the texture have to
        // be considered together, whichever was set first.
        m_Device->BeforeDrawCall(false);
        GLint bound = -1;
        // The binding query answers for the active unit only, so unit 0 is selected first. The
        // start value -1 cannot be mistaken for a texture name.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(c.bound, bound) << c.write << c.func;
    }
    Target(Screen(), nullptr);
    DrainGLErrors(m_GL);
}
