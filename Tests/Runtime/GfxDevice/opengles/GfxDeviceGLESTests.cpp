/*
 * Exercises the fixed-function device through its public calls: the tests set state or resources,
 * draw, and then read a pixel back, query GL or compare call counts. Textured tests take one path:
 * a property sheet and a pass stage are resolved into a record, the record becomes a combiner set,
 * and the set is applied before the draw and deleted after it. Counts run on through the whole
 * process, so they are compared as differences. A test that changes GL behind the device's back
 * has to tell it so.
 */
#include "Runtime/GfxDevice/opengles/GLESTestSupport.h"

#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles/ClientArraysGLES.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/Shaders/PassTextureStage.h"

#include <GLES/glext.h>

#include <cstring>
#include <vector>

namespace
{
const float kRed[4] = {1, 0, 0, 1};
const float kGreen[4] = {0, 1, 0, 1};
const float kBlue[4] = {0, 0, 1, 1};
const float kBlack[4] = {0, 0, 0, 1};
// Column and row 8 of 16, inside every quad drawn over the full surface. It lies outside the 8 x 8
// render texture, which is read at (4, 4) instead.
constexpr int kMid = GLESTestSurface::kSize / 2;

// The state is zeroed first, so fields not named here are 0. The alpha factors are fixed at one
// and zero whatever the colour factors are, and mask 15 sets the four channel bits.
GfxBlendState Blend(int src, int dst, int alphaTest = kFuncDisabled)
{
    GfxBlendState state = {};
    state.srcBlend = uint32_t(src);
    state.dstBlend = uint32_t(dst);
    state.srcBlendAlpha = kBlendOne;
    state.dstBlendAlpha = kBlendZero;
    state.renderTargetWriteMask = 15;
    state.alphaTest = uint32_t(alphaTest);
    return state;
}

// A 1 x 1 RGBA32 texture of the colour, uploaded through the device.
TextureID MakeTexture(GfxDeviceGLES& device, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const TextureID id = device.CreateTextureID();
    const uint8_t texel[4] = {r, g, b, a};
    // The data size is 4 because one texel has four bytes; the 1 after the format is the number of
    // levels.
    device.UploadTexture2D(id, kTexDim2D, texel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    // Nearest filtering returns the texel as stored, so tests can compare without allowing for
    // filtering.
    device.SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    return id;
}
} // namespace

// The expected values are those of the Mesa driver the tests run on, so another driver could
// differ without the device being at fault.
TEST_F(GLESDeviceTest, DetectsTheFixedFunctionContext)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the version text may vary.
    EXPECT_EQ(caps.driverVersionString.rfind("OpenGL ES-CM 1.1", 0), 0u) << caps.driverVersionString;
    EXPECT_EQ(caps.driverLibraryString, "n/a");
    EXPECT_EQ(caps.shaderCaps, 6);
    EXPECT_EQ(caps.maxLights, 8);
    EXPECT_EQ(caps.maxTexCoords, 8);
    EXPECT_TRUE(caps.hasRenderToTexture);
    EXPECT_TRUE(caps.hasMipLevelBias);
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatBGRA32]);
    EXPECT_TRUE(caps.supportsTextureFormat[kTexFormatDXT1]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatDXT5]);
    EXPECT_FALSE(caps.supportsTextureFormat[kTexFormatPVRTC_RGB4]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[kRTFormatARGB32]);
    // Mesa names GL_OES_vertex_array_object in 1.1 contexts, but its entry points only raise errors.
    EXPECT_FALSE(caps.hasVertexArrayObjects);
    EXPECT_EQ(m_Device->GetRenderer(), kGfxRendererOpenGLES);

    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); // the detection leaves no error behind
    // Has to exist before the second device, whose constructor writes the message.
    ConsoleOutput console;
    GfxDeviceGLES second(m_GL, nullptr);
    EXPECT_TRUE(console.Contains("Creating OpenGLES1.x graphics device\n"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Puts the fixture's device back as the current one before the second, a local, is destroyed
    // at the end of the test.
    SetGfxDevice(m_Device.get());
}

// 252 is 84 x 3, so the split falls between two triangles. 300 vertices become draws of 252 and
// 48, which are 84 + 16 = 100 triangles.
TEST_F(GLESDeviceTest, ImmediateTrianglesSplitAt252Vertices)
{
    const int drawsBefore = CountOfGLES("DrawArrays");
    m_Device->ResetFrameStats();
    m_Device->ImmediateBegin(kImmediateTriangles);
    // The positions hardly matter, since the test looks at counts and not at pixels.
    for (int i = 0; i < 300; ++i)
        m_Device->ImmediateVertex(float(i % 3) * 0.1f, float(i % 2) * 0.1f, 0.0f);
    m_Device->ImmediateEnd();
    EXPECT_EQ(CountOfGLES("DrawArrays") - drawsBefore, 2);
    EXPECT_EQ(m_Device->GetFrameStats().drawCalls, 2);
    EXPECT_EQ(m_Device->GetFrameStats().vertices, 300);
    EXPECT_EQ(m_Device->GetFrameStats().triangles, 100);
}

// The simplest full path: two flat quads side by side, sampled at columns 2 and 13 so that the
// shared edge at column 8 plays no part.
TEST_F(GLESDeviceTest, QuadsColoursAndStateDrawPixels)
{
    m_Device->Clear(kGfxClearAll, kBlack, 1.0f, 0);
    DrawQuad(-1, -1, 0, 1, 0, kRed);
    DrawQuad(0, -1, 1, 1, 0, kGreen);
    uint8_t left[4], right[4];
    m_Surface.Pixel(2, kMid, left);
    m_Surface.Pixel(GLESTestSurface::kSize - 3, kMid, right);
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    EXPECT_TRUE(Near(left, red, 0)); // flat colour: exact
    EXPECT_TRUE(Near(right, green, 0));
}

// OpenGL ES 1.1 takes the source colour only as a destination factor and the destination colour
// only as a source factor. Each pair breaks that, and must produce a message and leave blending
// off instead of raising a GL error later.
TEST_F(GLESDeviceTest, RefusedBlendFactorsLogAndLeaveBlendingOff)
{
    struct Case
    {
        int src, dst;
        const char* message;
    };
    const Case cases[] = {
        {kBlendSrcColor, kBlendDstColor, "Check destination factor"},
        {kBlendOneMinusSrcColor, kBlendOne, "Check source factor"},
        {kBlendOne, kBlendOneMinusDstColor, "Check destination factor"},
    };
    for (const Case& c : cases)
    {
        m_Device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
        {
            // Lives through both creation and setting, so the message is found whichever of the
            // two writes it.
            ConsoleOutput console;
            m_Device->SetBlendState(m_Device->CreateBlendState(Blend(c.src, c.dst)), 0.0f);
            EXPECT_TRUE(console.Contains(c.message)) << c.src << " " << c.dst;
        }
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        // With blending off the red replaces the blue exactly; a mix would leave some blue behind.
        DrawQuad(-1, -1, 1, 1, 0, kRed);
        uint8_t pixel[4];
        m_Surface.Pixel(kMid, kMid, pixel);
        const uint8_t red[4] = {255, 0, 0, 255};
        EXPECT_TRUE(Near(pixel, red, 0));
    }
}

// Half-transparent red over blue gives 0.5 x 255 = 127.5 in both channels, which may round either
// way. The second half checks that setting the same state objects again sends no GL call.
TEST_F(GLESDeviceTest, BlendingMixesAndARepeatedStateSendsNothing)
{
    m_Device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
    const DeviceBlendState* state = m_Device->CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha));
    m_Device->SetBlendState(state, 0.0f);
    const float halfRed[4] = {1, 0, 0, 0.5f};
    DrawQuad(-1, -1, 1, 1, 0, halfRed);
    uint8_t pixel[4];
    m_Surface.Pixel(kMid, kMid, pixel);
    const uint8_t mixed[4] = {128, 0, 127, 255};
    EXPECT_TRUE(Near(pixel, mixed, 2)); // 8-bit rounding of 0.5 x 255

    GfxDepthState depthDesc = {1, kFuncLEqual};
    GfxStencilState stencilDesc = {};
    GfxRasterState rasterDesc = {kCullOff, 0.0f, 0.0f};
    const DeviceDepthState* depth = m_Device->CreateDepthState(depthDesc);
    const DeviceStencilState* stencil = m_Device->CreateStencilState(stencilDesc);
    const DeviceRasterState* raster = m_Device->CreateRasterState(rasterDesc);
    m_Device->SetDepthState(depth);
    m_Device->SetStencilState(stencil, 0);
    m_Device->SetRasterState(raster);
    // Read after all four states have been set once, so the repeats below start from a device that
    // already holds them.
    const int calls = g_GLCalls;
    m_Device->SetBlendState(state, 0.0f);
    m_Device->SetDepthState(depth);
    m_Device->SetStencilState(stencil, 0);
    m_Device->SetRasterState(raster);
    EXPECT_EQ(g_GLCalls, calls);
    // Another reference sends only the alpha test.
    const int blendFuncs = CountOfGLES("BlendFunc");
    // A different state object with the same blend factors: the device has to compare what the
    // states hold, not just the pointers, to avoid sending the factors again.
    m_Device->SetBlendState(m_Device->CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kFuncGreater)), 0.5f);
    EXPECT_EQ(CountOfGLES("BlendFunc"), blendFuncs);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
}

// The quad's alpha is 0, so a greater-than test rejects it for both references. It can appear only
// if the device leaves the test out, which it does for 0.005 but not for 0.02, and not with the
// driver's own renderer name.
TEST_F(GLESDeviceTest, NearZeroAlphaTestIsDroppedOnlyOnPowerVR)
{
    const float transparent[4] = {1, 0, 0, 0};
    const struct
    {
        const char* renderer;
        float reference;
        bool drawn;
    } cases[] = {{"PowerVR SGX 535", 0.005f, true}, {"PowerVR SGX 535", 0.02f, false}, {nullptr, 0.005f, false}};
    for (const auto& c : cases)
    {
        // The choice hangs on the detected renderer, so each case detects again and gets a new
        // device.
        RemakeDevice(c.renderer);
        m_Device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
        m_Device->SetBlendState(m_Device->CreateBlendState(Blend(kBlendOne, kBlendZero, kFuncGreater)), c.reference);
        DrawQuad(-1, -1, 1, 1, 0, transparent);
        uint8_t pixel[4];
        m_Surface.Pixel(kMid, kMid, pixel);
        // The background is blue, so its red channel is 0 and a value of 255 means the quad was
        // drawn.
        EXPECT_EQ(pixel[0] == 255, c.drawn) << (c.renderer ? c.renderer : "llvmpipe") << " " << c.reference;
    }
}

// Runs four tests on one device, one after another. Each part turns its state off again where it
// would hide the quads of the next.
TEST_F(GLESDeviceTest, DepthStencilCullAndScissorDecideWhatIsDrawn)
{
    GfxDepthState less = {1, kFuncLess};
    m_Device->Clear(kGfxClearAll, kBlack, 1.0f, 0);
    m_Device->SetDepthState(m_Device->CreateDepthState(less));
    DrawQuad(-1, -1, 1, 1, 0.0f, kRed);
    // With the default depth range z 0 is stored as 0.5 and z 0.5 becomes 0.75, which is not less
    // than 0.5.
    DrawQuad(-1, -1, 1, 1, 0.5f, kGreen); // behind: rejected
    uint8_t pixel[4];
    m_Surface.Pixel(kMid, kMid, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);

    // Stencil: write 1 in the left half, then draw only where it is 1.
    GfxDepthState always = {0, kFuncDisabled};
    // The depth buffer still holds the red quad's depth, and the clear below leaves it alone.
    // Quads at the same z would fail the less-than test, so it is switched off.
    m_Device->SetDepthState(m_Device->CreateDepthState(always));
    GfxStencilState write = {};
    write.stencilEnable = 1;
    write.readMask = write.writeMask = 0xFF;
    // The quads are back faces here, yet filling in the front fields is enough: OpenGL ES 1.1 has
    // a single stencil state for both sides.
    write.stencilFuncFront = kFuncAlways;
    write.stencilPassOpFront = kStencilOpReplace;
    m_Device->Clear(kGfxClearColor | kGfxClearStencil, kBlack, 1.0f, 0);
    m_Device->SetStencilState(m_Device->CreateStencilState(write), 1);
    // Black on black: this changes nothing visible and just marks the left half with the reference
    // 1.
    DrawQuad(-1, -1, 0, 1, 0, kBlack);
    // Copied from the writing state to keep its masks and enable flag. With reference 1 the left
    // half passes as 1 = 1 and the right half, cleared to 0, fails.
    GfxStencilState test = write;
    test.stencilFuncFront = kFuncEqual;
    test.stencilPassOpFront = kStencilOpKeep;
    m_Device->SetStencilState(m_Device->CreateStencilState(test), 1);
    DrawQuad(-1, -1, 1, 1, 0, kGreen);
    uint8_t left[4], right[4];
    m_Surface.Pixel(2, kMid, left);
    m_Surface.Pixel(GLESTestSurface::kSize - 3, kMid, right);
    EXPECT_EQ(left[1], 255);
    EXPECT_EQ(right[1], 0);
    // Without this the quads below would still be limited to the left half.
    write.stencilEnable = 0;
    m_Device->SetStencilState(m_Device->CreateStencilState(write), 0);

    // Culling: the quads wind counter-clockwise; the device's front face is clockwise, so they are
    // back faces until the user inverts the winding.
    GfxRasterState cullBack = {kCullBack, 0, 0};
    GfxRasterState cullFront = {kCullFront, 0, 0};
    // Inverting the winding swaps which side is culled, so the two middle rows differ in that flag
    // alone and give opposite results.
    const struct
    {
        const GfxRasterState* raster;
        bool invert;
        bool drawn;
    } cullCases[] = {{&cullFront, false, true}, {&cullBack, false, false}, {&cullBack, true, true}, {&cullFront, true, false}};
    for (const auto& c : cullCases)
    {
        m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
        m_Device->SetRasterState(m_Device->CreateRasterState(*c.raster));
        // Set after the raster state, so the new winding has to take effect although the cull mode
        // was already applied.
        m_Device->SetUserBackfaceMode(c.invert);
        DrawQuad(-1, -1, 1, 1, 0, kRed);
        m_Surface.Pixel(kMid, kMid, pixel);
        EXPECT_EQ(pixel[0] == 255, c.drawn) << c.raster->cullMode << " " << c.invert;
    }
    m_Device->SetUserBackfaceMode(false);
    GfxRasterState off = {kCullOff, 0, 0};
    // Culling goes off so that the scissor check does not depend on the winding.
    m_Device->SetRasterState(m_Device->CreateRasterState(off));

    m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
    // Set after the clear, because GL limits clears to the scissor rectangle too. The rectangle
    // covers columns 0-7, so column 2 is drawn and column 13 keeps the black.
    m_Device->SetScissorRect(0, 0, kMid, GLESTestSurface::kSize);
    DrawQuad(-1, -1, 1, 1, 0, kBlue);
    m_Device->DisableScissor();
    m_Surface.Pixel(2, kMid, left);
    m_Surface.Pixel(GLESTestSurface::kSize - 3, kMid, right);
    EXPECT_EQ(left[2], 255);
    EXPECT_EQ(right[2], 0);
}

// The engine gives the direction the light travels in, while GL wants the direction towards the
// light. (0, 0, 1) therefore has to arrive as (0, 0, -1) with w 0. GL returns the position in eye
// space, which is the same here as the view is the identity.
TEST_F(GLESDeviceTest, DirectionalLightsShineFromTheirNegatedDirection)
{
    GfxVertexLight light = {};
    light.position[2] = 1.0f; // w 0: directional, travelling along +z
    light.color[0] = light.color[1] = light.color[2] = light.color[3] = 1.0f;
    light.spotAngle = -1.0f;
    light.type = 1;
    m_Device->SetLight(0, light);
    float position[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_FLOAT_EQ(position[2], -1.0f);
    EXPECT_FLOAT_EQ(position[3], 0.0f);

    // Normals facing -z are lit by it; +z are not. Ambient 0, diffuse white.
    const float white[4] = {1, 1, 1, 1}, zero[4] = {0, 0, 0, 1};
    m_Device->SetAmbient(zero);
    // With the other colours black, the pixel is the diffuse term alone: 1 for a normal that faces
    // the light, and -1 clamped to 0 for the opposite one.
    m_Device->SetMaterial(zero, white, zero, zero, 0.0f);
    m_Device->SetFFLighting(true, false, kColorMatDisabled);
    for (float nz : {-1.0f, 1.0f})
    {
        // Blue tells an unlit black quad from one that was not drawn at all.
        m_Device->Clear(kGfxClearColor, kBlue, 1.0f, 0);
        m_Device->ImmediateBegin(kImmediateQuads);
        // Given before the first vertex so that it holds for all four.
        m_Device->ImmediateNormal(0, 0, nz);
        m_Device->ImmediateVertex(-1, -1, 0);
        m_Device->ImmediateVertex(1, -1, 0);
        m_Device->ImmediateVertex(1, 1, 0);
        m_Device->ImmediateVertex(-1, 1, 0);
        m_Device->ImmediateEnd();
        uint8_t pixel[4];
        m_Surface.Pixel(kMid, kMid, pixel);
        const uint8_t expected[4] = {uint8_t(nz < 0 ? 255 : 0), uint8_t(nz < 0 ? 255 : 0), uint8_t(nz < 0 ? 255 : 0), 255};
        EXPECT_TRUE(Near(pixel, expected, 2)) << nz; // Mesa's generated lighting rounds
    }
    m_Device->SetFFLighting(false, false, kColorMatDisabled);
    EXPECT_FLOAT_EQ(m_Device->GetShininess(), 0.0f);
    // GetShininess returns the value in GL's range, not the one passed in: 2.0 comes back as 128,
    // the largest shininess GL accepts.
    m_Device->SetMaterial(zero, white, zero, zero, 2.0f);
    EXPECT_FLOAT_EQ(m_Device->GetShininess(), 128.0f);
}

// Checks the fog equation on one quad, then that the same parameters sent again cost no fog call.
TEST_F(GLESDeviceTest, LinearFogBlendsTowardsItsColour)
{
    GfxFogParams fog = {kFogLinear, {0, 0, 1, 1}, 0.0f, 2.0f, 0.0f};
    m_Device->EnableFog(fog);
    m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
    // Eye depth 1 of 0..2: half fog.
    float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1, 1};
    // The view moves the quad from z 0 to -1, which is 1 unit from the eye. The fog factor is (2 -
    // 1) / (2 - 0) = 0.5, so half the red stays and half the blue comes in.
    m_Device->SetViewMatrix(view);
    DrawQuad(-1, -1, 1, 1, 0, kRed);
    uint8_t pixel[4];
    m_Surface.Pixel(kMid, kMid, pixel);
    const uint8_t half[4] = {128, 0, 128, 255};
    EXPECT_TRUE(Near(pixel, half, 3)); // per-vertex fog, 8-bit rounding
    // Both entries are summed because fog is sent partly as single values and partly as a colour
    // vector.
    const int fogCalls = CountOfGLES("Fogf") + CountOfGLES("Fogfv");
    m_Device->EnableFog(fog);
    EXPECT_EQ(CountOfGLES("Fogf") + CountOfGLES("Fogfv"), fogCalls);
    m_Device->DisableFog();
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

// A texture generation mode counts only once a texture is bound on its unit, in whichever order
// the two are set. The matrices are then read back from GL for a view that scales by 2.
TEST_F(GLESDeviceTest, TexGenLoadsTextureMatricesOnlyForBoundUnits)
{
    const TextureID texture = MakeTexture(*m_Device, 255, 255, 255, 255);
    // An identifier without a GL name changes nothing.
    const int calls = g_GLCalls;
    // The identifier is new and nothing was uploaded for it, so there is no GL texture to bind and
    // unit 3 stays unbound.
    m_Device->SetTexture(kShaderFragment, 3, 3, m_Device->CreateTextureID(), kTexDim2D, 0.0f);
    EXPECT_EQ(g_GLCalls, calls);
    EXPECT_FALSE(m_Device->GetTextureUnit(3).bound);
    m_Device->SetTextureTransform(1, kTexDim2D, kTexGenSphereMap, true, nullptr);
    EXPECT_FALSE(m_Device->AnyTexGenNeedsNormal()); // nothing bound on unit 1 yet
    // Binding comes after the mode was set, and the unit has to start asking for normals at this
    // point.
    m_Device->SetTexture(kShaderFragment, 1, 1, texture, kTexDim2D, 0.0f);
    EXPECT_TRUE(m_Device->TexGenNeedsNormal(1));
    m_Device->SetTextureTransform(2, kTexDim2D, kTexGenEyeLinear, true, nullptr);
    m_Device->SetTexture(kShaderFragment, 2, 2, texture, kTexDim2D, 0.0f);
    EXPECT_TRUE(m_Device->TexGenNeedsPosition(2));

    float view[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    m_Device->SetViewMatrix(view);
    // The texture matrices depend on the view, so they are loaded as part of preparing a draw.
    // Calling this directly loads them without drawing.
    m_Device->BeforeDrawCall(false);
    float matrix[16];
    // Raw GL calls, because a texture matrix can be read only for the active unit. The device does
    // not see them and its record of the active unit and matrix mode is out of date until the end
    // of the test.
    glActiveTexture(GL_TEXTURE1);
    glMatrixMode(GL_TEXTURE);
    glGetFloatv(GL_TEXTURE_MATRIX, matrix);
    // Sphere map: s = 0.5 / |first column| = 0.25; then x 0.5 + 0.5.
    EXPECT_FLOAT_EQ(matrix[0], 0.5f);
    // The third column is cleared because a sphere map lookup uses just x and y of the normal.
    EXPECT_FLOAT_EQ(matrix[10], 0.0f);
    // The offset moves -0.5..0.5 into the texture range 0..1. The scale above is the view's 2 x
    // 0.25 = 0.5, so the view's scaling cancels out.
    EXPECT_FLOAT_EQ(matrix[12], 0.5f);
    glActiveTexture(GL_TEXTURE2);
    glGetFloatv(GL_TEXTURE_MATRIX, matrix);
    EXPECT_FLOAT_EQ(matrix[0], 2.0f); // eye linear: the view x world
    glMatrixMode(GL_MODELVIEW);
    glActiveTexture(GL_TEXTURE0);
    // Makes the device forget what it believes GL holds, after the direct changes above.
    m_Device->InvalidateState();
}

namespace
{
// Combiner word: source A, operand A, operation, source B, operand B, scale.
uint32_t Word(int sourceA, int operandA, int operation, int sourceB, int operandB, int scale = 1)
{
    // Source B sits at bit 0, operand B at 2, the operation at 8, source A at 16, operand A at 18
    // and the scale at 24. Texture modulated by primary colour at scale 1 is 3 + (1 << 8) + (1 <<
    // 16) + (1 << 24) = 0x01010103.
    return uint32_t(sourceB) | (uint32_t(operandB) << 2) | (uint32_t(operation) << 8) | (uint32_t(sourceA) << 16) |
           (uint32_t(operandA) << 18) | (uint32_t(scale) << 24);
}
// The sources run from 0 to 3 and so fit the two bits each has in the word.
constexpr int kPrevious = 0, kTexture = 1, kConstant = 2, kPrimary = 3;
} // namespace

// Draws one quad per combiner word and compares the pixel with the result worked out by hand.
// Inputs were chosen so that the operations can be told apart.
TEST_F(GLESDeviceTest, CombinersComputeEachOperation)
{
    const TextureID texture = MakeTexture(*m_Device, 64, 128, 32, 255);
    PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_MainTex"), texture, kTexDim2D);
    // In bytes, modulate gives 64 x 128 / 255 = 32 for red; add gives 32 + 255 = 287 for blue,
    // clamped to 255; the subtracting form gives 64 + 128 - 255 = -63 for red, clamped to 0.
    struct Case
    {
        // The lerp word sets bit 15 and puts its third source where the operation number otherwise
        // goes. Its red is 0.25 x 64 + 0.75 x 128 = 112.
        uint32_t color;
        uint8_t expected[3];
        // Grows with the scale, because multiplying the result by 2 or 4 multiplies its rounding
        // error as well.
        int tolerance;
    };
    // Primary colour (quad colour) is (128, 64, 255); the texture (64, 128, 32); the constant
    // (255, 0, 128) with alpha 0.25.
    const Case cases[] = {
        {Word(kTexture, 0, 0, kPrevious, 0), {64, 128, 32}, 0},                  // replace
        {Word(kTexture, 0, 1, kPrimary, 0), {32, 32, 32}, 1},                    // modulate
        {Word(kTexture, 0, 2, kPrimary, 0), {192, 192, 255}, 1},                 // add
        {Word(kTexture, 0, 4, kPrimary, 2), {0, 0, 32}, 1},                      // texture - (1 - primary)
        {Word(kTexture, 0, 1, kPrimary, 0, 2), {64, 64, 64}, 2},                 // modulate x 2
        {Word(kTexture, 0, 1, kPrimary, 0, 4), {128, 128, 128}, 3},              // modulate x 4
        {Word(kConstant, 0, 0, kPrevious, 0), {255, 0, 128}, 0},                 // constant colour
        {Word(kConstant, 0, 6, kConstant, 0), {255, 255, 255}, 1},               // dot3: 4 x 0.5, clamped
        {Word(kTexture, 0, 0, kPrimary, 0) | 0x8000u | (kConstant << 8), {112, 80, 199}, 2}, // lerp by const alpha
    };
    const float primary[4] = {128 / 255.0f, 64 / 255.0f, 1.0f, 1.0f};
    for (const Case& c : cases)
    {
        PassTextureStage stage;
        stage.textureName = FastPropertyName("_MainTex");
        stage.colorCombiner = c.color;
        // Takes alpha from the primary colour, which is 1, so that the colour combiner is the one
        // thing that varies between cases.
        stage.alphaCombiner = Word(kPrimary, 1, 0, kPrevious, 1);
        stage.hasConstantColor = true;
        stage.constantColor.value[0] = 1.0f;
        stage.constantColor.value[1] = 0.0f;
        stage.constantColor.value[2] = 128 / 255.0f;
        stage.constantColor.value[3] = 0.25f;
        TextureStage record;
        // Looks the texture up by name in the sheet and fills one record per stage; the combiner
        // set is then made from records.
        ResolveTextureStages(&stage, 1, &sheet, &record);
        TextureCombiners* combiners = m_Device->CreateTextureCombiners(1, &record, false, false);
        ASSERT_NE(combiners, nullptr);
        // Must come before the draw, which uses whatever environment is set at that moment.
        m_Device->SetTextureCombiners(combiners, &sheet);
        m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
        DrawQuad(-1, -1, 1, 1, 0, primary);
        uint8_t pixel[4];
        m_Surface.Pixel(kMid, kMid, pixel);
        const uint8_t expected[4] = {c.expected[0], c.expected[1], c.expected[2], 255};
        EXPECT_TRUE(Near(pixel, expected, c.tolerance)) << std::hex << c.color; // fixed-point combiner rounding
        m_Device->DeleteTextureCombiners(combiners);
    }
}

// Covers the life of a combiner set: applying it, applying it again with reuse on, deleting it,
// and the stages for which no set is made.
TEST_F(GLESDeviceTest, CombinerSetsCacheDisableSpareUnitsAndRefuseWhatGLCannotDo)
{
    // Two units are enough to have one spare and few enough for three stages to be refused,
    // whatever the driver offers.
    RemakeDevice(nullptr, 2);
    // Made after RemakeDevice, so that it belongs to the device used below.
    const TextureID texture = MakeTexture(*m_Device, 255, 255, 255, 255);
    PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_MainTex"), texture, kTexDim2D);
    // Unit 2 was on before the pass.
    m_Device->SetTexture(kShaderFragment, 1, 1, texture, kTexDim2D, 0.0f);
    PassTextureStage stage;
    stage.textureName = FastPropertyName("_MainTex");
    stage.colorCombiner = Word(kTexture, 0, 1, kPrimary, 0);
    stage.alphaCombiner = Word(kTexture, 1, 6, kPrimary, 1); // dot3 RGB for alpha: sent as replace
    TextureStage record;
    ResolveTextureStages(&stage, 1, &sheet, &record);
    TextureCombiners* combiners = m_Device->CreateTextureCombiners(1, &record, false, false);
    ASSERT_NE(combiners, nullptr);
    m_Device->SetTextureCombiners(combiners, &sheet);
    // The set has one stage, so applying it has to turn off the second unit or its texture would
    // mix into the result.
    EXPECT_FALSE(m_Device->GetTextureUnit(1).bound);
    GLint alphaMode = 0;
    // GL keeps the environment per unit and the query returns that of the active one, so unit 0 is
    // selected first.
    glActiveTexture(GL_TEXTURE0);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, &alphaMode);
    EXPECT_EQ(alphaMode, GL_REPLACE);

    // Reuse: the same object and sheet again send no environment.
    m_Device->SetReuseTextureCombiners(true);
    // Read after the first application; with reuse on, the second one has to leave both counts as
    // they are.
    const int envCalls = CountOfGLES("TexEnvi");
    const int binds = CountOfGLES("BindTexture");
    m_Device->SetTextureCombiners(combiners, &sheet);
    EXPECT_EQ(CountOfGLES("TexEnvi"), envCalls);
    EXPECT_EQ(CountOfGLES("BindTexture"), binds);
    m_Device->SetReuseTextureCombiners(false);
    m_Device->DeleteTextureCombiners(combiners);
    // Deleting also clears the caller's pointer, so a deleted set cannot be applied by mistake.
    EXPECT_EQ(combiners, nullptr);

    const TextureStage three[3] = {record, record, record};
    EXPECT_EQ(m_Device->CreateTextureCombiners(3, three, false, false), nullptr); // above 2 units
    TextureStage bad = record;
    // Has the same high bit as the lerp word above, with bit 13 added; this combination has to be
    // refused.
    bad.colorCombiner = 0x8000u | (1u << 13);
    EXPECT_EQ(m_Device->CreateTextureCombiners(1, &bad, false, false), nullptr);
    // The same texture and combiner words were accepted above, so the cube dimension alone causes
    // the refusal.
    sheet.SetTexture(FastPropertyName("_Cube"), texture, kTexDimCUBE);
    PassTextureStage cube = stage;
    cube.textureName = FastPropertyName("_Cube");
    TextureStage cubeRecord;
    ResolveTextureStages(&cube, 1, &sheet, &cubeRecord);
    EXPECT_EQ(m_Device->CreateTextureCombiners(1, &cubeRecord, false, false), nullptr);
}

// The first byte is blue in this format. Read as RGBA the same bytes would give red, so the result
// shows which order was used.
TEST_F(GLESDeviceTest, BGRATexturesSampleWithTheirOwnChannelOrder)
{
    const TextureID id = m_Device->CreateTextureID();
    const uint8_t blueTexel[4] = {255, 0, 0, 255}; // B, G, R, A
    m_Device->UploadTexture2D(id, kTexDim2D, blueTexel, 4, 1, 1, kTexFormatBGRA32, 1, 0, 0, 0, 0);
    m_Device->SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_MainTex"), id, kTexDim2D);
    PassTextureStage stage;
    stage.textureName = FastPropertyName("_MainTex");
    // Replaces the colour with the texture's, so nothing of the quad's own red should remain.
    stage.colorCombiner = Word(kTexture, 0, 0, kPrevious, 0);
    stage.alphaCombiner = Word(kTexture, 1, 0, kPrevious, 1);
    TextureStage record;
    ResolveTextureStages(&stage, 1, &sheet, &record);
    TextureCombiners* combiners = m_Device->CreateTextureCombiners(1, &record, false, false);
    m_Device->SetTextureCombiners(combiners, &sheet);
    m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
    // Red is what would appear if the texture were left out, so both mistakes fail the comparison
    // with blue.
    DrawQuad(-1, -1, 1, 1, 0, kRed);
    uint8_t pixel[4];
    m_Surface.Pixel(kMid, kMid, pixel);
    const uint8_t blue[4] = {0, 0, 255, 255};
    EXPECT_TRUE(Near(pixel, blue, 0));
    m_Device->DeleteTextureCombiners(combiners);
}

// Levels above the size limit are dropped and the first that fits becomes GL level 0, leaving the
// texture complete and able to be sampled.
TEST_F(GLESDeviceTest, OversizeLevelsAreSkippedAndLevelZeroStaysDefined)
{
    const int uploadsBefore = CountOfGLES("TexImage2D");
    // Lowered by hand to reach the limit with a small texture; TearDown resets the capabilities.
    GetGraphicsCaps().maxTextureSize = 4;
    // 16 x 16, 5 levels, 1 skipped by request: 8 x 8 is too large, 4, 2 and 1 become GL levels 0-2.
    std::vector<uint8_t> data(size_t(ComputeMipChainSize(16, 16, kTexFormatRGBA32)), 200);
    const TextureID id = m_Device->CreateTextureID();
    // The 5 is the number of levels in the data and the 1 further on is the requested skip. 16
    // goes by request and 8 by the limit, so 3 uploads remain.
    m_Device->UploadTexture2D(id, kTexDim2D, data.data(), int64_t(data.size()), 16, 16, kTexFormatRGBA32, 5, 0, 1, 0, 0);
    EXPECT_EQ(CountOfGLES("TexImage2D") - uploadsBefore, 3);
    GLint level0 = 0;
    // OpenGL ES 1.1 cannot query level sizes; the texture is complete when it samples.
    (void)level0;
    // The last argument is true here, unlike for the single-level textures. With a mipmapping
    // filter GL needs the whole chain 4, 2, 1 from level 0.
    m_Device->SetTextureParams(id, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, true);
    PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_MainTex"), id, kTexDim2D);
    PassTextureStage stage;
    stage.textureName = FastPropertyName("_MainTex");
    stage.colorCombiner = Word(kTexture, 0, 0, kPrevious, 0);
    stage.alphaCombiner = Word(kTexture, 1, 0, kPrevious, 1);
    TextureStage record;
    ResolveTextureStages(&stage, 1, &sheet, &record);
    TextureCombiners* combiners = m_Device->CreateTextureCombiners(1, &record, false, false);
    m_Device->SetTextureCombiners(combiners, &sheet);
    m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
    // GL treats a unit with an incomplete texture as if texturing were off, so a missing level
    // would show as red instead of grey.
    DrawQuad(-1, -1, 1, 1, 0, kRed);
    uint8_t pixel[4];
    m_Surface.Pixel(kMid, kMid, pixel);
    const uint8_t grey[4] = {200, 200, 200, 200};
    EXPECT_TRUE(Near(pixel, grey, 0));
    m_Device->DeleteTextureCombiners(combiners);
}

// Goes back and forth between a texture and the screen: fill the texture and sample it, draw into
// it while a set names it, sample what was drawn, then destroy it while it is the target.
TEST_F(GLESDeviceTest, RendersIntoATextureAndSamplesIt)
{
    const TextureID id = m_Device->CreateTextureID();
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(id, 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, kTexDim2D, kDepthFormat16, 0);
    ASSERT_NE(color, nullptr);
    // Whatever is bound at the first switch, the screen is the framebuffer the shell reported.
    m_GL.BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &color, depth, 0, -1));
    // The return value says whether the targets changed, so asking for the same ones again gives
    // false.
    EXPECT_FALSE(m_Device->SetRenderTargets(1, &color, depth, 0, -1));
    // The viewport is set by hand after each switch that is followed by drawing, because the
    // texture is 8 x 8 and the screen 16 x 16.
    m_Device->SetViewport(0, 0, 8, 8);
    m_Device->Clear(kGfxClearAll, kGreen, 1.0f, 0);
    RenderSurfaceHandle none = nullptr;
    // A handle that is null stands for the screen, which is the framebuffer set by
    // SetDefaultFramebuffer and not GL's 0.
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &none, nullptr, 0, -1));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(GLuint(bound), m_Surface.Framebuffer());

    m_Device->SetViewport(0, 0, GLESTestSurface::kSize, GLESTestSurface::kSize);
    PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_MainTex"), id, kTexDim2D);
    PassTextureStage stage;
    stage.textureName = FastPropertyName("_MainTex");
    stage.colorCombiner = Word(kTexture, 0, 0, kPrevious, 0);
    stage.alphaCombiner = Word(kTexture, 1, 0, kPrevious, 1);
    TextureStage record;
    ResolveTextureStages(&stage, 1, &sheet, &record);
    TextureCombiners* combiners = m_Device->CreateTextureCombiners(1, &record, false, false);
    m_Device->SetTextureCombiners(combiners, &sheet);
    m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
    // The quad is red and the texture green, so green proves the texture was read.
    DrawQuad(-1, -1, 1, 1, 0, kRed);
    uint8_t pixel[4];
    m_Surface.Pixel(kMid, kMid, pixel);
    const uint8_t green[4] = {0, 255, 0, 255};
    EXPECT_TRUE(Near(pixel, green, 0));

    // Drawn into itself the texture is not read (GL leaves that undefined): the unit that held it
    // is emptied at the switch and takes no part, so the quad keeps its own colour.
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &color, depth, 0, -1));
    EXPECT_EQ(0, m_Device->GetTextureUnit(0).texture);
    m_Device->SetViewport(0, 0, 8, 8);
    m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
    // The set still names the texture that is now the target, so applying it must not bind that
    // texture again.
    m_Device->SetTextureCombiners(combiners, &sheet);
    DrawQuad(-1, -1, 1, 1, 0, kRed);
    // The texture is the bound framebuffer at this point, so this reads its middle and not the
    // screen's.
    m_Surface.Pixel(4, 4, pixel);
    const uint8_t red[4] = {255, 0, 0, 255};
    EXPECT_TRUE(Near(pixel, red, 0));
    // On the screen the texture is read again, with what was drawn into it.
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &none, nullptr, 0, -1));
    m_Device->SetViewport(0, 0, GLESTestSurface::kSize, GLESTestSurface::kSize);
    m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
    // Applied again because the unit was emptied at the switch; without this the texture would not
    // come back by itself.
    m_Device->SetTextureCombiners(combiners, &sheet);
    // Green on purpose: the red now expected can come only from what was drawn into the texture.
    DrawQuad(-1, -1, 1, 1, 0, kGreen);
    m_Surface.Pixel(kMid, kMid, pixel);
    EXPECT_TRUE(Near(pixel, red, 0));
    m_Device->DeleteTextureCombiners(combiners);

    // Destroying the active surface warns and returns to the screen.
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &color, depth, 0, -1));
    {
        ConsoleOutput console;
        // Colour is destroyed while it is still the target. The checks below want the screen bound
        // and the active surface cleared, so that no pointer to the freed record remains.
        m_Device->DestroyRenderSurface(color);
        EXPECT_TRUE(console.Contains("Destroying active render texture. Switching to main context."));
    }
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(GLuint(bound), m_Surface.Framebuffer());
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), nullptr);
    // The depth surface has its own life and is not freed together with the colour surface.
    m_Device->DestroyRenderSurface(depth);
}

// Here the GL texture comes from outside the device, which wraps it in a surface and gives it a
// texture identifier of its own, linked to the GL name through the name map.
TEST_F(GLESDeviceTest, ShellBuffersBecomeSurfacesUnderTextureIdentifiers)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    auto* color = static_cast<RenderSurfaceGLES*>(m_Device->CreateColorSurface(nullptr, name, 0, 8, 8, true));
    // A GL name of 0 means there is no depth buffer, and the surface then reports no depth format.
    auto* depth = static_cast<RenderSurfaceGLES*>(m_Device->CreateDepthSurface(nullptr, 0, 0, 8, 8, true));
    ASSERT_NE(color->textureID, 0);
    // Copied out because the record is gone once the surface is destroyed, while the map is still
    // checked afterwards.
    const TextureID id = color->textureID;
    EXPECT_EQ(GetNativeTextureNameMap().Get(int32_t(id)), int32_t(name));
    EXPECT_EQ(color->format, kRTFormatARGB32);
    EXPECT_EQ(depth->format, kDepthFormatNone);

    // A record that is the current target is forgotten when the shell frees it.
    RenderSurfaceHandle handle = color;
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &handle, depth, 0, -1));
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), handle);
    m_Device->DestroyColorSurface(color);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), nullptr);
    // The link goes with the surface, so the identifier no longer leads to the GL texture.
    EXPECT_EQ(GetNativeTextureNameMap().Get(int32_t(id)), 0);
    RenderSurfaceHandle none = nullptr;
    // True although the active colour surface is already null: the move to the screen still counts
    // as a change, and the query below checks that GL was really switched.
    EXPECT_TRUE(m_Device->SetRenderTargets(1, &none, nullptr, 0, -1));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(GLuint(bound), m_Surface.Framebuffer());
    m_Device->DestroyDepthSurface(depth);
    // The test made this name itself, so it also deletes it.
    glDeleteTextures(1, &name);
}

// Quads are drawn through 16-bit indices. 16380 quads use 65520 vertices, which such an index can
// reach, but 16400 use 65600, which it cannot; the rest has to be a second draw with its own
// starting vertex.
TEST_F(GLESDeviceTest, DynamicQuadChunksAboveTheTableAreDrawnInPieces)
{
    DynamicVBO* dynamic = m_Device->GetDynamicVBO();
    const uint32_t quads = 16380 + 20;
    void* vertices = nullptr;
    ASSERT_TRUE(dynamic->GetChunk(1u << kShaderChannelVertex, quads * 4, 0, kDrawQuads, &vertices, nullptr));
    // Twelve floats per quad, four corners of three coordinates.
    std::vector<float> positions(size_t(quads) * 12, 0.0f);
    for (uint32_t q = 0; q < quads; ++q)
    {
        // Only the last quad covers the surface: it is drawn only when the second piece is.
        const float s = q == quads - 1 ? 1.0f : 0.0f;
        // With s = 0 the four corners fall on one point, so these quads have no area and leave no
        // pixels.
        const float corners[12] = {-s, -s, 0, s, -s, 0, s, s, 0, -s, s, 0};
        std::memcpy(&positions[size_t(q) * 12], corners, sizeof(corners));
    }
    std::memcpy(vertices, positions.data(), positions.size() * sizeof(float));
    dynamic->ReleaseChunk(quads * 4, 0);
    ChannelBindings bindings;
    bindings.BindChannel(kShaderChannelVertex, 1);
    // The chunk has positions only, so the colour of the quads comes from here.
    m_Device->SetColor(kRed);
    m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
    const int draws = CountOfGLES("DrawElements");
    dynamic->DrawChunk(bindings);
    EXPECT_EQ(CountOfGLES("DrawElements") - draws, 2);
    uint8_t pixel[4];
    m_Surface.Pixel(kMid, kMid, pixel);
    // Red needs the second piece to begin at its own vertices. Starting again at vertex 0 would
    // still make two draws, but with empty quads, and leave the pixel black.
    EXPECT_EQ(pixel[0], 255);
    DisableAllClientArrays(*m_Device);
}
