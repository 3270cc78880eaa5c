/*
 * Runs scripted material, renderer, property block and drawing calls against a real ES 2.0 device
 * on a headless surface. Results are checked in up to four places: the text a script returns, the
 * console, native state, and pixels read back from the surface. SetUp creates the surface, the
 * entry points, the capabilities and the device in that order, and TearDown takes them down again
 * after the objects that use them. Much of the state is process-wide, such as the current device,
 * global properties, keywords and the last pass record, so it has to be put back for later tests.
 */
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/ExportGenerated/MaterialBindings.h"
#include "Runtime/ExportGenerated/MaterialPropertyBlockBindings.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
// The identity reads the same by rows and by columns, so it serves as input and as expected value
// whatever order the device stores.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The script host with the ES 2.0 device on the headless surface as the current device, identity
// view and projection, so a quad in clip space from a script covers the surface.
class RenderingBindings : public ScriptHostTest
{
protected:
    // The steps depend on each other: entry points need the surface, capability detection needs
    // the entry points, and the device is made once the capabilities are known. A failed surface
    // ends SetUp early, but TearDown still runs, so it has to cope with a device that was not
    // made.
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        ASSERT_TRUE(m_Surface.Create());
        m_GL = MakeCountingGLES20EntryPoints();
        GLContextCapsSource source(m_GL);
        {
            // The inner scope keeps the output of detection out of the captures that the tests
            // open later.
            ConsoleOutput quiet;
            DetectGLES20Caps(GetGraphicsCaps(), source, m_GL);
        }
        m_Device = std::make_unique<GfxDeviceGLES20>(m_GL, nullptr);
        SetGfxDevice(m_Device.get());
        m_Device->SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
        m_Device->SetViewMatrix(kIdentity);
        m_Device->SetWorldMatrix(kIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f::identity());
        // The active colour space is process-wide, so the old one is kept for TearDown before
        // gamma is set.
        m_SavedColorSpace = GetActiveColorSpace();
        SetActiveColorSpace(kGammaColorSpace);
        // The default shader is made for the device current when the first shader comes.
        CleanupShaders();
        // A fresh record means no pass has been set yet. The tests that draw without a pass depend
        // on it, whatever ran before them.
        GetLastSetPassRecord() = LastSetPassRecord();
    }

    // Game objects and shaders go first, while the device is still current. The global pointer is
    // cleared before the device is deleted, and the surface goes after the device.
    void TearDown() override
    {
        for (int id : m_GameObjects)
            if (auto* gameObject = DynamicObjectCast<GameObject>(FindObjectByInstanceID(id)))
                DestroyGameObjectHierarchy(*gameObject);
        CleanupShaders();
        // Values set through scripts as globals would otherwise be visible to later tests.
        GetGlobalProperties().Clear();
        GetLastSetPassRecord() = LastSetPassRecord();
        SetActiveColorSpace(m_SavedColorSpace);
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Surface.Destroy();
        // Detection filled the shared capability record and a test may have changed it, so it
        // returns to its defaults.
        GetGraphicsCaps().Reset();
        ScriptHostTest::TearDown();
    }

    // An empty argument list is passed as null. The vector is a parameter, so its storage lasts
    // until the call has returned.
    std::string Call(const char* className, const char* signature, std::vector<void*> arguments = {})
    {
        return InvokeForString((std::string("VezerTests.") + className + ":" + signature).c_str(), arguments.empty() ? nullptr : arguments.data());
    }

    MonoObject* CallForObject(const char* description, std::vector<void*> arguments = {})
    {
        return InvokeStatic(description, arguments.empty() ? nullptr : arguments.data());
    }

    // A scripted game object with a full-screen quad, destroyed with the test.
    MonoObject* QuadObject(const char* name)
    {
        // A managed string is passed as the object pointer itself, whereas the numbers in the
        // tests below are passed by address.
        MonoObject* wrapper = CallForObject("VezerTests.RendererApiCalls:QuadObject(string)", {mono_string_new(mono_domain_get(), name)});
        // The ID is noted and not the pointer, so TearDown can tell whether the object still
        // exists.
        if (Object* object = ManagedWrapperToObject(wrapper))
            m_GameObjects.push_back(object->GetInstanceID());
        return wrapper;
    }

    GLES20TestSurface m_Surface;
    GLES20EntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    std::vector<int> m_GameObjects;
    int m_SavedColorSpace = 0;
};
} // namespace

TEST_F(RenderingBindings, MaterialPropertiesByNameWithNeutralAnswersTagsAndKeywords)
{
    ConsoleOutput console;
    const std::string result = Call("MaterialApiCalls", "Properties()");
    console.Text();
    EXPECT_EQ(result, "Test/Flat Test/Flat 1|0.25 0.5 0.75 1 2 (1.0, 2.0, 3.0, 4.0)|0 0 0 0 0 True (0.0, 0.0) (1.0, 1.0) True|True False|Opaque fallback|[ONE,TWO] 0");
}

TEST_F(RenderingBindings, LerpClampsItsFactorAndLerpsMissingEndValuesTowardsZero)
{
    EXPECT_EQ(Call("MaterialApiCalls", "Lerp()"), "1 0.5 1 1 0|0 0 0 0|0.5 0.25 0.5 0.5 2|Test/Flat");
}

TEST_F(RenderingBindings, ASetRenderQueueSurvivesShaderChangesAndANullShaderReadsTheDefault)
{
    // The name of the default shader is asked of the native side, so the test does not fix which
    // shader that is.
    EXPECT_EQ(Call("MaterialApiCalls", "Queues()"), "2000 3000 2000 2000|3100 3000|True " + std::string(GetDefaultShader()->GetName()));
}

TEST_F(RenderingBindings, SetPassRefusesPassesOutsideTheShaderAndKeepsTheLastPassRecord)
{
    ConsoleOutput console;
    const std::string result = Call("MaterialApiCalls", "Passes()");
    console.Text();
    EXPECT_EQ(result, "False False True");
    // With one pass the only valid index is 0, so 1 and -1 lie just outside on either side, and
    // both have to be refused with a message.
    EXPECT_TRUE(console.Contains("Trying to access pass 1, but material 'Flat' subshader (0) has only 1 valid passes.")) << console.Text();
    EXPECT_TRUE(console.Contains("Trying to access pass -1, but material 'Flat' subshader (0) has only 1 valid passes.")) << console.Text();
    // SetUp put in an empty record, so the channels here come from the pass that was accepted.
    EXPECT_NE(GetLastSetPassRecord().channels, nullptr);
}

TEST_F(RenderingBindings, MissingShadersAndMaterialsRaiseOrLog)
{
    ConsoleOutput console;
    const std::string result = Call("MaterialApiCalls", "NullArguments()");
    console.Text();
    EXPECT_EQ(result, "NullReferenceException||NullReferenceException||NullReferenceException||NullReferenceException|");
    // A null source material is reported on the console, so the returned text alone would not show
    // it.
    EXPECT_TRUE(console.Contains("Trying to copy properties from null material.")) << console.Text();
}

TEST_F(RenderingBindings, GlobalValuesKeywordsAndLevelOfDetail)
{
    ConsoleOutput console;
    const std::string result = Call("MaterialApiCalls", "Globals()");
    console.Text();
    // Find asks the script mapper, which lists the data's shaders, not one made at run time.
    EXPECT_EQ(result, "False True True True|NullReferenceException||-1 150");
    for (const char* name : {"_GlobalA", "_GlobalB"})
    {
        // The lookup gives a pointer to four floats, or null for an unknown name, so it is checked
        // before the values are read.
        const float* value = LookupVector(&GetGlobalProperties(), FastPropertyName(name));
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(std::vector<float>(value, value + 4), (std::vector<float>{1, 2, 3, 4})) << name;
    }
    EXPECT_EQ(*LookupFloat(&GetGlobalProperties(), FastPropertyName("_GlobalF")), 7.0f);
    EXPECT_TRUE(console.Contains("SetGlobalTextureMatrixName: Invalid empty propertyName"));
    EXPECT_TRUE(console.Contains("SetGlobalTextureMatrixName: Invalid empty matrixName"));

    // Enabling keywords changes a process-wide set, so a copy is taken before the script touches
    // it.
    const ShaderKeywordSet saved = gShaderKeywords;
    // Looking the first keyword up before the flood gives it an index while the table still has
    // room.
    const int first = GetShaderKeyword("SCRIPT_KEY0");
    // Eighty names are more than the table can take. The last, SCRIPT_KEY79, then gets
    // kMaxShaderKeywords, the value that stands for no slot, while SCRIPT_KEY0 keeps its index and
    // can still be switched.
    int count = 80;
    // The temporary vector lives until the end of the full expression, so its data pointer stays
    // valid for the whole call. It must not be stored for later use.
    InvokeStatic("VezerTests.MaterialApiCalls:EnableKeywords(string,int)", std::vector<void*>{mono_string_new(mono_domain_get(), "SCRIPT_KEY"), &count}.data());
    EXPECT_TRUE(gShaderKeywords.IsEnabled(first));
    EXPECT_EQ(GetShaderKeyword("SCRIPT_KEY79"), kMaxShaderKeywords);  // the table is full: nothing changed for it
    InvokeStatic("VezerTests.MaterialApiCalls:DisableKeyword(string)", std::vector<void*>{mono_string_new(mono_domain_get(), "SCRIPT_KEY0")}.data());
    EXPECT_FALSE(gShaderKeywords.IsEnabled(first));
    // The enabled set is restored and the keyword table cleaned up, since a full table would leave
    // later tests no room for their own keywords.
    gShaderKeywords = saved;
    CleanupShaderKeywords();
}

TEST_F(RenderingBindings, RenderersHandOutTheirOwnMaterialCopiesAndKeepTheSharedOnes)
{
    ConsoleOutput console;
    const std::string result = Call("RendererApiCalls", "Instancing()");
    console.Text();
    // The suffix "(Instance)" marks a renderer's own copy, and a bare name is a shared material.
    // The two equal lists of copies followed by True show that a second read returns the same
    // copies and makes no new ones. In [A,B (Instance),C (Instance)] one slot holds a shared
    // material again.
    EXPECT_EQ(result, "[null] False|" + std::string(GetDefaultMaterial()->GetName()) + " (Instance) True True 1|"
                      "[A (Instance),B (Instance),C (Instance)] [A (Instance),B (Instance),C (Instance)] True|"
                      "[A,B (Instance),C (Instance)]|[null,A]|NullReferenceException|material array is null "
                      "NullReferenceException|material array is null 2|5 True|-1 7 (2.0, 3.0, 4.0, 5.0)|False True True True True True False|"
                      "(0.0, 0.0, 0.0) (1.0, 1.0, 0.0) True");
    EXPECT_TRUE(console.Contains("Lightmap index must be less than 256"));
    EXPECT_EQ(Call("RendererApiCalls", "Destroyed()"), "NullReferenceException||NullReferenceException||NullReferenceException|");
}

TEST_F(RenderingBindings, RenderDrawsWithTheLastScriptPassAndRefusesWithoutOne)
{
    MonoObject* quad = QuadObject("Quad");
    ConsoleOutput console;
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearAll, black, 1.0f, 0);
    // The call without a pass has to come first: once DrawNow has set a pass, the refusal could no
    // longer be provoked.
    InvokeStatic("VezerTests.RendererApiCalls:RenderWithoutPass(VezerEngine.GameObject)", std::vector<void*>{quad}.data());
    // The pixel is read before the next draw covers it, although it is compared further down.
    const uint32_t untouched = m_Surface.Pixel(8, 8);
    // The colour components are handed over by address, so they need variables of their own.
    float r = 0.0f, g = 1.0f, b = 0.0f;
    InvokeStatic("VezerTests.RendererApiCalls:DrawNow(VezerEngine.GameObject,single,single,single)", std::vector<void*>{quad, &r, &g, &b}.data());
    const uint32_t drawn = m_Surface.Pixel(8, 8);
    console.Text();
    EXPECT_TRUE(console.Contains("Render requires material.SetPass before!")) << console.Text();
    EXPECT_EQ(untouched, PackRGBA(0, 0, 0, 255));
    EXPECT_EQ(drawn, PackRGBA(0, 255, 0, 255));
    // Drawing places the quad through the world matrix, and the device must have its former matrix
    // back afterwards.
    EXPECT_EQ(std::vector<float>(m_Device->GetWorldMatrix(), m_Device->GetWorldMatrix() + 16), std::vector<float>(kIdentity, kIdentity + 16));
}

TEST_F(RenderingBindings, APropertyBlockKeepsEveryRecordAndTheRendererItsOwnCopy)
{
    MonoObject* quad = QuadObject("Quad");
    MonoObject* block = CallForObject("VezerTests.MaterialApiCalls:Block()");
    SharedPropertyBlock* shared = ManagedPropertyBlock(block);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->block.GetProperties().size(), 5u);
    // The first two records carry the same name: setting a property again adds a record and does
    // not replace the earlier one.
    EXPECT_EQ(shared->block.GetProperties()[0].name.index, shared->block.GetProperties()[1].name.index);
    // The buffer holds 29 floats. The repeated name keeps storage of its own; replacing a record
    // of four floats would leave 25.
    EXPECT_EQ(shared->block.GetBuffer().size(), 4u + 4u + 1u + 4u + 16u);

    InvokeStatic("VezerTests.RendererApiCalls:SetBlock(VezerEngine.GameObject,VezerEngine.MaterialPropertyBlock)", std::vector<void*>{quad, block}.data());
    auto* renderer = GetComponent<Renderer>(*static_cast<GameObject*>(ManagedWrapperToObject(quad)));
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetCustomProperties(), nullptr);
    // A different address shows that the renderer took a copy. Clearing the script's block next
    // must therefore leave the renderer's five records alone.
    EXPECT_NE(renderer->GetCustomProperties(), &shared->block);
    shared->block.Clear();
    EXPECT_EQ(renderer->GetCustomProperties()->GetProperties().size(), 5u);
    // A null block removes the renderer's properties altogether and does not leave an empty block
    // behind.
    InvokeStatic("VezerTests.RendererApiCalls:SetBlock(VezerEngine.GameObject,VezerEngine.MaterialPropertyBlock)", std::vector<void*>{quad, nullptr}.data());
    EXPECT_EQ(renderer->GetCustomProperties(), nullptr);

    EXPECT_EQ(Call("MaterialApiCalls", "BlockAfterDestroy()"), "NullReferenceException||NullReferenceException|");
}

TEST_F(RenderingBindings, MeshesDrawNowWithTheLastPassBySubmeshAndPlaceAndRestoreTheMatrices)
{
    ConsoleOutput console;
    const float black[4] = {0, 0, 0, 1};
    const uint32_t kBlack = PackRGBA(0, 0, 0, 255), kRed = PackRGBA(255, 0, 0, 255), kGreen = PackRGBA(0, 255, 0, 255);
    m_Device->Clear(kGfxClearAll, black, 1.0f, 0);
    InvokeStatic("VezerTests.GraphicsDrawCalls:NowWithoutPass()", nullptr);
    EXPECT_TRUE(console.Contains("DrawMesh requires material.SetPass before!")) << console.Text();
    // The two pixels lie in different halves of the surface, so neither submesh may have been
    // drawn.
    EXPECT_EQ(m_Surface.Pixel(4, 8), kBlack);
    EXPECT_EQ(m_Surface.Pixel(12, 8), kBlack);

    // Submesh 1 alone is the right half; submesh 0 moved by half a clip unit covers pixels 4 to 11.
    const struct
    {
        int submesh;
        float x;
        // The four columns sample each quarter of the 16 pixels. Submesh 0 spans clip x from -1 to
        // 0 and, moved by 0.5, from -0.5 to 0.5. Pixel positions follow from (x + 1) / 2 * 16,
        // which gives 4 and 12, so 6 and 10 are red while 2 and 14 stay black.
        uint32_t at2, at6, at10, at14;
    } cases[] = {{1, 0.0f, kBlack, kBlack, kRed, kRed}, {0, 0.5f, kBlack, kRed, kRed, kBlack}};
    for (const auto& c : cases)
    {
        // Without a clear per case, the red of the first submesh would still be there when the
        // second is checked.
        m_Device->Clear(kGfxClearAll, black, 1.0f, 0);
        // The table is const, and the argument array takes plain pointers, so the values are
        // copied into locals first.
        int submesh = c.submesh;
        float x = c.x;
        InvokeStatic("VezerTests.GraphicsDrawCalls:NowSubmesh(int,single)", std::vector<void*>{&submesh, &x}.data());
        EXPECT_EQ(m_Surface.Pixel(2, 8), c.at2) << c.submesh;
        EXPECT_EQ(m_Surface.Pixel(6, 8), c.at6) << c.submesh;
        EXPECT_EQ(m_Surface.Pixel(10, 8), c.at10) << c.submesh;
        EXPECT_EQ(m_Surface.Pixel(14, 8), c.at14) << c.submesh;
    }

    // Every submesh, once moved up and once down: the whole surface.
    m_Device->Clear(kGfxClearAll, black, 1.0f, 0);
    InvokeStatic("VezerTests.GraphicsDrawCalls:NowEverySubmesh()", nullptr);
    // Samples near both side edges at three heights show that the two placements together leave no
    // gap at the top, middle or bottom.
    for (int y : {1, 8, 14})
        for (int x : {1, 14})
            EXPECT_EQ(m_Surface.Pixel(x, y), kGreen) << x << "," << y;
    EXPECT_EQ(std::vector<float>(m_Device->GetWorldMatrix(), m_Device->GetWorldMatrix() + 16), std::vector<float>(kIdentity, kIdentity + 16));
    // The view matrix is compared as well as the world matrix, because an immediate draw must
    // leave both as it found them.
    EXPECT_EQ(std::vector<float>(m_Device->GetViewMatrix(), m_Device->GetViewMatrix() + 16), std::vector<float>(kIdentity, kIdentity + 16));

    EXPECT_EQ(Call("GraphicsDrawCalls", "NowWithoutMesh()"), "NullReferenceException|;NullReferenceException|");
}

TEST_F(RenderingBindings, ProceduralDrawsCountInTheFrameAndSeveralInstancesNeedInstancing)
{
    ConsoleOutput console;
    // The counters start from zero here, so the numbers below are totals for the draws of this
    // test.
    m_Device->GetFrameStats().ResetCounters();
    int vertices = 6, instances = 1;
    InvokeStatic("VezerTests.GraphicsDrawCalls:Procedural(int,int)", std::vector<void*>{&vertices, &instances}.data());
    EXPECT_EQ(m_Device->GetFrameStats().drawCalls, 1);
    EXPECT_EQ(m_Device->GetFrameStats().vertices, 6);
    EXPECT_EQ(m_Device->GetFrameStats().triangles, 6);
    // The detected capability is overridden to reach both branches on whatever device runs the
    // test. TearDown resets the record, so it is not restored here.
    GetGraphicsCaps().hasInstancing = false;
    instances = 3;
    InvokeStatic("VezerTests.GraphicsDrawCalls:Procedural(int,int)", std::vector<void*>{&vertices, &instances}.data());
    EXPECT_TRUE(console.Contains("Can't do instanced Graphics.DrawProcedural")) << console.Text();
    // The refused draw leaves only a message: the count stays at 1.
    EXPECT_EQ(m_Device->GetFrameStats().drawCalls, 1);
    GetGraphicsCaps().hasInstancing = true;
    InvokeStatic("VezerTests.GraphicsDrawCalls:Procedural(int,int)", std::vector<void*>{&vertices, &instances}.data());
    EXPECT_EQ(m_Device->GetFrameStats().drawCalls, 2);
    // Instances multiply the vertices: 6 vertices times 3 instances add 18 to the 6 of the first
    // draw, 24 in all, while the draw count rises by just one.
    EXPECT_EQ(m_Device->GetFrameStats().vertices, 6 + 18);
}
