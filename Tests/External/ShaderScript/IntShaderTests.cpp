// Runtime shaders built in code: subshader choice per rendering path under the LOD limit, queues,
// validation, fallback chains and cycles; tags and channel bindings of shader source.
#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/ParsedChannelBindings.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/SubShader.h"
#include "RecordingShaderDevice.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

using namespace ShaderScript;

namespace
{
// Assembles shaders in code and checks which subshader each rendering path gets, what validation
// and fallbacks leave in the list, and how passes are shared between subshaders. Two helpers tag
// passes with a light mode and wrap them in a subshader; the fixture installs a recording device
// and afterwards sets the global LOD limit back to INT_MAX, because a test lowers it. The
// selection tests add their subshaders first, then call SelectSubShaders, then read the results.
// The lookup builds shaders by name for the fallback test and calls itself through the recipes it
// runs.
Pass* PassWithLightMode(const char* mode)
{
    Pass* pass = new Pass(Pass::kPassNormal);
    if (mode != nullptr)
        pass->GetTags()[ShaderTagID("LIGHTMODE")] = ShaderTagID(mode);
    return pass;
}

// Passes keep the order of the list, so with {"ForwardBase", "ForwardAdd", "ShadowCaster"} the
// shadow caster is pass 2, which a test below relies on. The returned object is a raw pointer, and
// the tests hand it straight to a shader.
SubShader* SubShaderOf(std::initializer_list<const char*> modes, int lod = 0)
{
    auto* subShader = new SubShader();
    for (const char* mode : modes)
        subShader->AddPass(PassWithLightMode(mode));
    subShader->SetLOD(lod);
    return subShader;
}

// Builds shaders by name on first use, as shader assets would: a shader whose build is running is
// not found.
class BuildingLookup : public ShaderLookup
{
public:
    std::map<std::string, std::function<IntShader*()>> recipes;
    // Owns the finished shaders, so the pointers handed out by FindShader last as long as the
    // lookup does.
    std::map<std::string, std::unique_ptr<IntShader>> built;
    std::set<std::string> building;

    // Can be entered again while it runs: a recipe resolves its fallback through the same lookup.
    // Finished shaders are returned from the map, so a recipe that completed is not run twice.
    IntShader* FindShader(const std::string& name) override
    {
        if (auto found = built.find(name); found != built.end())
            return found->second.get();
        // The recipe is looked for with count because recipes[name] would insert an empty function
        // for an unknown name, and calling that throws.
        if (building.count(name) != 0 || recipes.count(name) == 0)
            return nullptr;
        // Has to come before the recipe runs. Otherwise Cycle/A would build Cycle/B, which would
        // build Cycle/A again without end.
        building.insert(name);
        IntShader* shader = recipes[name]();
        building.erase(name);
        built[name].reset(shader);
        return shader;
    }
};

class IntShaderTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override
    {
        // The limit is global state. Left at 50, for example, it would hide subshaders of LOD 100
        // and 300 from the tests that follow.
        SetGlobalMaximumShaderLODValue(INT_MAX);
        SetGfxDevice(nullptr);
    }
    RecordingShaderDevice m_Device;
};
} // namespace

// Each row lists subshaders in order, a limit and the index expected per path. In the row with
// limit 200, subshader 0 has LOD 300 and is passed over, so the forward path and the active index
// both give 1.
TEST_F(IntShaderTest, PathsTakeTheFirstQualifyingSubShaderWithinTheLOD)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::vector<const char*>, int>> subShaders; // light modes, LOD
        int limit;
        // Indexed by path number: 0 vertex-lit, 1 vertex-lit with lightmaps, 2 forward, 3
        // pre-pass. -1 means that no subshader serves the path.
        int paths[4];
        // Stays 0 even when no path found a subshader, as the row with limit 50 shows, so 0 alone
        // does not prove that something was selected.
        int active;
    };
    const Case cases[] = {
        {"forward then vertex-lit", {{{"ForwardBase"}, 0}, {{"Vertex"}, 0}}, INT_MAX, {1, -1, 0, -1}, 0},
        {"vertex-lit first hides forward", {{{"Vertex"}, 0}, {{"ForwardBase"}, 0}}, INT_MAX, {0, -1, -1, -1}, 0},
        {"lightmapped first hides forward", {{{"VertexLM"}, 0}, {{"ForwardBase"}, 0}}, INT_MAX, {-1, 0, -1, -1}, 0},
        {"lightmapped path is never hidden", {{{"Vertex"}, 0}, {{"VertexLM"}, 0}}, INT_MAX, {0, 1, -1, -1}, 0},
        {"all ALWAYS passes serve vertex-lit and forward", {{{"Always", nullptr}, 0}}, INT_MAX, {0, -1, 0, -1}, 0},
        {"LOD 300 skipped under 200", {{{"ForwardBase"}, 300}, {{"ForwardBase"}, 100}}, 200, {-1, -1, 1, -1}, 1},
        {"nothing within the limit", {{{"ForwardBase"}, 300}, {{"ForwardBase"}, 100}}, 50, {-1, -1, -1, -1}, 0},
        {"pre-pass", {{{"PrePassBase", "PrePassFinal"}, 0}}, INT_MAX, {-1, -1, -1, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        IntShader shader;
        for (const auto& [modes, lod] : c.subShaders)
        {
            // SubShaderOf takes an initializer_list, which cannot be made from the vector in the
            // table, so its steps are repeated here.
            auto* subShader = new SubShader();
            for (const char* mode : modes)
                subShader->AddPass(PassWithLightMode(mode));
            subShader->SetLOD(lod);
            shader.AddSubShader(subShader);
        }
        // The limit must be in place before the selection below, which compares the LODs with it.
        SetGlobalMaximumShaderLODValue(c.limit);
        shader.SelectSubShaders();
        for (int path = 0; path < 4; ++path)
            EXPECT_EQ(c.paths[path], shader.GetPathSubShader(path)) << "path " << path;
        EXPECT_EQ(c.active, shader.GetActiveSubShaderIndex());
    }

    // The shader's own limit overrides the global one.
    SetGlobalMaximumShaderLODValue(INT_MAX);
    IntShader own;
    own.AddSubShader(SubShaderOf({"ForwardBase"}, 300));
    own.AddSubShader(SubShaderOf({"ForwardBase"}, 100));
    own.SelectSubShaders();
    EXPECT_EQ(0, own.GetPathSubShader(kPathForward));
    // No second SelectSubShaders call follows: the setter alone must bring the paths up to date.
    // LOD 300 is now above 200, so the choice moves from index 0 to index 1.
    own.SetMaximumLOD(200);
    EXPECT_EQ(1, own.GetPathSubShader(kPathForward));
}

// Queue texts go through the parser alone first, then through the tags of a subshader, where they
// take effect once the shader is selected.
TEST_F(IntShaderTest, QueuesProjectorsAndForwardAdd)
{
    struct Case
    {
        const char* text;
        bool ok;
        int queue;
    };
    // A queue is a known name, in any case, with an optional offset: Geometry-10 is 2000 - 10 =
    // 1990, and "Overlay 5" is 4000 + 5 without a sign. A bare number or extra letters after the
    // name are refused, and a sum too large for an int stops at INT32_MAX.
    const Case queues[] = {
        {"Transparent+1", true, 3001}, {"Geometry-10", true, 1990}, {"geometry", true, 2000}, {"Overlay 5", true, 4005},
        {"AlphaTest", true, 2450},     {"Foreground", false, 0},    {"Geometryx", false, 0}, {"2500", false, 0},
        {"Background+99999999999999", true, INT32_MAX},
    };
    for (const Case& c : queues)
    {
        int queue = 0;
        EXPECT_EQ(c.ok, ParseQueueTag(c.text, queue)) << c.text;
        if (c.ok)
            EXPECT_EQ(c.queue, queue) << c.text;
    }

    IntShader shader;
    SubShader* subShader = SubShaderOf({"ForwardBase", "ForwardAdd", "ShadowCaster"});
    subShader->GetTags()[ShaderTagID("Queue")] = ShaderTagID("Transparent+1");
    subShader->GetTags()[ShaderTagID("IgnoreProjector")] = ShaderTagID("TRUE");
    subShader->GetTags()[ShaderTagID("ForceNoShadowCasting")] = ShaderTagID("true");
    shader.AddSubShader(subShader);
    shader.SelectSubShaders();
    EXPECT_EQ(3001, shader.GetQueue());
    EXPECT_EQ(3001, subShader->GetQueue());
    EXPECT_TRUE(shader.GetIgnoreProjector());
    // 4 is 1 << 2, the bit of the forward path alone.
    EXPECT_EQ(4u, subShader->GetRenderingPathMask());
    EXPECT_TRUE(subShader->HasForwardAddPass());
    // The tag turns shadow casting off for the subshader as a whole, yet the shadow caster pass is
    // still found by the next check.
    EXPECT_FALSE(subShader->CastsShadows());
    EXPECT_EQ(subShader->GetPass(2), subShader->GetShadowCasterPass());
    // Tag ids ignore case, so a differently spelled key finds the entry and the value compares
    // equal.
    EXPECT_EQ(ShaderTagID("TRANSPARENT+1"), shader.GetTag(ShaderTagID("QUEUE"), true));

    // An undefined queue keeps the default; a copy is reset until analysed.
    subShader->GetTags()[ShaderTagID("Queue")] = ShaderTagID("Transparent+");
    shader.SelectSubShaders();
    // A sign without digits makes the whole text invalid, so the result is the default 2000 and
    // not Transparent's 3000.
    EXPECT_EQ(2000, shader.GetQueue());
    std::unique_ptr<SubShader> copy(SubShader::CreateCopy(*subShader));
    // -1 and an empty path mask are the values before analysis. The count of valid passes, in
    // contrast, is carried over to the copy.
    EXPECT_EQ(-1, copy->GetQueue());
    EXPECT_EQ(0u, copy->GetRenderingPathMask());
    EXPECT_EQ(3, copy->GetValidPassCount());
    EXPECT_EQ(2, subShader->GetPass(0)->GetRefCount()) << "passes are shared";
}

// An unsupported pass has three possible outcomes here: an ordinary one takes its whole subshader
// away, a VertexLMRGBM one is removed alone, and a shadow caster stays in the list without being
// counted as valid.
TEST_F(IntShaderTest, ValidationDropsWhatCannotRun)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // A copy of the process-wide capabilities, written back at the end so that later tests see
    // subtractive blending as it was.
    const GraphicsCaps saved = caps;
    caps.hasBlendSub = false;
    auto unsupported = [](const char* mode) {
        Pass* pass = PassWithLightMode(mode);
        pass->GetState().blendDescription.blendOp = kBlendOpSub;
        pass->GetState().blendDescription.blendOpAlpha = kBlendOpSub;
        return pass;
    };
    auto* shader = new IntShader();
    auto* usable = new SubShader();
    usable->AddPass(PassWithLightMode("Vertex"));
    usable->AddPass(unsupported("VertexLMRGBM"));
    usable->AddPass(unsupported("ShadowCaster"));
    auto* broken = new SubShader();
    broken->AddPass(PassWithLightMode("Vertex"));
    broken->AddPass(unsupported("Vertex"));
    // The subshader to be dropped goes in first, so finding the usable one at index 0 afterwards
    // shows that the list closed up.
    shader->AddSubShader(broken);
    shader->AddSubShader(usable);
    shader->PostLoad(nullptr);
    ASSERT_EQ(1, shader->GetSubShaderCount());
    // Refers to an object inside the shader, so the checks on it have to come before the delete.
    SubShader& kept = shader->GetSubShader(0);
    EXPECT_EQ(2, kept.GetPassCount()) << "the VertexLMRGBM pass goes, the shadow pass stays";
    EXPECT_EQ(1, kept.GetValidPassCount());
    shader->SelectSubShaders();
    EXPECT_EQ(nullptr, kept.GetShadowCasterPass()) << "an uncounted pass is not found";
    delete shader;
    caps = saved;
}

TEST_F(IntShaderTest, FallbacksFlattenAndCyclesStop)
{
    BuildingLookup lookup;
    // Registers a recipe without running it. The inner function captures the name pointers by
    // value, which works because they point to string literals, and the lookup by reference, which
    // outlives its recipes.
    auto recipe = [&lookup](const char* name, const char* fallback, const char* mode) {
        lookup.recipes[name] = [&lookup, name, fallback, mode] {
            auto* shader = new IntShader();
            shader->SetName(name);
            shader->AddSubShader(SubShaderOf({mode}));
            if (fallback != nullptr)
                shader->SetFallbackName(fallback);
            // The selection comes last so that it sees the subshaders of the fallbacks too: for
            // Chain/A the paths reach indices 1 and 2, which came from Chain/B and Chain/C.
            shader->ResolveFallback(&lookup);
            shader->PostLoad(&lookup);
            shader->SelectSubShaders();
            return shader;
        };
    };
    recipe("Chain/A", "Chain/B", "ForwardBase");
    recipe("Chain/B", "Chain/C", "Vertex");
    recipe("Chain/C", nullptr, "VertexLM");
    recipe("Cycle/A", "Cycle/B", "ForwardBase");
    recipe("Cycle/B", "Cycle/A", "Vertex");
    recipe("Missing/A", "Missing/Nowhere", "Vertex");

    IntShader* chain = lookup.FindShader("Chain/A");
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(3, chain->GetSubShaderCount());
    EXPECT_EQ(0, chain->GetPathSubShader(kPathForward));
    EXPECT_EQ(1, chain->GetPathSubShader(kPathVertexLit));
    EXPECT_EQ(2, chain->GetPathSubShader(kPathVertexLitLightmaps));

    // A names B names A: B is built while A is, finds no A and keeps its own subshader.
    IntShader* cycle = lookup.FindShader("Cycle/A");
    ASSERT_NE(nullptr, cycle);
    EXPECT_EQ(2, cycle->GetSubShaderCount());
    // Cycle/B was finished while Cycle/A was being built, so this returns the stored shader with
    // its single subshader.
    EXPECT_EQ(1, lookup.FindShader("Cycle/B")->GetSubShaderCount());

    IntShader* missing = lookup.FindShader("Missing/A");
    ASSERT_NE(nullptr, missing);
    EXPECT_EQ(1, missing->GetSubShaderCount());

    // Defaults copy into new sheets; dependencies are looked up by name.
    auto* defaults = new PropertySheet();
    defaults->SetFloat(FastPropertyName("_ShaderDefault"), 0.5f);
    missing->SetDefaultProperties(defaults);
    PropertySheet* made = missing->MakeProperties();
    EXPECT_EQ(0.5f, *made->FindOwnFloat(FastPropertyName("_ShaderDefault")));
    ReleasePropertySheet(made);
    missing->GetDependencies().emplace_back("BaseMap", "Chain/C");
    ASSERT_NE(nullptr, missing->FindDependencyShaderName("BaseMap"));
    EXPECT_EQ("Chain/C", *missing->FindDependencyShaderName("BaseMap"));
    // Dependency names are matched by exact case, unlike tag names.
    EXPECT_EQ(nullptr, missing->FindDependencyShaderName("basemap"));
}

TEST(ShaderTags, NamesInternIgnoringCase)
{
    const int id = ShaderTagID("TagTestQueue");
    EXPECT_EQ(id, ShaderTagID("TAGTESTQUEUE"));
    // The first spelling interned is the one given back, so this holds only if no other test in
    // the process interned the name in another case earlier.
    EXPECT_EQ("TagTestQueue", GetShaderTagName(id));
    EXPECT_EQ("<unknown tag>", GetShaderTagName(1 << 28));
}

TEST(ParsedChannelBindings, ChecksPairsAndMerges)
{
    struct Case
    {
        int source, target;
        bool valid;
    };
    // Validity depends on the pair: source 5 may go to target 7 but not to 3, and the unknown
    // source -1 to 13 but not to 5.
    const Case cases[] = {
        {1, 3, true},  {5, 7, true},  {5, 3, false}, {0, 1, true},   {2, 2, true},
        {3, 12, true}, {4, 4, true},  {-1, 13, true}, {-1, 5, false}, {0, 2, false},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(c.valid, IsValidChannelBinding(c.source, c.target, &error)) << c.source << " to " << c.target;
        if (!c.valid)
            EXPECT_EQ("Invalid channel binding (" + std::to_string(c.source) + " to " + std::to_string(c.target) + ")", error);
    }
    ParsedChannelBindings checked;
    EXPECT_FALSE(checked.Bind(5, 3, true, nullptr));
    EXPECT_EQ(0u, checked.targetMask);
    ParsedChannelBindings unchecked;
    // With the check switched off, a pair that the table above refuses is accepted.
    EXPECT_TRUE(unchecked.Bind(-1, 5, false, nullptr));
    EXPECT_EQ(0u, unchecked.sourceMask) << "an unknown source sets no bit";
    checked.Bind(3, 5, true, nullptr);
    // The second binding of target 5 replaces source 3 by 4, but the source mask keeps both bits:
    // 8 + 16 = 24.
    checked.Bind(4, 5, true, nullptr);
    EXPECT_EQ(4, checked.sources[5]);
    EXPECT_EQ(uint32_t(1 << 3 | 1 << 4), checked.sourceMask);
    ParsedChannelBindings merged;
    merged.Merge(checked);
    EXPECT_EQ(4, merged.sources[5]);
    ChannelBindings channels;
    merged.CopyTo(channels);
    EXPECT_EQ(4, channels.GetSourceForTarget(5));
}

TEST_F(IntShaderTest, UsedPassesAreSharedByExactName)
{
    SubShader source;
    Pass* base = PassWithLightMode("ForwardBase");
    base->SetName("BASE");
    Pass* unnamed = PassWithLightMode("ForwardAdd");
    source.AddPass(base);
    source.AddPass(unnamed);
    SubShader target;
    source.AppendPassesNamed("base", target);
    EXPECT_EQ(0, target.GetPassCount()) << "names are compared exactly";
    source.AppendPassesNamed("BASE", target);
    // An empty name picks the passes that have no name, here the ForwardAdd one. Passes are
    // appended in the order of the calls, hence indices 0 and 1.
    source.AppendPassesNamed("", target);
    ASSERT_EQ(2, target.GetPassCount());
    EXPECT_EQ(base, target.GetPass(0));
    EXPECT_EQ(unnamed, target.GetPass(1));
    EXPECT_EQ(2, target.GetValidPassCount());
    EXPECT_EQ(2, base->GetRefCount());

    IntShader shader;
    target.GetTags()[ShaderTagID("Queue")] = ShaderTagID("Overlay");
    // The target is a local object, so the shader gets a heap copy of it.
    shader.AddSubShader(SubShader::CreateCopy(target));
    shader.AddSubShader(SubShaderOf({"Vertex"}));
    shader.SelectSubShaders();
    EXPECT_EQ(4000, shader.GetQueueForSubShader(0));
    EXPECT_EQ(4000, shader.GetQueueForSubShader(1)) << "no own queue: the shader's";
}
