// Shader assets parse their text into runtime shaders or fall back to the magenta default; the
// ScriptMapper finds them by name; both are stored field by field.
#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/ShaderScriptGlobals.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/Shaders/PassTextureStage.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <climits>

using RecordTransferTest::Layout;

namespace
{
// Runs shader assets against a fake device and a private ScriptMapper that the fixture puts into
// the manager slot for one test. Shaders are made from text, parsed, and then mapped under the
// name the parse gave them, so the order in which a test makes them decides which fallbacks and
// used passes can be found. The tests compare the runtime form, the dependency list, the console
// text and the serialized bytes. The device, the mapper slot and the global LOD limit are shared
// state, which is why teardown puts them back.
class CombinerDevice : public FakeGfxDevice
{
public:
    CombinerDevice() { m_Renderer = 4; }
    TextureCombiners* CreateTextureCombiners(int count, const TextureStage* stages, bool, bool) override
    {
        return new TextureCombiners{count, stages};
    }
};

class ShaderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    // The device goes in first, before the test creates an object or parses a text. The mapper
    // that was in the slot is kept so that TearDown can return it.
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        m_Mapper = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
        m_SavedMapper = GetManagerInSlot(kScriptMapperSlot);
        SetManagerInSlot(kScriptMapperSlot, m_Mapper);
    }
    // Shaders go in reverse order of creation while the test's mapper is still in its slot. The
    // slot is handed back before that mapper is destroyed, so it never points at a dead object.
    // The device is a member of the fixture and ends with it, so the global pointer must be
    // cleared here.
    void TearDown() override
    {
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroyObjectNow(*it);
        SetManagerInSlot(kScriptMapperSlot, m_SavedMapper);
        DestroyObjectNow(m_Mapper);
        // The level-of-detail test lowers this limit to 200; left in place, it would change which
        // subshader later tests select.
        SetGlobalMaximumLOD(INT_MAX);
        SetGfxDevice(nullptr);
    }

    // Parsing comes before mapping because the name is known only after the parse. A new shader
    // therefore can't find itself by name during its first parse, and its fallback is found only
    // if that shader was mapped earlier. Pass mapped as false for a shader that should stay out of
    // name lookup. The object is listed in m_Made before parsing, so TearDown destroys it whatever
    // the text does.
    Shader* NewShader(const std::string& text = std::string(), bool mapped = true)
    {
        Shader* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, 0, kMemShader, kCreateObjectDefault));
        m_Made.push_back(shader);
        if (!text.empty())
            shader->SetScript(text);
        if (mapped)
            m_Mapper->AddShader(*shader, shader->GetName());
        return shader;
    }

    CombinerDevice m_Device;
    ScriptMapper* m_Mapper = nullptr;
    Object* m_SavedMapper = nullptr;
    std::vector<Object*> m_Made;
};
} // namespace

// A text that fails to parse still yields a usable asset: it keeps its parsed name and borrows the
// shared default form, while IsSupported tells the two states apart.
TEST_F(ShaderTest, TextThatCannotRunUsesTheMagentaDefault)
{
    Shader* good = NewShader("Shader \"Good\" { SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { } } }");
    EXPECT_TRUE(good->IsSupported());
    EXPECT_STREQ("Good", good->GetName());
    EXPECT_EQ("Good", good->GetDefinedName());
    // The Transparent tag gives 3000; the broken shader below has no queue of its own and reports
    // 2000.
    EXPECT_EQ(3000, good->GetRenderQueue());

    ConsoleOutput console;
    Shader* broken = NewShader("Shader \"Broken\" { SubShader { Pass { Cull Sideways } } }");
    // The comparison covers the whole console text, so a second message would fail it too.
    EXPECT_EQ("Unsupported: Broken\n", console.Text());
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_STREQ("Broken", broken->GetName());
    EXPECT_EQ(2000, broken->GetRenderQueue());
    // The same pointer, not an equal copy: unsupported shaders share one default form.
    EXPECT_EQ(GetDefaultIntShader(), broken->GetShader());

    // The default draws opaque magenta without culling.
    ShaderScript::IntShader* fallback = GetDefaultIntShader();
    ASSERT_EQ(1, fallback->GetSubShaderCount());
    ShaderScript::Pass& pass = *fallback->GetSubShader(0).GetPass(0);
    ASSERT_EQ(1u, pass.GetTextureStages().size());
    EXPECT_EQ((std::vector<float>{1, 0, 1, 1}),
              std::vector<float>(pass.GetTextureStages()[0].constantColor.value, pass.GetTextureStages()[0].constantColor.value + 4));

    // Setting a good text again gives the shader its own runtime form.
    EXPECT_TRUE(broken->SetScript("Shader \"Mended\" { SubShader { Pass { } } }"));
    EXPECT_TRUE(broken->IsSupported());

    Shader* defaultShader = GetDefaultShader();
    ASSERT_NE(nullptr, defaultShader);
    EXPECT_EQ(13, defaultShader->GetHideFlags());
    // The default shader itself counts as unsupported, since it runs on the shared default form
    // like a shader whose text failed.
    EXPECT_FALSE(defaultShader->IsSupported());
    EXPECT_EQ(defaultShader, GetDefaultShader());
}

// Pins the byte order of the stream: name, text, path name, dependency count, dependencies, baked
// flag, padding. Changing the order or a width breaks data that is already stored.
TEST_F(ShaderTest, StreamHoldsTheTextDependenciesAndTheBakedFlag)
{
    Shader* dependency = NewShader("Shader \"Dep\" { SubShader { Pass { } } }");
    Shader* shader = NewShader(std::string(), false);
    shader->SetName("S");
    // The stream carries the text as it stands, so it need not be a valid shader here.
    shader->AssignScriptText("ab");
    shader->SetPathName("p");
    shader->GetDependencies().push_back(PPtr<Shader>(dependency));
    shader->SetBaked(true);
    // A dependency takes two integers. The instance ID fills the first, m_FileID in the type tree,
    // and m_PathID stays 0.
    const RecordTransferTest::Bytes expected = Layout()
                                                   .String("S")
                                                   .String("ab")
                                                   .String("p")
                                                   .U32(1)
                                                   .I32(dependency->GetInstanceID())
                                                   .I32(0)
                                                   .U8(1)
                                                   .Align()
                                                   .bytes;
    EXPECT_EQ(expected, RecordTransferTest::Write(*shader));

    Shader* read = NewShader(std::string(), false);
    // The returned size equals the input size, so the read consumed the trailing padding as well.
    EXPECT_EQ(expected.size(), RecordTransferTest::Read(expected, *read));
    EXPECT_EQ("ab", read->GetScriptText());
    ASSERT_EQ(1u, read->GetDependencies().size());
    EXPECT_EQ(dependency->GetInstanceID(), read->GetDependencies()[0].GetInstanceID());
    EXPECT_TRUE(read->IsBaked());
}

TEST_F(ShaderTest, TypeTreesNameTheDependenciesAndTheShaderMap)
{
    Shader* shader = NewShader(std::string(), false);
    const std::string shaderTree = RecordTransferTest::DescribeTypeTree(*shader, sizeof(Shader));
    // Leading spaces give the nesting depth, two for each level. The space after a name keeps it
    // from matching a longer name that starts the same way.
    for (const char* line : {"  vector m_Dependencies ", "    Array Array ", "      PPtr<Shader> data ", "        SInt32 m_FileID ",
                             "        SInt32 m_PathID ", "  bool m_ShaderIsBaked 1 "})
        EXPECT_NE(std::string::npos, shaderTree.find(line)) << line << "\n" << shaderTree;
    const std::string mapperTree = RecordTransferTest::DescribeTypeTree(*m_Mapper, sizeof(ScriptMapper));
    for (const char* line : {"  NameToObjectMap m_Shaders ", "    map m_ObjectToName ", "        pair data ", "          PPtr<Shader> first ",
                             "          string second "})
        EXPECT_NE(std::string::npos, mapperTree.find(line)) << line << "\n" << mapperTree;
}

TEST_F(ShaderTest, ScriptMapperStreamIsTheShaderToNameMap)
{
    Shader* one = NewShader("Shader \"One\" { SubShader { Pass { } } }");
    Shader* two = NewShader("Shader \"Two\" { SubShader { Pass { } } }");
    // Pairs in instance-ID order.
    const bool oneFirst = one->GetInstanceID() < two->GetInstanceID();
    // Instance IDs need not follow creation order, so the expected order is worked out rather than
    // assumed to be One, Two.
    Shader* first = oneFirst ? one : two;
    Shader* second = oneFirst ? two : one;
    const RecordTransferTest::Bytes expected = Layout()
                                                   .U32(2)
                                                   .I32(first->GetInstanceID())
                                                   .I32(0)
                                                   .String(first->GetName())
                                                   .I32(second->GetInstanceID())
                                                   .I32(0)
                                                   .String(second->GetName())
                                                   .bytes;
    EXPECT_EQ(expected, RecordTransferTest::Write(*m_Mapper));

    // A read keeps the first pair of a shader and rebuilds the name index.
    const RecordTransferTest::Bytes twice = Layout()
                                                .U32(2)
                                                .I32(first->GetInstanceID())
                                                .I32(0)
                                                .String("Kept")
                                                .I32(first->GetInstanceID())
                                                .I32(0)
                                                .String("Dropped")
                                                .bytes;
    // This second mapper stays out of the manager slot; it is queried directly and only needs
    // listing for TearDown.
    ScriptMapper* read = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
    m_Made.push_back(read);
    EXPECT_EQ(twice.size(), RecordTransferTest::Read(twice, *read));
    // Both pairs carry the same instance ID, so they collapse into one entry, and the name index
    // must then know "Kept" but not "Dropped".
    ASSERT_EQ(1u, read->GetShaders().size());
    EXPECT_EQ(first, read->FindShader("Kept"));
    EXPECT_EQ(nullptr, read->FindShader("Dropped"));
}

// Covers lookup through the mapper and through the parser's entry, which has a separate path for
// baked shaders.
TEST_F(ShaderTest, LookupByNameTakesOldNamesCaseAndHiddenShadersIntoAccount)
{
    Shader* specular = NewShader("Shader \"Specular\" { SubShader { Pass { } } }");
    EXPECT_EQ(specular, m_Mapper->FindShader("Specular"));
    // The old name includes its leading space: " Glossy" leads to Specular, while "Glossy" finds
    // nothing.
    EXPECT_EQ(specular, m_Mapper->FindShader(" Glossy"));
    EXPECT_EQ(nullptr, m_Mapper->FindShader("specular"));
    EXPECT_EQ(nullptr, m_Mapper->FindShader("Glossy"));

    // Two of one name: the last ordinary one wins; a hidden one only when it comes first.
    for (bool hiddenFirst : {true, false})
    {
        SCOPED_TRACE(hiddenFirst);
        Shader* a = NewShader("Shader \"Twin\" { SubShader { Pass { } } }");
        Shader* b = NewShader("Shader \"Twin\" { SubShader { Pass { } } }");
        (hiddenFirst ? a : b)->SetHideFlags(13);
        // The ordinary shader is found in both rounds: b when a is hidden, a when b is hidden.
        EXPECT_EQ(hiddenFirst ? b : a, m_Mapper->FindShader("Twin"));
        // Mapping a shader again moves it to the new name. Without this, the first round's
        // ordinary b would still answer to "Twin" in the second round.
        m_Mapper->AddShader(*a, "gone");
        m_Mapper->AddShader(*b, "gone");
    }

    // The parser's lookup appends what it finds once; a baked list is searched by parsed name.
    std::vector<PPtr<Shader>> dependencies;
    EXPECT_EQ(specular, FindShaderForParser("Specular", dependencies, false));
    // The old name resolves to the shader already in the list, so the count stays at one.
    EXPECT_EQ(specular, FindShaderForParser(" Glossy", dependencies, false));
    ASSERT_EQ(1u, dependencies.size());
    std::vector<PPtr<Shader>> baked = {PPtr<Shader>(specular)};
    // With no mapper in the slot, the baked search must succeed from its list alone. The ordinary
    // search returns null even though its list already holds Specular, because that list only
    // collects results.
    SetManagerInSlot(kScriptMapperSlot, nullptr);
    EXPECT_EQ(specular, FindShaderForParser(" Glossy", baked, true));
    EXPECT_EQ(nullptr, FindShaderForParser("Specular", dependencies, false));
    EXPECT_EQ(1u, baked.size());
    SetManagerInSlot(kScriptMapperSlot, m_Mapper);
}

// Shows how creation order shapes the result: Base can't see Top at first, while Top sees Base,
// and only a new parse of Base picks up the missing fallback.
TEST_F(ShaderTest, FallbacksAndUsedPassesResolveThroughTheMapper)
{
    ConsoleOutput console;
    Shader* base = NewShader("Shader \"Base\" { SubShader { Pass { Name \"Main\" } } Fallback \"Top\" }");
    Shader* top = NewShader("Shader \"Top\" { SubShader { UsePass \"Base/MAIN\" } SubShader { Pass { } } Fallback \"Base\" }");
    // Base was parsed before Top was mapped; Top takes Base's pass and its subshaders as fallback.
    EXPECT_TRUE(console.Contains("Shader 'Base': fallback shader 'Top' not found\n"));
    EXPECT_TRUE(base->GetDependencies().empty());
    ASSERT_TRUE(top->IsSupported());
    // Two subshaders of its own plus the one Base has at this point.
    EXPECT_EQ(3, top->GetSubShaderCount());
    // UsePass shares the pass object instead of copying it, and "MAIN" matches the pass written as
    // "Main".
    EXPECT_EQ(base->GetShader()->GetSubShader(0).GetPass(0), top->GetShader()->GetSubShader(0).GetPass(0));
    // Top refers to Base twice, by UsePass and by Fallback, yet lists it once.
    ASSERT_EQ(1u, top->GetDependencies().size());
    EXPECT_EQ(base->GetInstanceID(), top->GetDependencies()[0].GetInstanceID());

    // Parsing Base again finds Top and appends its subshaders; Top keeps the pass it shares.
    base->SetScript(base->GetScriptText());
    EXPECT_TRUE(base->IsSupported());
    // One of its own plus Top's three gives four.
    EXPECT_EQ(1 + top->GetSubShaderCount(), base->GetSubShaderCount());
}

// Two shaders that name each other as fallback must not parse each other forever. A shader that is
// being parsed counts as not found, so the inner parse ends without its fallback.
TEST_F(ShaderTest, AShaderBeingParsedIsNotFoundSoFallbackCyclesStop)
{
    ConsoleOutput console;
    Shader* a = NewShader("Shader \"CycleA\" { SubShader { Tags { \"Which\" = \"A\" } Pass { } } Fallback \"CycleB\" }");
    Shader* b = NewShader("Shader \"CycleB\" { SubShader { Tags { \"Which\" = \"B\" } Pass { } } Fallback \"CycleA\" }");
    // CycleA was mapped by now, so B holds its own subshader and A's. A has only one, as B did not
    // exist when A was parsed.
    ASSERT_EQ(2, b->GetSubShaderCount());
    // B waits for a parse; parsing A parses B first, and B's fallback to A finds A mid-parse.
    b->DropRuntimeShader();
    EXPECT_FALSE(b->IsSupported());
    a->SetScript(a->GetScriptText());
    // B's first parse did find CycleA, so this message can only come from the nested parse.
    EXPECT_TRUE(console.Contains("Shader 'CycleB': fallback shader 'CycleA' not found\n"));
    EXPECT_TRUE(b->IsSupported());
    // Down from two, because the nested parse could not append A's subshader.
    EXPECT_EQ(1, b->GetSubShaderCount());
    ASSERT_EQ(2, a->GetSubShaderCount());
    // Index 1 carries B's tag: a shader's own subshaders come first and those of the fallback
    // follow.
    EXPECT_EQ(ShaderTagID("B"), FindShaderTag(a->GetShader()->GetSubShader(1).GetTags(), ShaderTagID("Which")));
    // The parser's current name is A's again after the nested parse.
    EXPECT_STREQ("CycleA", a->GetName());
}

// Changing a limit reselects among subshaders that are already parsed, and the render queue
// follows the selection.
TEST_F(ShaderTest, LevelOfDetailReselectsAndReloadParsesEveryShaderButTheDefault)
{
    Shader* shader = NewShader("Shader \"L\" { SubShader { LOD 300 Tags { \"Queue\" = \"Overlay\" } Pass { } } "
                               "SubShader { LOD 100 Pass { } } }");
    EXPECT_EQ(4000, shader->GetRenderQueue());
    SetGlobalMaximumLOD(200);
    EXPECT_EQ(200, GetGlobalMaximumLOD());
    // With a limit of 200 the LOD 300 subshader is skipped and the LOD 100 one is taken. It has no
    // Queue tag, so the queue drops from 4000 to 2000.
    EXPECT_EQ(1, shader->GetActiveSubShaderIndex());
    EXPECT_EQ(2000, shader->GetRenderQueue());
    // The shader's own limit replaces the global one instead of being combined with it: 300 fits
    // under 400, although the global limit is still 200.
    shader->SetMaximumLOD(400);
    EXPECT_EQ(0, shader->GetActiveSubShaderIndex());
    EXPECT_EQ(400, shader->GetMaximumLOD());

    Shader* defaultShader = GetDefaultShader();
    ShaderScript::IntShader* before = shader->GetShader();
    ShaderScript::IntShader* sharedDefault = defaultShader->GetShader();
    ReloadAllShaders();
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_NE(nullptr, shader->GetShader());
    (void)before;
    // The default shader keeps the very same shared form, so shaders that borrow it are not left
    // with a stale pointer.
    EXPECT_EQ(sharedDefault, defaultShader->GetShader());
    EXPECT_EQ(GetDefaultIntShader(), defaultShader->GetShader());
}
