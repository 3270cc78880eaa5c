// Blits and image-filter chains on the real OpenGL ES 2.0 device (headless): filters run in the
// order of their components through temporaries, opaque-only filters run before the transparent
// queues, a camera that does not clear copies the screen for its filters, and the blits draw every
// pass, flip a source stored upside down and offset their taps.
#include "RenderPathsGLES20TestSupport.h"

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbeGroup.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Utilities/File.h"
#include "CameraTestSupport.h"

#include <map>

using namespace RenderPathsTest;

namespace
{
// Renders small scenes and direct blits on a 16 x 16 surface and checks single pixels read back
// from it or from a render texture. Filter turns a shader expression into a material and files it
// in gFilterMaterials under its component; while RenderFrame runs, RunTestFilter looks that
// material up, blits with it and logs its targets in gRuns. These two globals are the only link
// between the fixture and the callback, so SetUp empties both before a test starts. The blit tests
// need no camera: they prepare textures with Cleared, blit, and read the result through
// TexturePixel.
const char* kFlatTestShader = "Shader \"Test/Filters Flat\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                              "SubShader { Pass { Cull Off Color [_Color] } } }";
const char* kTransparentTestShader = "Shader \"Test/Filters Transparent\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                                     "SubShader { Tags { \"Queue\"=\"Transparent\" } Pass { Cull Off ZWrite Off Color [_Color] } } }";

// A full-screen pass whose colour is the expression of c, the source texel at the pixel.
std::string FilterShader(const char* name, const char* expression, int passes = 1, const char* state = "")
{
    // The expression is pasted in as the value of gl_FragColor, so it may use c (the texel at
    // uv0), d (the texel at uv1, which the multi-tap blit fills for its second tap) and
    // _BlurOffsets. It has to yield a vec4. The state string goes ahead of the program, which is
    // how a test adds a Blend command.
    std::string pass = std::string("Pass { ZTest Always Cull Off ZWrite Off ") + state +
                       "\nProgram \"vp\" { SubProgram \"gles \" { Keywords { } \"!!GLES\n#ifdef VERTEX\n"
                       "attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\nattribute vec4 _glesMultiTexCoord1;\n"
                       "uniform mat4 glstate_matrix_mvp;\nvarying mediump vec2 uv0;\nvarying mediump vec2 uv1;\n"
                       "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv0 = _glesMultiTexCoord0.xy; uv1 = _glesMultiTexCoord1.xy; }\n#endif\n"
                       "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nuniform mediump vec4 _BlurOffsets;\nvarying mediump vec2 uv0;\nvarying mediump vec2 uv1;\n"
                       "void main() { mediump vec4 c = texture2D(_MainTex, uv0); mediump vec4 d = texture2D(_MainTex, uv1); gl_FragColor = " +
                       expression + "; }\n#endif\n\" } } }\n";
    std::string text = std::string("Shader \"Test/Filter ") + name + "\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} }\nSubShader {\n";
    // The passes are identical copies, so with plain overwriting three of them look like one. A
    // test that wants to count passes must hand in additive blending as the state.
    for (int i = 0; i < passes; ++i)
        text += pass;
    return text + "} }";
}

// One call of RunTestFilter. The pointers are there to be compared, not followed: by the time a
// test reads the list the temporaries are back in the pool. A null destination stands for the
// screen.
struct FilterRun
{
    const Behaviour* component;
    RenderTexture* source;
    RenderTexture* destination;
};
std::vector<FilterRun> gRuns;
std::map<const Behaviour*, Material*> gFilterMaterials;

// The callback is a plain function pointer without user data, so the material has to come from the
// global map, keyed by the component's address. A component that never went through Filter would
// get a null material here, because operator[] inserts an empty entry. Pass -1 draws every pass of
// the material.
void RunTestFilter(Behaviour& component, RenderTexture* source, RenderTexture* destination)
{
    gRuns.push_back({&component, source, destination});
    BlitWithMaterial(source, destination, gFilterMaterials[&component], -1, true);
}

// Puts its own script mapper and quality settings into the manager slots for one test and puts the
// previous ones back afterwards. It owns m_Mapper and m_Quality and destroys them itself; the two
// saved pointers are only borrowed.
class ImageFiltersGLES20Test : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // asked for here before the device is used.
        if (HasFatalFailure())
            return;
        StartCameraDevice(*m_Device, m_Surface);
        m_SavedRenderTextures = RenderTexture::IsEnabled();
        RenderTexture::SetEnabled(true);
        // The old manager is read before the slot is overwritten; TearDown could not restore it
        // otherwise.
        m_SavedMapper = GetManagerInSlot(kScriptMapperSlot);
        m_Mapper = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInSlot(kScriptMapperSlot, m_Mapper);
        m_SavedQuality = GetManagerInSlot(kQualitySettingsSlot);
        m_Quality = static_cast<QualitySettings*>(CreateObjectOfClass(kClassQualitySettings, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInSlot(kQualitySettingsSlot, m_Quality);
        std::string copy;
        ASSERT_TRUE(ReadTextFile(copy, VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources/Internal-BlitCopy.shader"));
        // The copy blits find their shader through the mapper under this name. The last test shows
        // the dependence: with the mapper slot empty, the blit returns false.
        m_Mapper->AddShader(m_Scene.objects.MakeShader(copy), "Hidden/BlitCopy");
        gRuns.clear();
        gFilterMaterials.clear();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after SetUp has failed, so there may be no device to clean
        // up after.
        if (m_Device != nullptr)
        {
            m_Scene.Clear();
            ForgetCurrentCamera();
            // Each slot gets its old manager back before the temporary one is destroyed, so that
            // it never points at a dead object.
            SetManagerInSlot(kScriptMapperSlot, m_SavedMapper);
            DestroyObjectNow(m_Mapper);
            SetManagerInSlot(kQualitySettingsSlot, m_SavedQuality);
            DestroyObjectNow(m_Quality);
            // The screen is made the target again before the pool lets go of its textures, and all
            // of this comes before the base TearDown, while the device is still there.
            RenderTexture::SetActive(nullptr);
            CleanupShaders();
            GetGlobalProperties().Clear();
            RenderTexture::SetEnabled(m_SavedRenderTextures);
            if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
                pool->ReleaseAll();
        }
        GLES20DeviceTest::TearDown();
    }
    // A filter of the component drawing the expression.
    ImageFilter Filter(Behaviour& component, const char* expression, bool opaque = false)
    {
        gFilterMaterials[&component] = &m_Scene.objects.MakeMaterial(FilterShader("chain", expression));
        ImageFilter filter;
        filter.component = &component;
        filter.render = &RunTestFilter;
        filter.opaque = opaque;
        return filter;
    }
    // A render texture of the surface's size, cleared to the colour.
    RenderTexture& Cleared(const ColorRGBAf& color)
    {
        RenderTexture& texture = m_Scene.MakeTexture(GLES20TestSurface::kSize);
        RenderTexture::SetActive(&texture);
        m_Device->Clear(kGfxClearAll, color.GetPtr(), 1.0f, 0);
        RenderTexture::SetActive(nullptr);
        return texture;
    }
    uint32_t TexturePixel(RenderTexture& texture, int x, int y)
    {
        // Pixel reads from whichever target is active, hence the switch to the texture and back.
        RenderTexture::SetActive(&texture);
        const uint32_t pixel = m_Surface.Pixel(x, y);
        RenderTexture::SetActive(nullptr);
        return pixel;
    }

    Scene m_Scene;
    bool m_SavedRenderTextures = false;
    Object* m_SavedMapper = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    Object* m_SavedQuality = nullptr;
    QualitySettings* m_Quality = nullptr;
};
} // namespace

TEST_F(ImageFiltersGLES20Test, ThreeFiltersRunInComponentOrderThroughTemporariesIntoTheScreen)
{
    // Nothing is drawn in this scene, so the clear colour is the whole image and any pixel can
    // stand for the result.
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f));
    GameObject& gameObject = camera.GetGameObject();
    // The camera itself comes before the components added after it.
    Behaviour& first = camera;
    // The light and the probe group serve only as further behaviours that can carry a filter. The
    // order in which they are added fixes the component order the test expects.
    Behaviour& second = *static_cast<Behaviour*>(AddComponentByName(gameObject, "Light"));
    Behaviour& third = *static_cast<Behaviour*>(AddComponentByName(gameObject, "LightProbeGroup"));
    const ImageFilter halve = Filter(first, "vec4(c.rgb * 0.5, 1.0)");
    const ImageFilter addRed = Filter(second, "c + vec4(0.25, 0.0, 0.0, 0.0)");
    const ImageFilter invert = Filter(third, "vec4(1.0 - c.rgb, 1.0)");
    // Enabled in another order than the components'; removing one never added changes nothing.
    camera.AddImageFilter(invert);
    camera.AddImageFilter(halve);
    camera.AddImageFilter(addRed);
    // A filter is identified by its component together with its render function. The component
    // matches here but the null function does not, so the count stays at three.
    camera.RemoveImageFilter(&second, nullptr);
    ASSERT_NE(&first, &third);
    ASSERT_EQ(3u, camera.GetImageFilters().GetFilters().size());

    RenderFrame();
    ASSERT_EQ(3u, gRuns.size());
    EXPECT_EQ(&first, gRuns[0].component);
    EXPECT_EQ(&second, gRuns[1].component);
    EXPECT_EQ(&third, gRuns[2].component);
    // The scene went into a first target; one more temporary; the first target read again; the
    // last writes the screen.
    ASSERT_NE(nullptr, gRuns[0].source);
    EXPECT_NE(nullptr, gRuns[0].destination);
    EXPECT_NE(gRuns[0].source, gRuns[0].destination);
    EXPECT_EQ(gRuns[0].destination, gRuns[1].source);
    EXPECT_EQ(gRuns[0].source, gRuns[1].destination);
    EXPECT_EQ(gRuns[1].destination, gRuns[2].source);
    EXPECT_EQ(nullptr, gRuns[2].destination);
    // 1 - ((1, 0.5, 0) * 0.5 + (0.25, 0, 0)).
    EXPECT_TRUE(Near(PackRGBA(64, 191, 255, 255), m_Surface.Pixel(8, 8))) << std::hex << m_Surface.Pixel(8, 8);
    // Every temporary went back.
    EXPECT_EQ(0u, GetTempRenderTexturePool().GetTakenCount());

    // One filter left: straight from the first target into the screen.
    camera.RemoveImageFilter(&first, &RunTestFilter);
    camera.RemoveImageFilter(&second, &RunTestFilter);
    // The log grows with each frame, so the three earlier runs have to go before the next count.
    gRuns.clear();
    RenderFrame();
    ASSERT_EQ(1u, gRuns.size());
    EXPECT_NE(nullptr, gRuns[0].source);
    EXPECT_EQ(nullptr, gRuns[0].destination);
    // Only the inversion is left: 1 - (1, 0.5, 0) is (0, 0.5, 1), or 0, 128, 255.
    EXPECT_TRUE(Near(PackRGBA(0, 128, 255, 255), m_Surface.Pixel(8, 8))) << std::hex << m_Surface.Pixel(8, 8);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(ImageFiltersGLES20Test, OpaqueFiltersRunBeforeTheTransparentQueuesDrawOverTheirResult)
{
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    Behaviour& light = *static_cast<Behaviour*>(AddComponentByName(camera.GetGameObject(), "Light"));
    // The last argument marks the filter as opaque-only, which is what places it ahead of the
    // transparent quad.
    camera.AddImageFilter(Filter(light, "vec4(1.0 - c.rgb, 1.0)", true));
    EXPECT_TRUE(camera.CalculateNeedsImageFilterTexture());
    // Opaque red on the left; a transparent green on the right, behind nothing.
    m_Scene.Quad(Rect(-4, 0, 4, 8, 10), m_Scene.Make(kFlatTestShader, ColorRGBAf(1, 0, 0, 1)));
    m_Scene.Quad(Rect(4, 0, 4, 8, 10), m_Scene.Make(kTransparentTestShader, ColorRGBAf(0, 1, 0, 1)));

    RenderFrame();
    ASSERT_EQ(1u, gRuns.size());
    // Red inverted is cyan: red 0, and green, blue and alpha full. The green quad on the right is
    // drawn after the filter and keeps its colour; had the filter run last, it would have come out
    // magenta.
    EXPECT_TRUE(Near(0x00FFFFFF, m_Surface.Pixel(3, 8))) << std::hex << m_Surface.Pixel(3, 8);
    EXPECT_TRUE(Near(kGreen, m_Surface.Pixel(12, 8))) << std::hex << m_Surface.Pixel(12, 8);
    EXPECT_EQ(0u, GetTempRenderTexturePool().GetTakenCount());
}

TEST_F(ImageFiltersGLES20Test, ACameraThatDoesNotClearCopiesTheScreenForItsFilters)
{
    m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(1, 0, 0, 1));
    // The overlay has the greater depth, so it renders second and finds the first camera's red
    // already on the screen.
    Camera& overlay = m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kDontClear, ColorRGBAf(0, 0, 0, 1));
    overlay.SetDepth(1.0f);
    Behaviour& light = *static_cast<Behaviour*>(AddComponentByName(overlay.GetGameObject(), "Light"));
    overlay.AddImageFilter(Filter(light, "vec4(1.0 - c.rgb, 1.0)"));
    EXPECT_TRUE(overlay.NeedsScreenGrab(overlay.CalculateNeedsImageFilterTexture()));

    RenderFrame();
    ASSERT_EQ(1u, gRuns.size());
    // Cyan is the inverse of the red that was on the screen. If the filter had read a target
    // cleared to the overlay's own black, the pixel would be white.
    EXPECT_TRUE(Near(0x00FFFFFF, m_Surface.Pixel(8, 8))) << std::hex << m_Surface.Pixel(8, 8);
}

TEST_F(ImageFiltersGLES20Test, BlitsDrawEveryPassOrOneAndRefuseOthers)
{
    RenderTexture& source = Cleared(ColorRGBAf(0, 0, 0, 1));
    RenderTexture& destination = Cleared(ColorRGBAf(0, 0, 0, 1));
    // With additive blending each pass adds a quarter of red, so the red value tells how many
    // passes ran: one gives 64, three give 191.
    Material& threePasses = m_Scene.objects.MakeMaterial(FilterShader("passes", "vec4(0.25, 0.0, 0.0, 1.0)", 3, "Blend One One"));
    struct Case
    {
        int pass;
        uint8_t red;
        // The valid indices are 0 to 2, and -1 asks for all passes. Both 3, one past the end, and
        // -2 must log one error and leave the destination black.
        int errors;
    } cases[] = {{-1, 191, 0}, {1, 64, 0}, {3, 0, 1}, {-2, 0, 1}};
    for (const Case& c : cases)
    {
        RenderTexture::SetActive(&destination);
        // Blending adds to what is already there, so without this clear the second case would
        // start from the first one's 191.
        m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1).GetPtr(), 1.0f, 0);
        int errors = 0;
        {
            LogCapture log;
            BlitWithMaterial(&source, &destination, &threePasses, c.pass, true);
            // The count is taken while the capture still exists; the expectations follow after it
            // has ended.
            errors = log.Count(kInvalidBlitPassMessage);
        }
        EXPECT_EQ(c.errors, errors) << c.pass;
        EXPECT_TRUE(Near(PackRGBA(c.red, 0, 0, 255), TexturePixel(destination, 4, 4))) << c.pass << " " << std::hex
                                                                                       << TexturePixel(destination, 4, 4);
    }
}

TEST_F(ImageFiltersGLES20Test, ACopyOfASourceStoredUpsideDownIsUpright)
{
    // Red below, green above.
    RenderTexture& source = Cleared(ColorRGBAf(0, 1, 0, 1));
    RenderTexture::SetActive(&source);
    // The scissor limits the next clear to rows 0 to 7, which leaves the upper half green. It is
    // switched off before Cleared makes the destination, which has to be filled completely.
    m_Device->SetScissorRect(0, 0, 16, 8);
    m_Device->Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1).GetPtr(), 1.0f, 0);
    m_Device->DisableScissor();
    RenderTexture::SetActive(nullptr);
    RenderTexture& destination = Cleared(ColorRGBAf(0, 0, 0, 1));

    BlitCopy(&source, &destination);
    EXPECT_TRUE(Near(kRed, TexturePixel(destination, 8, 2))) << std::hex << TexturePixel(destination, 8, 2);
    EXPECT_TRUE(Near(kGreen, TexturePixel(destination, 8, 13))) << std::hex << TexturePixel(destination, 8, 13);

    // Marks the same texels as stored the other way up, without touching them. The copy must now
    // flip: row 2 of the destination comes from row 13 of the source, which is green.
    source.CorrectVerticalTexelSize(false);
    BlitCopy(&source, &destination);
    EXPECT_TRUE(Near(kGreen, TexturePixel(destination, 8, 2))) << std::hex << TexturePixel(destination, 8, 2);
    EXPECT_TRUE(Near(kRed, TexturePixel(destination, 8, 13))) << std::hex << TexturePixel(destination, 8, 13);
}

TEST_F(ImageFiltersGLES20Test, MultiTapBlitsReadEachTapAtItsOffset)
{
    // One white column at x = 8 of a black texture, sampled point by point.
    RenderTexture& source = Cleared(ColorRGBAf(0, 0, 0, 1));
    // Point sampling keeps the column one texel wide; filtering could spread it into the
    // neighbouring pixels and blur the exact positions tested below.
    source.SetFilterMode(0);
    RenderTexture::SetActive(&source);
    m_Device->SetScissorRect(8, 0, 1, 16);
    m_Device->Clear(kGfxClearColor, ColorRGBAf(1, 1, 1, 1).GetPtr(), 1.0f, 0);
    m_Device->DisableScissor();
    RenderTexture::SetActive(nullptr);
    RenderTexture& destination = Cleared(ColorRGBAf(0, 0, 0, 1));
    // Red from the first tap, green from the second; blue shows the offsets' first pair.
    Material& taps = m_Scene.objects.MakeMaterial(FilterShader("taps", "vec4(c.r, d.g, _BlurOffsets.x * 0.25, 1.0)"));
    // The offsets are in texels, not in texture coordinates. The first x also reaches the shader
    // as _BlurOffsets.x, and 2 * 0.25 gives the blue of 128.
    const Vector2f offsets[2] = {Vector2f(2.0f, 0.0f), Vector2f(-3.0f, 0.0f)};

    BlitMultiTap(&source, &destination, &taps, offsets, 2);
    // The first tap reads two texels to the right: pixel 6 sees the column; the second three to
    // the left: pixel 11 does.
    EXPECT_TRUE(Near(PackRGBA(255, 0, 128, 255), TexturePixel(destination, 6, 8))) << std::hex << TexturePixel(destination, 6, 8);
    EXPECT_TRUE(Near(PackRGBA(0, 255, 128, 255), TexturePixel(destination, 11, 8))) << std::hex << TexturePixel(destination, 11, 8);
    // At the column itself the taps read x = 10 and x = 5, both black, so only the blue remains.
    // An unshifted tap would light this pixel.
    EXPECT_TRUE(Near(PackRGBA(0, 0, 128, 255), TexturePixel(destination, 8, 8))) << std::hex << TexturePixel(destination, 8, 8);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(ImageFiltersGLES20Test, ANativeTextureIsCopiedOverTheWholeScreenAndStaysItsOwners)
{
    // An 8 x 8 texture, red on its left half and green on its right, scaled up over the 16 x 16
    // screen; a scissor left on does not clip the copy.
    RenderTexture& small = m_Scene.MakeTexture(8);
    RenderTexture::SetActive(&small);
    m_Device->Clear(kGfxClearColor, ColorRGBAf(0, 1, 0, 1).GetPtr(), 1.0f, 0);
    m_Device->SetScissorRect(0, 0, 4, 8);
    m_Device->Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1).GetPtr(), 1.0f, 0);
    RenderTexture::SetActive(nullptr);
    // The blit under test takes a bare GL name, as a texture made outside the engine would have; 0
    // is never a texture in GL.
    const uint32_t name = uint32_t(m_Device->GetNativeTextureName(small.GetTextureID()));
    ASSERT_NE(0u, name);
    m_Device->SetScissorRect(0, 0, 1, 1);
    // The second round shows that the first neither deleted the texture nor used up its name.
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        m_Device->Clear(kGfxClearColor, ColorRGBAf(0, 0, 1, 1).GetPtr(), 1.0f, 0);
        ASSERT_TRUE(BlitNativeTextureOverScreen(name, 8, 8, GLES20TestSurface::kSize, GLES20TestSurface::kSize));
        // The image is scaled by two, so the colours meet between columns 7 and 8. Columns 2 and
        // 13 lie well away from that seam, where filtering cannot mix them.
        for (const int y : {1, 8, 14})
        {
            EXPECT_TRUE(Near(kRed, m_Surface.Pixel(2, y))) << y << " " << std::hex << m_Surface.Pixel(2, y);
            EXPECT_TRUE(Near(kGreen, m_Surface.Pixel(13, y))) << y << " " << std::hex << m_Surface.Pixel(13, y);
        }
    }
    EXPECT_EQ(GLboolean(GL_TRUE), glIsTexture(name)) << "the texture is still its owner's";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    // Nothing to draw without a texture or the copy material.
    EXPECT_FALSE(BlitNativeTextureOverScreen(0, 8, 8, GLES20TestSurface::kSize, GLES20TestSurface::kSize));
    // The name is still valid here, so the refusal can only come from the missing mapper. The slot
    // is filled again before TearDown clears the scene.
    SetManagerInSlot(kScriptMapperSlot, nullptr);
    EXPECT_FALSE(BlitNativeTextureOverScreen(name, 8, 8, GLES20TestSurface::kSize, GLES20TestSurface::kSize));
    SetManagerInSlot(kScriptMapperSlot, m_Mapper);
}
