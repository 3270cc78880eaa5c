// The OpenGL ES 2.0 device's state objects and state cache on a real headless context: repeated
// state costs no GL call (through the counting table), and the pixels each state gives.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20Caps.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include "Common/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr float kRed[4] = {1, 0, 0, 1};
constexpr float kGreen[4] = {0, 1, 0, 1};
constexpr float kBlue[4] = {0, 0, 1, 1};
constexpr float kHalfRed[4] = {1, 0, 0, 0.5f};
constexpr float kBlack[4] = {0, 0, 0, 1};
const uint32_t kRedPixel = PackRGBA(255, 0, 0, 255);
const uint32_t kGreenPixel = PackRGBA(0, 255, 0, 255);
const uint32_t kBlackPixel = PackRGBA(0, 0, 0, 255);

GfxBlendState Blend(BlendMode src, BlendMode dst, CompareFunction alphaTest = kFuncDisabled)
{
    GfxBlendState state = {};
    state.srcBlend = state.srcBlendAlpha = src;
    state.dstBlend = state.dstBlendAlpha = dst;
    state.renderTargetWriteMask = 15;
    state.alphaTest = alphaTest;
    return state;
}

GfxDepthState Depth(CompareFunction func, bool write)
{
    GfxDepthState state = {};
    state.depthFunc = func;
    state.depthWrite = write;
    return state;
}

GfxStencilState Stencil(bool enable, CompareFunction func, StencilOp pass)
{
    GfxStencilState state = {};
    state.stencilEnable = enable;
    state.readMask = state.writeMask = 0xFF;
    state.stencilFuncFront = state.stencilFuncBack = func;
    state.stencilPassOpFront = state.stencilPassOpBack = pass;
    return state;
}

GfxRasterState Raster(CullMode cull, float bias = 0.0f)
{
    GfxRasterState state = {};
    state.cullMode = cull;
    state.depthBias = bias;
    return state;
}

class GfxDeviceGLES20State : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Device->SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
        m_Device->Clear(kGfxClearAll, kBlack, 1.0f, 0);
    }

    // GL calls the action makes through the device's table.
    template<class F>
    int CallsOf(F&& action)
    {
        const int before = g_GLCalls;
        action();
        return g_GLCalls - before;
    }
};
} // namespace

TEST_F(GfxDeviceGLES20State, DescriptionsAreSharedAndRepeatedStatesCostNoGLCall)
{
    GfxDevice& device = *m_Device;
    DeviceBlendState* alpha = device.CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha));
    EXPECT_EQ(alpha, device.CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha)));
    EXPECT_NE(alpha, device.CreateBlendState(Blend(kBlendOne, kBlendOne)));
    DeviceDepthState* depth = device.CreateDepthState(Depth(kFuncLEqual, true));
    DeviceStencilState* stencil = device.CreateStencilState(Stencil(true, kFuncAlways, kStencilOpReplace));
    DeviceRasterState* raster = device.CreateRasterState(Raster(kCullBack, 1.0f));

    auto setAll = [&](float ref, int stencilRef) {
        device.SetBlendState(alpha, ref);
        device.SetDepthState(depth);
        device.SetStencilState(stencil, stencilRef);
        device.SetRasterState(raster);
        device.SetViewport(0, 0, 8, 8); // one call every time
    };
    EXPECT_GT(CallsOf([&] { setAll(0.5f, 1); }), 10);
    EXPECT_EQ(1, CallsOf([&] { setAll(0.5f, 1); }));
    // Another reference re-runs the blend path, which finds everything cached.
    EXPECT_EQ(1, CallsOf([&] { setAll(0.25f, 1); }));
    // Another stencil reference applies the stencil state again.
    EXPECT_GT(CallsOf([&] { setAll(0.25f, 2); }), 1);

    // Blending off: disabled, no factors sent.
    const int funcs = CountedGL<&glBlendFuncSeparate>::count;
    device.SetBlendState(device.CreateBlendState(Blend(kBlendOne, kBlendZero)), 0.0f);
    EXPECT_EQ(funcs, CountedGL<&glBlendFuncSeparate>::count);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // Never and Disabled both turn the test off; a null state is accepted and forgets the current one.
    device.SetDepthState(device.CreateDepthState(Depth(kFuncNever, true)));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    device.SetDepthState(nullptr);
    device.SetDepthState(depth);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // After InvalidateState every setter calls GL again; DisableScissor too.
    device.InvalidateState();
    EXPECT_EQ(1, CallsOf([&] { device.DisableScissor(); }));
    EXPECT_EQ(0, CallsOf([&] { device.DisableScissor(); }));
    EXPECT_GT(CallsOf([&] { setAll(0.25f, 2); }), 10);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GfxDeviceGLES20State, DepthTestAndClearForgetTheCurrentDepthObject)
{
    GfxDevice& device = *m_Device;
    DeviceDepthState* less = device.CreateDepthState(Depth(kFuncLess, true));
    // Nothing passes Less against a depth of 0.
    device.Clear(kGfxClearDepth, kBlack, 0.0f, 0);
    device.SetDepthState(less);

    // The shell's own drawing turns the test off; the same object turns it on again.
    device.DisableDepthTestForShell();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    device.SetDepthState(less);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    m_Surface.DrawQuad(-1, -1, 1, 1, 0.0f, kRed);
    EXPECT_EQ(kBlackPixel, m_Surface.Pixel(8, 8));

    // A depth clear sets the write mask; the depth object is applied again afterwards.
    device.SetDepthState(device.CreateDepthState(Depth(kFuncLess, false)));
    device.Clear(kGfxClearDepth, kBlack, 1.0f, 0);
    const int masks = CountedGL<&glDepthMask>::count;
    device.SetDepthState(device.CreateDepthState(Depth(kFuncLess, false)));
    EXPECT_EQ(masks + 1, CountedGL<&glDepthMask>::count);
    m_Surface.DrawQuad(-1, -1, 1, 1, 0.5f, kGreen);
    m_Surface.DrawQuad(-1, -1, 1, 1, 0.8f, kRed); // the green wrote no depth: passes too
    EXPECT_EQ(kRedPixel, m_Surface.Pixel(8, 8));
}

TEST_F(GfxDeviceGLES20State, PixelsOfBlendStencilCullAndScissor)
{
    GfxDevice& device = *m_Device;
    device.SetDepthState(device.CreateDepthState(Depth(kFuncAlways, false)));

    // Blend: half red over blue.
    device.SetBlendState(device.CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha)), 0.0f);
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, kBlue);
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, kHalfRed);
    const uint32_t blended = m_Surface.Pixel(4, 4);
    EXPECT_NEAR(int(blended >> 24), 128, 2);
    EXPECT_EQ(0u, (blended >> 16) & 0xFF);
    EXPECT_NEAR(int((blended >> 8) & 0xFF), 127, 2);
    device.SetBlendState(device.CreateBlendState(Blend(kBlendOne, kBlendZero)), 0.0f);

    // Colour mask: only green written.
    GfxBlendState greenOnly = Blend(kBlendOne, kBlendZero);
    greenOnly.renderTargetWriteMask = 4;
    device.Clear(kGfxClearColor, kBlack, 1.0f, 0);
    device.SetBlendState(device.CreateBlendState(greenOnly), 0.0f);
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, kRed); // red is masked off
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, kGreen);
    EXPECT_EQ(kGreenPixel, m_Surface.Pixel(4, 4));
    device.SetBlendState(device.CreateBlendState(Blend(kBlendOne, kBlendZero)), 0.0f);

    // Stencil: the left half marks 1, then only the marked half takes red.
    device.Clear(kGfxClearColor | kGfxClearStencil, kBlack, 1.0f, 0);
    device.SetStencilState(device.CreateStencilState(Stencil(true, kFuncAlways, kStencilOpReplace)), 1);
    m_Surface.DrawQuad(-1, -1, 0, 1, 0, kBlack);
    device.SetStencilState(device.CreateStencilState(Stencil(true, kFuncEqual, kStencilOpKeep)), 1);
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, kRed);
    EXPECT_EQ(kRedPixel, m_Surface.Pixel(2, 8));
    EXPECT_EQ(kBlackPixel, m_Surface.Pixel(13, 8));
    device.SetStencilState(device.CreateStencilState(Stencil(false, kFuncAlways, kStencilOpKeep)), 0);

    // Cull: the quad is counter-clockwise, which is the back face while the two flips agree.
    struct CullCase
    {
        bool normalizationFlip;
        bool userFlip;
        bool drawn;
    };
    const CullCase cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, false}};
    device.SetRasterState(device.CreateRasterState(Raster(kCullBack)));
    for (const CullCase& c : cases)
    {
        device.Clear(kGfxClearColor, kBlack, 1.0f, 0);
        device.SetNormalizationBackface(kNormalizationDisabled, c.normalizationFlip);
        device.SetUserBackfaceMode(c.userFlip);
        m_Surface.DrawQuad(-1, -1, 1, 1, 0, kRed);
        EXPECT_EQ(c.drawn ? kRedPixel : kBlackPixel, m_Surface.Pixel(8, 8))
            << "flips " << c.normalizationFlip << " " << c.userFlip;
    }
    device.SetRasterState(device.CreateRasterState(Raster(kCullOff)));

    // Scissor: the clear and the draw stay inside; disabling it lets both reach everywhere.
    device.Clear(kGfxClearColor, kBlack, 1.0f, 0);
    device.SetScissorRect(0, 0, 4, 4);
    EXPECT_TRUE(device.IsScissorEnabled());
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, kGreen);
    EXPECT_EQ(kGreenPixel, m_Surface.Pixel(1, 1));
    EXPECT_EQ(kBlackPixel, m_Surface.Pixel(8, 8));
    device.DisableScissor();
    EXPECT_FALSE(device.IsScissorEnabled());
    device.Clear(kGfxClearColor, kGreen, 1.0f, 0);
    EXPECT_EQ(kGreenPixel, m_Surface.Pixel(12, 12));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
