// Shader texts built into runtime shaders on a recording device: default properties, used passes,
// fallback chains and cycles, program variants, pass state and the messages of each failure.
#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/Program.h"
#include "External/ShaderScript/ShaderBuilder.h"
#include "External/ShaderScript/ShaderParser.h"
#include "External/ShaderScript/SubShader.h"
#include "RecordingShaderDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/SubProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace ShaderScript;

namespace
{
// Shader texts by name, built on first use as shader assets are: a shader whose build is running is
// not found, which is what ends a fallback cycle.
class TextLookup : public ShaderLookup
{
public:
    std::map<std::string, std::string> texts;
    // Owns the results. A text that failed to build is entered as null, so asking for it again
    // returns null without another parse.
    std::map<std::string, std::unique_ptr<IntShader>> built;
    std::set<std::string> building;
    // Records each request in order, nested and unsuccessful ones included, so a test can see the
    // exact name that was looked up.
    std::vector<std::string> asked;

    // Parses the text on first request and passes itself on as the lookup, so used passes and
    // fallbacks in that text come back here while the outer build is still running.
    IntShader* FindShader(const std::string& name) override
    {
        asked.push_back(name);
        if (auto found = built.find(name); found != built.end())
            return found->second.get();
        auto text = texts.find(name);
        // The second condition ends a cycle. With A falling back to B, B to C and C to A, the
        // request from C arrives while A is still in the set and gets null.
        if (text == texts.end() || building.count(name) != 0)
            return nullptr;
        building.insert(name);
        std::unique_ptr<ParserShader> tree;
        // Messages of shaders built through the lookup end here and do not mix with those a test
        // checks in m_Errors.
        ShaderErrors errors;
        // Parsing sets the current shader name, which is global. Without saving and restoring it,
        // the outer build would go on under the name of the shader it had just looked up.
        const std::string saved = GetCurrentShaderName();
        // The last argument is the renderer number; 4 is the one the recording device reports.
        IntShader* shader = ParseShader(text->second.data(), text->second.size(), this, tree, errors, 4);
        SetCurrentShaderName(saved);
        building.erase(name);
        built[name].reset(shader);
        return shader;
    }
};

class ShaderBuilderTest : public ::testing::Test
{
protected:
    // Building a shader creates its state objects on the current device, so the device has to be
    // installed before the first Build.
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override { SetGfxDevice(nullptr); }

    // Returns null when the text gives no runnable shader. Without a lookup, a reference to
    // another shader cannot be resolved. The parse tree is dropped on return.
    std::unique_ptr<IntShader> Build(const std::string& text, ShaderLookup* lookup = nullptr)
    {
        std::unique_ptr<ParserShader> tree;
        // Messages of an earlier build go first, so HasMessage answers for the latest one alone.
        m_Errors.clear();
        return std::unique_ptr<IntShader>(ParseShader(text.data(), text.size(), lookup, tree, m_Errors, 4));
    }
    // Text, line and severity all have to match, so a warning with the right words does not pass
    // for an error.
    bool HasMessage(const std::string& message, int line, bool warning) const
    {
        for (const ShaderError& e : m_Errors)
            if (e.message == message && e.line == line && e.warning == warning)
                return true;
        return false;
    }

    RecordingShaderDevice m_Device;
    ShaderErrors m_Errors;
};

// One named and one unnamed pass, so that "Source/BASE" and "Source/" each pick exactly one.
const char kPassSource[] = "Shader \"Source\" { SubShader { Pass { Name \"Base\" Color (1,0,0,1) } Pass { Color (0,1,0,1) } } }";
} // namespace

TEST_F(ShaderBuilderTest, DefaultPropertiesTakeEveryKindOfDeclaredValue)
{
    auto shader = Build("Shader \"P\" { Properties { _Tint (\"Tint\", Color) = (1,0,0) _Offset (\"O\", Vector) = (1,2,3,4) "
                        "_Gloss (\"G\", Range(0,1)) = 0.25 _Scale (\"S\", Float) = 3 _MainTex (\"Base\", 2D) = \"white\" {} } "
                        "SubShader { Pass { } } }");
    ASSERT_NE(nullptr, shader);
    // Refers to a sheet held by the shader, so it is valid while the shader lives.
    const PropertySheet& sheet = *shader->GetDefaultProperties();
    float value[4];
    // An ASSERT because the array has no initial values and the next check would read it. The tint
    // is declared with three numbers, and its alpha is expected to be filled in as 1.
    ASSERT_EQ(PropertySheet::kSourceSheet, sheet.GetVector(FastPropertyName("_Tint"), value));
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1}), std::vector<float>(value, value + 4));
    // Both properties are stored as vectors; this flag is what still tells a Color from a Vector.
    EXPECT_TRUE(sheet.IsColorProperty(FastPropertyName("_Tint")));
    EXPECT_FALSE(sheet.IsColorProperty(FastPropertyName("_Offset")));
    sheet.GetVector(FastPropertyName("_Offset"), value);
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), std::vector<float>(value, value + 4));
    float f = 0;
    sheet.GetFloat(FastPropertyName("_Gloss"), f);
    EXPECT_FLOAT_EQ(0.25f, f);
    sheet.GetFloat(FastPropertyName("_Scale"), f);
    EXPECT_FLOAT_EQ(3.0f, f);
    EXPECT_NE(nullptr, sheet.GetTexEnv(FastPropertyName("_MainTex")));
    // The texture's companion placement vector comes with it.
    EXPECT_EQ(PropertySheet::kSourceSheet, sheet.GetVector(FastPropertyName("_MainTex_ST"), value));
    EXPECT_EQ(IntShader::kDefaultQueue, shader->GetQueue());
}

// Each row builds a shader whose first subshader consists of one UsePass. If the reference
// resolves, the subshader has the stated number of passes; if not, it is gone.
TEST_F(ShaderBuilderTest, UsedPassesAreSharedOrDropTheirSubShader)
{
    TextLookup lookup;
    lookup.texts["Source"] = kPassSource;
    const std::string longName(300, 'n');
    lookup.texts[longName] = "Shader \"" + longName + "\" { SubShader { Pass { Name \"Far\" } } }";
    // A decoy under the first 255 characters of the long name, with a pass of the same name. A
    // lookup that cut the name would still find a pass, so the pass count could not show the
    // mistake; the recorded name does.
    lookup.texts[longName.substr(0, 255)] = "Shader \"cut\" { SubShader { Pass { Name \"Far\" } } }";

    struct Case
    {
        std::string reference;
        int passes; // of the first subshader; 0: it was dropped
        // Left empty where no message is checked. References without a slash, or with nothing
        // before it, are reported as errors.
        std::string error;
    };
    const Case cases[] = {
        {"Source/BASE", 1, ""},
        {"Source/", 1, ""},                // the passes without a name
        {"Source/base", 0, ""},            // names are upper-cased when parsed
        {"Missing/BASE", 0, ""},
        {"NoSlash", 0, "UsePass: unable to separate shader/passname part in 'NoSlash'"},
        {"/BASE", 0, "UsePass: unable to separate shader/passname part in '/BASE'"},
        {longName + "/FAR", 1, ""},       // a long name is looked up whole
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reference);
        // Emptied for each row, so that the first entry is the name this row's reference asked
        // for.
        lookup.asked.clear();
        // The second subshader can run in any case, so a dropped first one shows as a count of 1
        // and not as a refused shader.
        auto shader = Build("Shader \"User\" { SubShader { UsePass \"" + c.reference + "\" } SubShader { Pass { } } }", &lookup);
        ASSERT_NE(nullptr, shader);
        EXPECT_EQ(c.passes == 0 ? 1 : 2, shader->GetSubShaderCount());
        if (c.passes != 0)
        {
            EXPECT_EQ(c.passes, shader->GetSubShader(0).GetValidPassCount());
        }
        if (!c.error.empty())
        {
            EXPECT_TRUE(HasMessage(c.error, -1, false));
        }
        if (c.reference.size() > 255)
        {
            ASSERT_FALSE(lookup.asked.empty());
            EXPECT_EQ(longName, lookup.asked.front());
        }
    }

    // The pass is the source's own, shared by reference.
    auto shader = Build("Shader \"User\" { SubShader { UsePass \"Source/BASE\" } }", &lookup);
    ASSERT_NE(nullptr, shader);
    Pass* shared = shader->GetSubShader(0).GetPass(0);
    EXPECT_EQ(lookup.built["Source"]->GetSubShader(0).GetPass(0), shared);
    // One reference for the source and one for this user. The shaders from the loop are already
    // destroyed and gave theirs back, otherwise the count would be higher.
    EXPECT_EQ(2, shared->GetRefCount());
}

// A tag with the shader's own letter marks each subshader, so the flattened list shows where its
// entries came from and in which order.
TEST_F(ShaderBuilderTest, FallbacksFlattenIntoOneListAndCyclesStop)
{
    TextLookup lookup;
    lookup.texts["A"] = "Shader \"A\" { SubShader { Tags { \"Which\" = \"A\" } Pass { } } Fallback \"B\" }";
    lookup.texts["B"] = "Shader \"B\" { SubShader { Tags { \"Which\" = \"B\" } Pass { } } Fallback \"C\" }";
    lookup.texts["C"] = "Shader \"C\" { SubShader { Tags { \"Which\" = \"C\" } Pass { } } Fallback \"A\" }";
    // Starts the whole chain: A is not finished until B is, and B not until C is.
    IntShader* a = lookup.FindShader("A");
    ASSERT_NE(nullptr, a);
    // A's own, then B's, which hold C's; C could not reach A while A was being built.
    ASSERT_EQ(3, a->GetSubShaderCount());
    const int which = ShaderTagID("Which");
    const char* expected[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ShaderTagID(expected[i]), FindShaderTag(a->GetSubShader(i).GetTags(), which)) << i;
    // C was finished without its fallback and stays that way in the lookup, although A exists by
    // now.
    EXPECT_EQ(1, lookup.built["C"]->GetSubShaderCount());

    // A fallback to the shader's own name is a warning at line 0 and no fallback.
    auto self = Build("Shader \"Self\" { SubShader { Pass { } } Fallback \"Self\" }", &lookup);
    ASSERT_NE(nullptr, self);
    EXPECT_TRUE(HasMessage("can't fallback to the same shader name 'Self'", 0, true));
    EXPECT_EQ("", self->GetFallbackName());
    EXPECT_EQ(1, self->GetSubShaderCount());
}

TEST_F(ShaderBuilderTest, ShadersWithoutARunnableSubShaderAreRefused)
{
    // Every subshader dropped by its used pass.
    EXPECT_EQ(nullptr, Build("Shader \"None\" { SubShader { UsePass \"X/Y\" } }"));
    // The line is -1 because the message belongs to the shader as a whole and not to a place in
    // its text.
    EXPECT_TRUE(HasMessage("No subshaders can run on this graphics card", -1, true));
    EXPECT_EQ(nullptr, Build("Shader \"None\" { SubShader { UsePass \"X/Y\" } Fallback Off }"));
    // An explicit Fallback Off still gives no shader, but without the warning.
    EXPECT_TRUE(m_Errors.empty());

    // A parse error or a wrong channel binding gives nothing; the name read before it is kept.
    EXPECT_EQ(nullptr, Build("Shader \"Broken\" { SubShader { Pass { Cull Sideways } } }"));
    EXPECT_TRUE(ShaderErrorsHaveErrors(m_Errors));
    EXPECT_EQ("Broken", GetCurrentShaderName());
    // The same pair, 5 to 3, that the binding check refuses on its own. Here it makes the whole
    // build fail.
    EXPECT_EQ(nullptr, Build("Shader \"Bind\" { SubShader { Pass { BindChannels { Bind \"tangent\", normal } } } }"));
    EXPECT_TRUE(HasMessage("Invalid channel binding (5 to 3)", 0, false));
}

// Four variants with three different keyword sets go in. The repeated "A" leaves one entry, and
// the SHADOWS_NATIVE one is kept only with native shadow support, which gives 3 or 2.
TEST_F(ShaderBuilderTest, VariantsAreOnePerKeywordSetAndNeedNativeShadowsForThem)
{
    // Writes the source of one sub-program; an empty keyword list gives the variant without
    // keywords.
    auto program = [](const char* keywords, const char* text) {
        return std::string("SubProgram \"gles \" { Keywords { ") + keywords + " } \"" + text + "\" }";
    };
    const std::string text = "Shader \"V\" { SubShader { Pass { Program \"vp\" { " + program("\"A\"", "!!GLES first") +
                             program("\"A\"", "!!GLES second") + program("\"B\" \"SHADOWS_NATIVE\"", "!!GLES shadow") +
                             program("", "!!GLES plain") + " } } } }";
    for (bool nativeShadows : {false, true})
    {
        SCOPED_TRACE(nativeShadows);
        // Set before the build, because the variants are filtered while the program is built and
        // not when one is chosen.
        GetGraphicsCaps().hasShadowCompare = nativeShadows;
        auto shader = Build(text);
        ASSERT_NE(nullptr, shader);
        Program* built = shader->GetSubShader(0).GetPass(0)->GetState().GetProgram(1);
        ASSERT_NE(nullptr, built);
        ASSERT_EQ(nativeShadows ? 3 : 2, built->GetSubProgramCount());
        // This device makes no GPU program of the text, so a later variant of the same keywords
        // replaces the earlier one; with a supported program the first would stay.
        EXPECT_EQ("!!GLES second", built->GetSubProgram(0)->GetText());
        // The variant without keywords was written last and is still last, at index 1 or 2, so
        // dropping others keeps the order.
        EXPECT_EQ(ShaderKeywordSet(), built->GetKeywords(built->GetSubProgramCount() - 1));
    }
    // The flag is process-wide and the loop leaves it on, so it is switched off again.
    GetGraphicsCaps().hasShadowCompare = false;
}

// Builds one pass per row and reads the descriptions that the device was asked to make state
// objects from.
TEST_F(ShaderBuilderTest, PassStateBecomesDeviceDescriptionsWithSaturatedNumbers)
{
    struct Case
    {
        const char* state;
        GfxStencilState stencil; // the fields compared: enable, functions and pass operations
        float depthBias;
    };
    GfxStencilState off{};
    // Zero initialisation does not give the disabled state by itself; the compare functions of
    // both faces must be Always.
    off.stencilFuncFront = off.stencilFuncBack = kFuncAlways;
    GfxStencilState generic = off;
    generic.stencilEnable = 1;
    generic.stencilFuncFront = kFuncEqual;
    GfxStencilState swapped = generic;
    // Expected with Cull Front, where the generic Equal lands on the back face and Always on the
    // front.
    std::swap(swapped.stencilFuncFront, swapped.stencilFuncBack);
    // Setting one operation of one face is enough to enable the stencil; both compare functions
    // stay Always.
    GfxStencilState faces = off;
    faces.stencilEnable = 1;
    faces.stencilPassOpBack = kStencilOpReplace;
    // The second Offset number becomes the depth bias. 99999999999 is beyond an int, so it stops
    // at INT_MAX, which as a float is 2147483648.
    const Case cases[] = {
        {"Offset 1, 2", off, 2.0f},
        {"Offset 0, 99999999999", off, float(INT_MAX)},
        {"Offset 0, -99999999999", off, float(INT_MIN)},
        {"Stencil { Comp Equal }", generic, 0.0f},
        {"Cull Front Stencil { Comp Equal }", swapped, 0.0f},
        {"Stencil { PassBack Replace }", faces, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        // The device keeps descriptions across builds, so both lists are emptied to make index 0
        // belong to this row.
        m_Device.stencilDescriptions.clear();
        m_Device.rasterDescriptions.clear();
        auto shader = Build(std::string("Shader \"S\" { SubShader { Pass { ") + c.state + " } } }");
        ASSERT_NE(nullptr, shader);
        ASSERT_EQ(1u, m_Device.stencilDescriptions.size());
        const GfxStencilState& s = m_Device.stencilDescriptions[0];
        EXPECT_EQ(c.stencil.stencilEnable, s.stencilEnable);
        EXPECT_EQ(c.stencil.stencilFuncFront, s.stencilFuncFront);
        EXPECT_EQ(c.stencil.stencilFuncBack, s.stencilFuncBack);
        EXPECT_EQ(c.stencil.stencilPassOpBack, s.stencilPassOpBack);
        ASSERT_EQ(1u, m_Device.rasterDescriptions.size());
        EXPECT_EQ(c.depthBias, m_Device.rasterDescriptions[0].depthBias);
    }

    // Property references are recorded as the pass's dependencies; built-ins are not.
    auto shader = Build("Shader \"D\" { SubShader { Pass { Color [_Tint] AlphaTest Greater [_Cutoff] "
                        "SetTexture [_MainTex] { Matrix [_Rotation] combine texture } } } }");
    ASSERT_NE(nullptr, shader);
    const Pass& pass = *shader->GetSubShader(0).GetPass(0);
    std::set<int> expected;
    for (const char* name : {"_Tint", "_Cutoff", "_MainTex", "_Rotation"})
        expected.insert(FastPropertyName(name).index);
    // Turned into a set so that the checks do not depend on the order of the list or on repeated
    // entries.
    std::set<int> dependencies(pass.GetDependentProperties().begin(), pass.GetDependentProperties().end());
    // Checks that the four names are contained, not that the lists are equal; any further entry
    // just has to pass the built-in check below.
    for (int id : expected)
        EXPECT_EQ(1u, dependencies.count(id));
    for (int id : dependencies)
    {
        // Wraps the bare index in a name object again, since that is what can be asked whether it
        // is built in.
        FastPropertyName name;
        name.index = id;
        EXPECT_FALSE(name.IsBuiltin()) << name.GetName();
    }

    // The subshader lists what all its passes use, each once, and so does a fallback's copy.
    TextLookup lookup;
    lookup.texts["Two"] = "Shader \"Two\" { SubShader { Pass { Color [_Tint] } Pass { Color [_Tint] AlphaTest Greater [_Shine] } } }";
    lookup.texts["Front"] = "Shader \"Front\" { SubShader { Pass { Color [_Front] } } Fallback \"Two\" }";
    IntShader* two = lookup.FindShader("Front");
    ASSERT_NE(nullptr, two);
    // Index 0 is the shader's own subshader and index 1 the copy taken from Two, whose list must
    // have come along with it.
    ASSERT_EQ(2, two->GetSubShaderCount());
    EXPECT_EQ(std::vector<int>{FastPropertyName("_Front").index}, two->GetSubShader(0).GetUsedProperties());
    std::vector<int> both = {FastPropertyName("_Tint").index, FastPropertyName("_Shine").index};
    // The used properties come in ascending index order, and the index of a name does not follow
    // its spelling, so the expected pair is sorted too. _Tint appears once although both passes
    // use it.
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, two->GetSubShader(1).GetUsedProperties());
}
