// Cameras, GL, Gizmos, GeometryUtility, Screen and Display from scripts: conversions, settings, a
// render into a render texture read back, target buffers, planes, matrix stacks, viewport rounding
// and a quad's pixels on both devices.
#include "Runtime/ExportGenerated/CameraBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/ExportGenerated/DisplayBindings.h"
#include "Runtime/ExportGenerated/GLBindings.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "ScriptDeviceTestSupport.h"
#include "ScreenAndCamerasTestSupport.h"
#include "Common/CountInText.h"

namespace
{
// Script methods drive the cameras and GL calls and return their results as text; refusals that
// only log are looked up in the captured console output. Where text is not enough, the tests read
// the native side: the camera's queued renderers, the device's viewport or the pixels of the
// surface. Most tests run on the ES 2.0 fixture, and a second fixture repeats the quad and the
// matrix stacks on ES 1.1. Tests that change engine-wide state put it back before they end.
class ScriptCameraTest : public ScriptES20ScreenTest
{
protected:
    void SetUp() override
    {
        ScriptES20ScreenTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        // The built-in tags ("MainCamera"), as the player's tag manager registers them.
        ResetTagsAndLayers();
    }
    static std::string Call(const char* method, void** args = nullptr)
    {
        return InvokeForString((std::string("VezerTests.CameraCalls:") + method).c_str(), args);
    }
    // For calls that are expected to log: the messages end up in log, where the test can search or
    // count them.
    static std::string Call(const char* method, void** args, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.CameraCalls:") + method, args, log);
    }
    // A 16 x 16 render texture's wrapper.
    static MonoObject* Target() { return InvokeStatic("VezerTests.CameraCalls:NewTarget()", nullptr); }
};

bool Has(const std::string& log, const char* text) { return log.find(text) != std::string::npos; }
} // namespace

TEST_F(ScriptCameraTest, PointsConvertBetweenWorldViewportAndScreen)
{
    // Arguments follow Mono's invoke convention: an object is passed as its own pointer, a value
    // type as the address of the value, as with the int size further down.
    void* args[] = {Target()};
    // The target is 16 x 16, so screen (12, 8) is viewport (12/16, 8/16) = (0.75, 0.5), and
    // viewport (0.25, 0.75) is screen (4, 12). The depth passes through unchanged.
    EXPECT_EQ(Call("Conversions(VezerEngine.RenderTexture)", args),
              "12,8,2;0.75,0.5,2;1,0,2;0,0,5;0,0,1/0,0,1;0,0,1;0.25,0.75,3;4,12,3;16x16;1");
}

TEST_F(ScriptCameraTest, SettingsFollowTheirRulesAndCopiesLeaveHDR)
{
    void* args[] = {Target()};
    std::string log;
    EXPECT_EQ(Call("Settings(VezerEngine.RenderTexture)", args, log),
              "2,0.5;0.25,0.5,8;32,VezerEngine.VezerException| Array needs to contain exactly 32 floats for layerCullDistances.,"
              "System.NullReferenceException|(null),7;0.75,2,5,True,False,True;3,0,1,1");
    EXPECT_TRUE(Has(log, "Camera to copy from must not be null")) << log;
}

TEST_F(ScriptCameraTest, ARenderIntoARenderTextureReadsBackItsClearColour)
{
    int size = 8;
    void* args[] = {&size};
    std::string log;
    EXPECT_EQ(Call("RenderIntoTexture(int)", args, log), "255,128,0,255;128;True;True;True") << log;
}

TEST_F(ScriptCameraTest, ReplacementShadersDrawTheSceneByTagAndOnlyForTheirRender)
{
    std::string log;
    // Plain, replaced, replaced by a matching tag, a tag the object's shader does not share (not
    // drawn), a null shader (plain); then the camera's own replacement, a tag that matches
    // nothing, an explicit one over it, and the reset.
    EXPECT_EQ(Call("Replacement()", nullptr, log), "100,010,010,001,100;010,001,010,100") << log;
}

TEST_F(ScriptCameraTest, CamerasRenderIntoCubemapFacesByMask)
{
    // Every face, then only the masked face over red; an empty mask renders nothing and still
    // answers true. The camera's field of view and target come back.
    std::string log;
    // In the second group the fourth face alone is green; the other five keep their red.
    EXPECT_EQ(Call("Cubemaps()", nullptr, log),
              "True:0,255,0 0,255,0 0,255,0 0,255,0 0,255,0 0,255,0 ;True:255,0,0 255,0,0 255,0,0 0,255,0 255,0,0 255,0,0 "
              ";True;True,True;40,True")
        << log;
}

TEST_F(ScriptCameraTest, QueuedMeshesAreDrawnByTheirCamerasNextRenderOnly)
{
    std::string log;
    // For one camera: not by the other, once by it. Then a layer it does not see, a draw without
    // mesh (nothing) and one without material. Then for every camera.
    EXPECT_EQ(Call("QueuedMeshes()", nullptr, log), "001,100,001;001,001,rendered;100,100") << log;
    // The renderer scene outlives this test's cameras, so anything still queued in it is dropped
    // here and cannot be drawn by a later test.
    GetRendererScene().ClearIntermediateRenderers();
}

TEST_F(ScriptCameraTest, AQueuedMeshTakesItsDefaultsAndClampsLayerAndSubmesh)
{
    auto* camera = ManagedWrapperToTyped<Camera>(InvokeStatic("VezerTests.CameraCalls:QueuedDefaults()", nullptr));
    ASSERT_NE(camera, nullptr);
    const IntermediateRendererList& queued = camera->GetIntermediateRenderers();
    // Fatal, because the elements are indexed below.
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_TRUE(queued[0]->GetCastShadows());
    EXPECT_TRUE(queued[0]->GetReceiveShadows());
    EXPECT_EQ(queued[0]->GetLayer(), 4);
    EXPECT_EQ(queued[0]->GetTransformInfo().worldMatrix.GetPosition(), Vector3f(1, 2, 3));
    EXPECT_FALSE(queued[1]->GetCastShadows());
    EXPECT_TRUE(queued[1]->GetReceiveShadows());
    // Layer and submesh of the second mesh both end at 0 after clamping.
    EXPECT_EQ(queued[1]->GetLayer(), 0);
    EXPECT_EQ(queued[1]->GetSubmesh(), 0);
    EXPECT_EQ(queued[1]->GetTransformInfo().worldMatrix.GetPosition(), Vector3f(4, 5, 6));
    EXPECT_NE(queued[1]->GetMeshInstanceID(), 0);
    // A draw without a property block stores null, not an empty block; the second draw carries a
    // block with one property.
    EXPECT_EQ(queued[0]->GetCustomProperties(), nullptr);
    ASSERT_NE(queued[1]->GetCustomProperties(), nullptr);
    EXPECT_EQ(queued[1]->GetCustomProperties()->GetProperties().size(), 1u);
    // Destroying the camera gives its queued renderers back.
    DestroyGameObjectHierarchy(*camera->GetGameObjectPtr());
}

TEST_F(ScriptCameraTest, BlitsCopyOrDrawThroughTheirMaterialIntoTheirTarget)
{
    // The player's copy shader under its name, as the built-in resources give it.
    std::string copy;
    // The fatal checks all come before the manager slot and the render texture switch are changed.
    // An early return further down would skip the restoring at the end and leave both changed for
    // later tests.
    ASSERT_TRUE(ReadTextFile(copy, VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources/Internal-BlitCopy.shader"));
    void* source[] = {mono_string_new(mono_domain_get(), copy.c_str())};
    auto* copyShader = ManagedWrapperToTyped<Shader>(InvokeStatic("VezerTests.CameraCalls:ShaderFrom(string)", source));
    ASSERT_NE(copyShader, nullptr);
    // The slot is shared by the whole engine, so its manager is kept and a private mapper, which
    // knows just the copy shader, stands in for it.
    Object* savedMapper = GetManagerInSlot(kScriptMapperSlot);
    auto* mapper = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInSlot(kScriptMapperSlot, mapper);
    mapper->AddShader(*copyShader, "Hidden/BlitCopy");
    const bool renderTextures = RenderTexture::IsEnabled();
    RenderTexture::SetEnabled(true);

    std::string log;
    // Copied; through a material; a missing pass and null materials change nothing; several taps;
    // through a material into the active target, which stays active.
    EXPECT_EQ(Call("Blits()", nullptr, log), "100,010,010,001,010,True") << log;
    EXPECT_TRUE(Has(log, "Invalid pass number for Graphics.Blit")) << log;
    EXPECT_TRUE(Has(log, "Graphics.Blit: material is null")) << log;
    EXPECT_TRUE(Has(log, "Graphics.BlitMultiTap: material is null")) << log;
    RenderTexture::SetEnabled(renderTextures);
    // The old mapper returns to the slot before the private one is destroyed, so the slot never
    // points at a dead object.
    SetManagerInSlot(kScriptMapperSlot, savedMapper);
    DestroyObjectNow(mapper);
}

TEST_F(ScriptCameraTest, TheMainCameraIsTaggedAndEnabledAndAllCamerasListTexturesLast)
{
    EXPECT_EQ(Call("Finding()"), "True,True;Second,First,Offscreen,");
}

TEST_F(ScriptCameraTest, TargetBuffersTakeOnlyMatchingSurfacesOfTheirOwnTextures)
{
    std::string log;
    EXPECT_EQ(Call("TargetBuffers()", nullptr, log), "16x16;16x16;16x16;8x8;16x16");
    // The screen's buffer has no surface and reads as 0 x 0, so a texture's buffer paired with it
    // is refused on the size before the mixing check.
    EXPECT_EQ(CountInText(log, "Camera.SetTargetBuffers can only accept RenderBuffers with same ext."), 2) << log;
    EXPECT_EQ(CountInText(log, "Camera.SetTargetBuffers: a RenderBuffer does not belong to its RenderTexture"), 1) << log;
}

TEST_F(ScriptCameraTest, DestroyedCamerasRaiseAndNullArgumentsAreRefusedWithAMessage)
{
    std::string log;
    // Using a destroyed camera raises with an empty message, whereas a refused null argument just
    // logs, and the last two calls answer False.
    EXPECT_EQ(Call("Destroyed()", nullptr, log),
              "System.NullReferenceException|;System.NullReferenceException|;System.NullReferenceException|;False;False");
    EXPECT_TRUE(Has(log, "Cubemap must not be null")) << log;
    EXPECT_TRUE(Has(log, "Render texture must be a cubemap")) << log;
    EXPECT_TRUE(Has(log, "Camera to copy from must not be null")) << log;
}

TEST_F(ScriptCameraTest, FrustumPlanesNeedSixElementsAndBoxesTestAgainstThem)
{
    // Each plane is written as normal@distance. Together they bound the cube from -1 to 1: for
    // 1,0,0@1 the sum x + 1 is zero at x = -1 and negative beyond it.
    EXPECT_EQ(Call("Planes()"), "1,0,0@1 -1,0,0@1 0,1,0@1 0,-1,0@1 0,0,1@1 0,0,-1@1 ;True,False,True,True");
    // More than six elements are accepted. The length -1 is reported as 0, the same as an array
    // with no elements.
    const struct
    {
        int length;
        const char* expected;
    } cases[] = {
        {6, "written"},
        {7, "written"},
        {5, "System.ArgumentException|Planes array must be at least 6 in length, but is 5"},
        {-1, "System.ArgumentException|Planes array must be at least 6 in length, but is 0"},
    };
    for (const auto& c : cases)
    {
        // A copy, because the argument array takes pointers to non-const data and the case is
        // const.
        int length = c.length;
        void* args[] = {&length};
        EXPECT_EQ(Call("ShortPlanes(int)", args), c.expected) << c.length;
    }
    EXPECT_EQ(Call("GizmoValues()"), "1,1,1,1;1");
}

TEST_F(ScriptCameraTest, MatrixStacksRestoreAndOverflowWithAMessagePerStack)
{
    EXPECT_EQ(InvokeForString("VezerTests.GLCalls:Stacks()", nullptr), "1,0,3,4;True,True");
    std::string log;
    // The values come back in reverse order of pushing. The two extra 1s at the end are pops from
    // an empty stack, which leave the matrix as it is. With one full and two empty messages for a
    // stack, three stacks give the 3 and 6 expected below.
    EXPECT_EQ(CallQuietly("VezerTests.GLCalls:DeepStacks()", nullptr, log), "15,14,13,12,11,10,9,8,7,6,5,4,3,2,1,1,1,");
    const size_t full = CountInText(log, "Matrix stack full depth reached");
    const size_t empty = CountInText(log, "Matrix stack empty");
    EXPECT_EQ(full, 3u) << log;
    EXPECT_EQ(empty, 6u) << log;
    EXPECT_EQ(InvokeForString("VezerTests.GLCalls:Invalidate()", nullptr), "4,False");
    // The refused modes include those lying between accepted ones, so a plain range check would
    // not pass; -1 covers negative input.
    for (int mode : {0, 2, 3, 6, 8, -1})
    {
        void* args[] = {&mode};
        EXPECT_EQ(InvokeForString("VezerTests.GLCalls:Begin(int)", args), "VezerEngine.VezerException|Invalid mode for GL.Begin") << mode;
    }
    for (int mode : {1, 4, 5, 7})
    {
        void* args[] = {&mode};
        EXPECT_EQ(InvokeForString("VezerTests.GLCalls:Begin(int)", args), "drawn") << mode;
    }
}

TEST_F(ScriptCameraTest, ViewportsRoundToPixelsAndNegativeSizesBecomeZero)
{
    // Halves round upwards, also below zero: 10.5 gives 11 and -0.5 gives 0, while -1.6 gives -2.
    // Position may stay negative, but a width of -2 becomes 0. A height of 1e20 stops at the
    // largest int, since converting an out-of-range float directly is undefined in C++.
    const struct
    {
        float x, y, width, height;
        int expected[4];
    } cases[] = {
        {10.5f, -0.5f, 99.4f, 50.6f, {11, 0, 99, 51}},
        {3.0f, 4.0f, -2.0f, -0.6f, {3, 4, 0, 0}},
        {-1.6f, 0.49f, 0.49f, 1e20f, {-2, 0, 0, 2147483647}},
    };
    for (const auto& c : cases)
    {
        float x = c.x, y = c.y, w = c.width, h = c.height;
        void* args[] = {&x, &y, &w, &h};
        InvokeStatic("VezerTests.GLCalls:Viewport(single,single,single,single)", args);
        // Read back from the device, so the whole path from the script's floats to the device's
        // integers is covered.
        int viewport[4] = {};
        m_Device->GetViewport(viewport);
        EXPECT_EQ(std::vector<int>(viewport, viewport + 4), std::vector<int>(c.expected, c.expected + 4)) << c.x << " " << c.width;
    }
}

namespace
{
// One source serves both stages: VERTEX or FRAGMENT selects the half that is compiled. Positions
// pass through without a matrix.
constexpr const char* kVertexColorProgram = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
                                            "attribute vec4 _glesColor;\nvarying vec4 c;\n"
                                            "void main() { gl_Position = _glesVertex; c = _glesColor; }\n#endif\n"
                                            "#ifdef FRAGMENT\nvarying vec4 c;\nvoid main() { gl_FragColor = c; }\n#endif\n";

// The program has no uniforms, so this source answers that it has no value for any name.
class NoValues : public ShaderPropertySource
{
public:
    bool GetVector(const std::string&, float*) override { return false; }
    bool GetMatrix(const std::string&, float*) override { return false; }
};

} // namespace

// On the 2.0 device the pass's program is the vertex-colour program above, which takes positions
// as clip coordinates; the script's quads are given in them.
TEST_F(ScriptCameraTest, AQuadOfTheScriptIsDrawnOnTheES20Device)
{
    std::vector<std::string> errors;
    std::unique_ptr<GpuProgram> program = m_Device->CreateGpuProgram(kVertexColorProgram, errors, nullptr, nullptr);
    // Also guards the cast below, which relies on the 2.0 device having created a program of its
    // own type.
    ASSERT_TRUE(program != nullptr && program->IsSupported());
    NoValues values;
    m_Device->SetGlslProgram(static_cast<GlslGpuProgramGLES20*>(program.get()), &values);
    // In clip coordinates x from -1 to 0 is the left half of the surface, so pixel 2 must be red
    // and pixel 12 must show the blue clear colour.
    float a = -1.0f, b = -1.0f, c = 0.0f, d = 1.0f;
    bool clearColor = true;
    void* args[] = {&a, &b, &c, &d, &clearColor};
    InvokeStatic("VezerTests.GLCalls:ClearAndDrawQuad(single,single,single,single,bool)", args);
    EXPECT_EQ(m_Surface.Pixel(2, 8), PackRGBA(255, 0, 0, 255));
    EXPECT_EQ(m_Surface.Pixel(12, 8), PackRGBA(0, 0, 255, 255));
    // The argument array holds addresses, so changing the variables is enough for the second call.
    // It draws the right half without clearing; pixel 2 staying red proves that the clear was
    // skipped.
    a = 0.0f, c = 1.0f, clearColor = false;
    InvokeStatic("VezerTests.GLCalls:ClearAndDrawQuad(single,single,single,single,bool)", args);
    EXPECT_EQ(m_Surface.Pixel(2, 8), PackRGBA(255, 0, 0, 255));
    EXPECT_EQ(m_Surface.Pixel(12, 8), PackRGBA(255, 0, 0, 255));
    // The program and its value source are locals, so the device must let go of both before they
    // are destroyed.
    m_Device->SetGlslProgram(nullptr, nullptr);
}

namespace
{
// The 1.1 counterpart of the fixture above: it adds the screen and cameras itself, creating them
// only once the device is up.
class ScriptES11CameraTest : public ScriptES11Test
{
protected:
    void SetUp() override
    {
        ScriptES11Test::SetUp();
        if (!HasFatalFailure())
            m_Screen = std::make_unique<ScreenAndCameras>();
    }
    void TearDown() override
    {
        // Released before the base class takes down the device they were created on.
        m_Screen.reset();
        ScriptES11Test::TearDown();
    }
    std::unique_ptr<ScreenAndCameras> m_Screen;
};
} // namespace

// On the 1.1 device the quads go through LoadOrtho's unit square.
TEST_F(ScriptES11CameraTest, AQuadOfTheScriptIsDrawnOnTheES11Device)
{
    // Here x runs from 0 to 1 across the surface, so 0 to 0.5 is the left half, the same area as
    // -1 to 0 in the 2.0 test.
    float a = 0.0f, b = 0.0f, c = 0.5f, d = 1.0f;
    bool clearColor = true;
    void* args[] = {&a, &b, &c, &d, &clearColor};
    InvokeStatic("VezerTests.GLCalls:ClearAndDrawQuad(single,single,single,single,bool)", args);
    uint8_t left[4], right[4];
    m_Surface.Pixel(2, 8, left);
    m_Surface.Pixel(12, 8, right);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(std::vector<int>(left, left + 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<int>(right, right + 4), (std::vector<int>{0, 0, 255, 255}));
    a = 0.5f, c = 1.0f, clearColor = false;
    InvokeStatic("VezerTests.GLCalls:ClearAndDrawQuad(single,single,single,single,bool)", args);
    m_Surface.Pixel(2, 8, left);
    m_Surface.Pixel(12, 8, right);
    EXPECT_EQ(std::vector<int>(left, left + 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<int>(right, right + 4), (std::vector<int>{255, 0, 0, 255}));
    // The matrix stacks must give the same answer here as on the 2.0 device.
    EXPECT_EQ(InvokeForString("VezerTests.GLCalls:Stacks()", nullptr), "1,0,3,4;True,True");
}
