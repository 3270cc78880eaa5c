// Pass state reaches the device in its fixed order; programs choose their variant by keywords.
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/Program.h"
#include "External/ShaderScript/ShaderState.h"
#include "RecordingShaderDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"

#include <gtest/gtest.h>

namespace
{
// Applies pass states to a recording device and compares the log of calls, and checks how programs
// pick a variant and which inputs change a pass's state hash. Values come from a property sheet
// that a test fills and changes between steps; the log is cleared before each new step so that it
// holds the calls of one apply. The fixture starts the object model and installs the device, and
// afterwards puts back the globals the tests change, the enabled keywords and the stencil switch.
// Stencil descriptions and fog values are checked without the fixture.
class PassStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartObjectModelForTests();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        // The device is a member that dies with the fixture, so the global pointer is cleared
        // first.
        SetGfxDevice(nullptr);
        gShaderKeywords.Reset();
        gPassStencilEnabled = true;
    }

    // Made from an empty text, so the result has no GPU program of its own unless makePrograms is
    // set on the device at that moment. Error messages are dropped. The callers pass the pointer
    // on to a Program.
    ShaderScript::SubProgram* NewSubProgram()
    {
        std::vector<std::string> errors;
        return new ShaderScript::SubProgram("", errors);
    }

    RecordingShaderDevice m_Device;
};

using Calls = std::vector<std::string>;
} // namespace

// One state is applied again and again with small changes, so each step starts from what the
// earlier ones left in the state and the sheet.
TEST_F(PassStateTest, ApplyPassStateSendsTheStateInItsFixedOrder)
{
    PropertySheet sheet;
    const FastPropertyName stencil("_PassStencilRef");
    ShaderState state;
    // With a name set, the reference is read from the sheet at each apply, so changing the sheet
    // is enough to change what the device receives.
    state.stencilReference.name = stencil;

    // Lighting off, no vertex program: no material; no own fog.
    sheet.SetFloat(stencil, 2.7f);
    // The result is the channel bindings of the vertex program, and null when there is none.
    EXPECT_EQ(nullptr, ApplyPassState(state, &sheet));
    EXPECT_EQ((Calls{"DisableFog", "SetShaders", "Lighting off", "Color", "Blend", "Depth", "Raster", "Stencil"}),
              m_Device.passCalls);
    // The fraction is cut off: 2.7 becomes 2, where rounding would give 3.
    EXPECT_EQ(2, m_Device.stencilRef);

    // The scene's fog, lighting on, a negative reference truncated toward zero.
    RenderSettings* fog = static_cast<RenderSettings*>(ProduceObject<RenderSettings>(kMemDefault, kCreateObjectDefault));
    fog->Reset();
    fog->SetUseFog(true);
    // -1 means that the pass states no fog mode and takes the scene's. The same state therefore
    // gives a fog call now and DisableFog once the scene's fog is switched off below.
    state.fogMode = -1;
    state.lighting = true;
    sheet.SetFloat(stencil, -1.5f);
    m_Device.passCalls.clear();
    ApplyPassState(state, &sheet);
    EXPECT_EQ((Calls{"Fog 3", "SetShaders", "Lighting on", "Material", "Color", "Blend", "Depth", "Raster", "Stencil"}),
              m_Device.passCalls);
    // Truncating -1.5 toward zero gives -1; rounding down would give -2.
    EXPECT_EQ(-1, m_Device.stencilRef);
    fog->SetUseFog(false);
    m_Device.passCalls.clear();
    ApplyPassState(state, &sheet);
    EXPECT_EQ("DisableFog", m_Device.passCalls.front());
    DeleteObjectWithLabel(fog);

    // A vertex program sends the material with lighting off and answers its channels; while the
    // light pre-pass owns the stencil buffer no stencil state goes out.
    auto* program = new ShaderScript::Program(1);
    // Set around this one construction, so that just this sub-program gets a recorded GPU program,
    // whose address can be looked for in the device's vertex slot.
    m_Device.makePrograms = true;
    ShaderScript::SubProgram* vertex = NewSubProgram();
    m_Device.makePrograms = false;
    program->AddSubProgram(vertex, ShaderKeywordSet());
    state.SetProgram(ShaderState::kVertexProgram, program);
    // Gives up the test's own reference. The state holds one of its own, and the program goes on
    // being used below.
    program->Release();
    state.lighting = false;
    gPassStencilEnabled = false;
    m_Device.passCalls.clear();
    EXPECT_EQ(&vertex->GetChannels(), ApplyPassState(state, &sheet));
    EXPECT_EQ((Calls{"DisableFog", "SetShaders", "Lighting off", "Material", "Color", "Blend", "Depth", "Raster"}),
              m_Device.passCalls);
    ASSERT_NE(nullptr, vertex->GetGpuProgram());
    EXPECT_EQ(vertex->GetGpuProgram(), m_Device.shaders[kShaderVertex]) << "program type 1 is the device's vertex slot";

    // A huge reference saturates instead of overflowing.
    gPassStencilEnabled = true;
    // 1e20 does not fit an int, and converting such a float directly is undefined in C++, so the
    // value has to be limited before the conversion.
    sheet.SetFloat(stencil, 1e20f);
    ApplyPassState(state, &sheet);
    EXPECT_EQ(2147483647, m_Device.stencilRef);
}

// Sets the relevant capabilities itself, so the outcome does not depend on what the device
// reports, then turns them one at a time against a blend that needs them.
TEST_F(PassStateTest, BlendDescriptionsNeedTheDeviceCapabilities)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // Capabilities are process-wide; this copy is written back once the blend checks are over.
    const GraphicsCaps saved = caps;
    ShaderState state;
    caps.hasBlendSquare = false;
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSub = true;
    caps.hasBlendMinMax = false;
    EXPECT_TRUE(state.IsSupportedByDevice());
    // A source factor of the source colour multiplies the colour by itself, which needs the
    // blend-square capability that is off here.
    state.blendDescription.srcBlend = kBlendSrcColor;
    EXPECT_FALSE(state.IsSupportedByDevice());
    // Colour and alpha use the same factors and the same operation, so the max operation is the
    // one thing that can be refused here.
    state.blendDescription = GfxBlendState{kBlendOne, kBlendOne, kBlendOne, kBlendOne, kBlendOpMax, kBlendOpMax, 15, 0, 0};
    EXPECT_FALSE(state.IsSupportedByDevice());
    caps.hasBlendMinMax = true;
    EXPECT_TRUE(state.IsSupportedByDevice());
    caps.hasSeparateAlphaBlend = false;
    // The alpha destination factor is now zero while the colour one is still one. Blending that
    // differs between colour and alpha needs the separate-alpha capability, switched off in the
    // line above.
    state.blendDescription.dstBlendAlpha = kBlendZero;
    EXPECT_FALSE(state.IsSupportedByDevice());
    caps = saved;

    // An unusable program marks the state and is not stored.
    auto* refused = new ShaderScript::Program(0);
    refused->AddSubProgram(NewSubProgram(), ShaderKeywordSet()); // beyond the capacity
    EXPECT_FALSE(refused->IsUsable());
    // 0 comes back for a refused program. The state remembers the refusal in a flag, since the
    // empty slot alone would look like a pass that never had a program.
    EXPECT_EQ(0u, state.SetProgram(ShaderState::kFragmentProgram, refused));
    EXPECT_EQ(nullptr, state.GetProgram(ShaderState::kFragmentProgram));
    EXPECT_TRUE(state.HasUnusableProgram());
    // The state did not keep the program, so the reference from its creation is still the test's
    // to drop.
    refused->Release();
}

// Each row gives the keyword sets of the variants, the enabled keywords and the index of the
// variant that must win.
TEST_F(PassStateTest, VariantsScoreByEnabledKeywords)
{
    const int screen = GetShaderKeyword("SHADOWS_SCREEN"), lightmap = GetShaderKeyword("LIGHTMAP_ON"),
              dirLightmap = GetShaderKeyword("DIRLIGHTMAP_ON");
    auto keywords = [](std::initializer_list<int> numbers) {
        ShaderKeywordSet set;
        for (int n : numbers)
            set.Enable(n);
        return set;
    };
    struct Case
    {
        const char* what;
        std::vector<ShaderKeywordSet> variants;
        ShaderKeywordSet enabled;
        int winner;
    };
    // A wanted keyword that is off costs more than one that is on brings. With LIGHTMAP_ON alone
    // enabled, the variant that also wants DIRLIGHTMAP_ON loses to the one that wants LIGHTMAP_ON
    // only; with both enabled it wins.
    const Case cases[] = {
        {"a keyword on beats none", {keywords({}), keywords({screen})}, keywords({screen}), 1},
        {"a keyword off loses sixteen", {keywords({}), keywords({screen})}, keywords({}), 0},
        {"an extra keyword that is off", {keywords({lightmap}), keywords({lightmap, dirLightmap})}, keywords({lightmap}), 0},
        {"all on: the most keywords", {keywords({lightmap}), keywords({lightmap, dirLightmap})}, keywords({lightmap, dirLightmap}), 1},
        {"equal masks: the first", {keywords({lightmap}), keywords({lightmap})}, keywords({lightmap}), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The capacity is fixed at construction and must cover all the variants, because adding
        // one beyond it makes the program unusable.
        ShaderScript::Program program(int(c.variants.size()));
        std::vector<ShaderScript::SubProgram*> made;
        for (ShaderKeywordSet set : c.variants)
        {
            made.push_back(NewSubProgram());
            program.AddSubProgram(made.back(), set);
        }
        // The choice reads this global set, so it is assigned before the first query; the fixture
        // resets it afterwards.
        gShaderKeywords = c.enabled;
        EXPECT_EQ(made[size_t(c.winner)], program.GetCurrentSubProgram());
        EXPECT_EQ(made[size_t(c.winner)], program.GetCurrentSubProgram()) << "cached";
        EXPECT_TRUE(program.IsUsable());
    }
    // Room for a variant is not enough: without any sub-program there is nothing to choose and the
    // program is unusable.
    ShaderScript::Program empty(1);
    EXPECT_EQ(nullptr, empty.GetCurrentSubProgram());
    EXPECT_FALSE(empty.IsUsable());

    ShaderScript::Program shadows(1);
    shadows.AddSubProgram(NewSubProgram(), keywords({screen}));
    shadows.GetSourceChannelMask();
    EXPECT_TRUE(shadows.HasShadowVariants());
}

TEST_F(PassStateTest, PassesApplyTheirStateAndHashTheirValues)
{
    using ShaderScript::Pass;
    Pass* pass = new Pass(Pass::kPassNormal);
    pass->GetTextureStages().resize(1);
    PropertySheet sheet;
    ASSERT_TRUE(pass->IsSupported(&sheet));
    // Whatever the support check sent to the device is cleared away, leaving the calls of
    // ApplyPass alone in the log.
    m_Device.passCalls.clear();
    EXPECT_EQ(&pass->GetChannels(), pass->ApplyPass(&sheet));
    EXPECT_EQ("Combiners", m_Device.passCalls.back()) << "no fragment program: the fixed-function stages";

    const uint32_t hash = pass->ComputeStateHash(ShaderKeywordSet(), &sheet);
    EXPECT_EQ(hash, pass->ComputeStateHash(ShaderKeywordSet(), &sheet));
    // The enabled keywords go into the hash beside the sheet's values, so another keyword set
    // gives another hash.
    EXPECT_NE(hash, pass->ComputeStateHash(ShaderKeywordSet(1, 0), &sheet));

    // Light modes: by the tag (any case), else by the lighting.
    EXPECT_EQ(ShaderScript::kLightModeAlways, pass->GetLightMode());
    // As long as there is no LightMode tag, lighting switched on makes this a vertex-lit pass
    // instead of an Always one.
    pass->GetState().lighting = true;
    EXPECT_EQ(ShaderScript::kLightModeVertex, pass->GetLightMode());
    pass->GetTags()[ShaderTagID("LightMode")] = ShaderTagID("forwardbase");
    pass->GetTags()[ShaderTagID("RequireOptions")] = ShaderTagID("softvegetation");
    EXPECT_EQ(ShaderScript::kLightModeForwardBase, pass->GetLightMode());
    EXPECT_EQ(uint32_t(4 << 16 | 1), pass->GetLightModeWord());
    // Overwrites the entry made above as "LightMode", since tag names ignore case. An unknown mode
    // counts as Always although lighting is still on: once the tag exists, the lighting is no
    // longer asked.
    pass->GetTags()[ShaderTagID("LIGHTMODE")] = ShaderTagID("Sideways");
    EXPECT_EQ(ShaderScript::kLightModeAlways, pass->GetLightMode());

    // Channels of the default wiring: vertex, the lit normal, the stage's coordinates.
    pass->GetTags().clear();
    // 1 + 2 + 8 = 11. The normal's bit is there because lighting was switched on above, and bit 3
    // comes from the single texture stage.
    EXPECT_EQ(uint32_t(1 << 0 | 1 << 1 | 1 << 3), pass->CalculateChannels(&sheet));
    pass->Release();

    // A grab pass without a camera does nothing.
    Pass* grab = new Pass(Pass::kPassGrab);
    m_Device.passCalls.clear();
    EXPECT_EQ(nullptr, grab->ApplyPass(&sheet));
    EXPECT_TRUE(m_Device.passCalls.empty());
    grab->Release();
}

// Three sets of face operations are combined into one device description, with the cull mode
// deciding which face the generic set goes to.
TEST(StencilDescription, FacesTakeTheGenericTheFrontAndTheBackValues)
{
    const StencilFaceOps none;
    StencilFaceOps generic, front, back;
    generic.compare = kFuncEqual;
    generic.pass = kStencilOpReplace;
    front.compare = kFuncLess;
    back.fail = kStencilOpZero;
    struct Case
    {
        const char* what;
        StencilFaceOps generic;
        int cull;
        uint32_t frontCompare, frontPass, backCompare, backFail;
        bool enabled;
    };
    // With Cull Back the generic Equal and Replace go to the front face, and the back keeps its
    // own Always and Zero. With Cull Front the generic set goes to the back and the front keeps
    // Less. A generic set left at its defaults replaces neither.
    const Case cases[] = {
        {"generic to the front, Back to the back", generic, kCullBack, kFuncEqual, kStencilOpReplace, kFuncAlways, kStencilOpZero, true},
        {"Cull Front swaps the generic to the back", generic, kCullFront, kFuncLess, kStencilOpKeep, kFuncEqual, kStencilOpKeep, true},
        {"default generic: Front and Back", none, kCullBack, kFuncLess, kStencilOpKeep, kFuncAlways, kStencilOpZero, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The write mask is passed as 300 on purpose and has to arrive as 255; cut to a byte it
        // would be 44.
        const GfxStencilState s = MakeStencilDescription(255, 300, c.generic, front, back, c.cull);
        EXPECT_EQ(c.frontCompare, s.stencilFuncFront);
        EXPECT_EQ(c.frontPass, s.stencilPassOpFront);
        EXPECT_EQ(c.backCompare, s.stencilFuncBack);
        EXPECT_EQ(c.backFail, s.stencilFailOpBack);
        EXPECT_EQ(c.enabled, s.stencilEnable != 0);
        EXPECT_EQ(255, s.writeMask) << "a mask past a byte saturates";
    }
    // With defaults throughout, the description is disabled but its compare function is still
    // Always.
    const GfxStencilState off = MakeStencilDescription(255, 255, none, none, none, kCullBack);
    EXPECT_EQ(0, off.stencilEnable);
    EXPECT_EQ(uint32_t(kFuncAlways), off.stencilFuncBack);
}

// A hash must repeat for equal values and change with any value that the pass's programs read,
// whatever the order in which the sheet was edited.
TEST_F(PassStateTest, StateHashFollowsTheValuesTheProgramsRead)
{
    using ShaderScript::Pass;
    Pass* pass = new Pass(Pass::kPassNormal);
    auto* program = new ShaderScript::Program(1);
    ShaderScript::SubProgram* fragment = NewSubProgram();
    // Declares the parameter that ties the hash to _HashTint: the hash covers the values a program
    // asks for by name.
    fragment->GetParams(0).AddVectorParam("_HashTint", 0, 1);
    program->AddSubProgram(fragment, ShaderKeywordSet());
    pass->GetState().SetProgram(ShaderState::kFragmentProgram, program);
    program->Release();

    PropertySheet sheet;
    sheet.SetFloat(FastPropertyName("_HashTint"), 1.0f);
    const uint32_t hash = pass->ComputeStateHash(ShaderKeywordSet(), &sheet);
    EXPECT_EQ(hash, pass->ComputeStateHash(ShaderKeywordSet(), &sheet));
    sheet.SetFloat(FastPropertyName("_HashTint"), 2.0f);
    EXPECT_NE(hash, pass->ComputeStateHash(ShaderKeywordSet(), &sheet));
    sheet.SetFloat(FastPropertyName("_HashTint"), 1.0f);
    // Going back to 1.0 gives the first hash again, so it depends on the present values and not on
    // how often the sheet was changed.
    EXPECT_EQ(hash, pass->ComputeStateHash(ShaderKeywordSet(), &sheet));

    // Values past the stack buffer are hashed from the heap the same way.
    for (int i = 0; i < 40; ++i)
        fragment->GetParams(0).AddMatrixParam("_HashMatrix" + std::to_string(i), i + 1, 4, 4);
    // Forty 4x4 float matrices take 40 * 64 = 2560 bytes, which puts the block over this size.
    ASSERT_GT(fragment->GetParams(0).GetValueSize(), 2000);
    const uint32_t large = pass->ComputeStateHash(ShaderKeywordSet(), &sheet);
    EXPECT_EQ(large, pass->ComputeStateHash(ShaderKeywordSet(), &sheet));
    float matrix[16] = {};
    // Just the last of the forty matrices is set, so a hash that stopped before the end of the
    // block would miss it. Zeros also have to differ from a matrix that has no value in the sheet.
    sheet.SetMatrix(FastPropertyName("_HashMatrix39"), matrix);
    EXPECT_NE(large, pass->ComputeStateHash(ShaderKeywordSet(), &sheet));

    // The same values on another pass hash differently: the pass is part of the identity.
    Pass* other = new Pass(Pass::kPassNormal);
    EXPECT_NE(other->ComputeStateHash(ShaderKeywordSet(), &sheet), pass->ComputeStateHash(ShaderKeywordSet(), &sheet));

    // With a fragment program and no vertex program the program's textures bind their channels.
    fragment->GetParams(0).AddTextureParam("_HashTex", 0, kTexDim2D);
    sheet.SetTexture(FastPropertyName("_HashTex"), 5, kTexDim2D).SetTexGenMode(kTexGenSphereMap);
    // 1 + 2 = 3: position and normal. No coordinate channel is asked for, because sphere mapping
    // generates the coordinates.
    EXPECT_EQ(uint32_t(1 << 0 | 1 << 1), pass->CalculateChannels(&sheet)) << "sphere mapping needs the normal";
    other->Release();
    pass->Release();
}

// Target 4 stands for the coordinates of all units, and target 5 + n for those of unit n.
// Calculating the channels replaces the first by the second where a stage really reads
// coordinates.
TEST_F(PassStateTest, StatedBindingsSpreadTheGenericCoordinatesOverTheStages)
{
    using ShaderScript::Pass;
    Pass* pass = new Pass(Pass::kPassNormal);
    pass->GetTextureStages().resize(2);
    pass->GetTextureStages()[0].textureName = FastPropertyName("_SpreadA");
    pass->GetTextureStages()[1].textureName = FastPropertyName("_SpreadB");
    PropertySheet sheet;
    sheet.SetTexture(FastPropertyName("_SpreadA"), 3, kTexDim2D);
    sheet.SetTexture(FastPropertyName("_SpreadB"), 4, kTexDim2D).SetTexGenMode(kTexGenObject);
    pass->GetChannels().BindChannel(4, 4); // TEXCOORD1 to every unit
    // Called for its effect on the pass's bindings; the returned mask is not needed here.
    pass->CalculateChannels(&sheet);
    const ChannelBindings& channels = pass->GetChannels();
    EXPECT_EQ(4, channels.GetSourceForTarget(5)) << "unit 0 has no generation";
    EXPECT_EQ(-1, channels.GetSourceForTarget(6)) << "unit 1 generates its coordinates";
    // The generic target is emptied once it has been spread over the units.
    EXPECT_EQ(-1, channels.GetSourceForTarget(4));
    // The test never bound the position, so this binding was added by the calculation.
    EXPECT_EQ(0, channels.GetSourceForTarget(1));
    pass->Release();
}

TEST(PassValues, FogFromValuesResolvesConstantsAndSheetReferences)
{
    // Handed to the function directly and not installed as the global device.
    FakeGfxDevice device;
    PropertySheet sheet;
    sheet.SetFloat(FastPropertyName("_ValuesFogEnd"), 40.0f);
    const float globalColor[4] = {0.1f, 0.2f, 0.3f, 1.0f};
    GetGlobalProperties().SetVector(FastPropertyName("_ValuesFogColor"), globalColor);

    ShaderScript::FloatValue start, end, density;
    // A value with no name is a constant; one with a name is looked up in the given sheet and in
    // the global one.
    start.value = 5.0f;
    end.name = FastPropertyName("_ValuesFogEnd");
    density.name = FastPropertyName("_ValuesMissing"); // no value anywhere: 0
    ShaderScript::VectorValue color;
    color.name = FastPropertyName("_ValuesFogColor"); // from the global sheet
    SetFogFromValues(device, kFogLinear, start, end, density, color, &sheet);
    const GfxFogParams& fog = device.GetFogParams();
    EXPECT_EQ(kFogLinear, fog.mode);
    EXPECT_EQ(5.0f, fog.start);
    EXPECT_EQ(40.0f, fog.end);
    EXPECT_EQ(0.0f, fog.density);
    EXPECT_EQ(0.2f, fog.color[1]);

    // Without a sheet only the global sheet answers.
    SetFogFromValues(device, kFogExp, start, end, density, color, nullptr);
    // _ValuesFogEnd was set in the local sheet alone, so without that sheet it falls to 0 instead
    // of 40.
    EXPECT_EQ(0.0f, device.GetFogParams().end);
    EXPECT_EQ(0.3f, device.GetFogParams().color[2]);
    // The global sheet outlives the test, so the fog colour would otherwise stay visible to later
    // ones.
    GetGlobalProperties().Clear();
}
