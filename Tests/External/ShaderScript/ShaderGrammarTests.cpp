/*
 * Checks the shader grammar by parsing short source texts and comparing the resulting tree, or the
 * collected messages, with expected values. Each test hands a whole shader to ParseText or a pass
 * body to ParsePassBody; one of them also drives the scanner and grammar directly, and so sets up
 * and resets the shared parse state itself. Messages() joins the messages as text@line, so one
 * string comparison covers wording, line and order. Enumerated states are compared as plain
 * integers, which pins their numeric values too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/ShaderGrammar.h"
#include "External/ShaderScript/ShaderParser.h"
#include "External/ShaderScript/ShaderScanner.h"
#include "Runtime/Utilities/StackAllocator.h"
#include "ShaderScanTestSupport.h"

using ShaderScript::ParserGrabPass;
using ShaderScript::ParserPass;
using ShaderScript::ParserUsePass;

namespace
{
// A value is either a number or a property reference, so the reference is ruled out before the
// number is compared. The comparison is exact, which suits literals such as 0.5 that a float holds
// without rounding.
void ExpectConstant(const ParserFloatValue& value, float expected, const char* what)
{
    EXPECT_FALSE(value.IsProperty()) << what << " refers to " << value.property;
    EXPECT_EQ(value.value, expected) << what;
}

// A vector can refer to a property as a whole, and its components can do so one by one, so both
// levels are checked.
void ExpectVector(const ParserVectorValue& vector, float x, float y, float z, float w, const char* what)
{
    EXPECT_FALSE(vector.IsProperty()) << what;
    ExpectConstant(vector.x, x, what);
    ExpectConstant(vector.y, y, what);
    ExpectConstant(vector.z, z, what);
    ExpectConstant(vector.w, w, what);
}

TEST(ShaderGrammar, StateIsInheritedInwardAndScopesEnd)
{
    const ParsedText parsed = ParseText(
        "Shader \"Tests/Scopes\" {\n"
        "  Category { Cull Front Tags { \"Queue\" = \"Geometry\" }\n"
        "    SubShader { ZWrite Off LOD 200 Tags { Queue = Transparent RenderType = Opaque }\n"
        "      Pass { Tags { \"QUEUE\" = \"Overlay\" \"LightMode\" = \"Vertex\" \"lightmode\" = \"Always\" } Name \"Base\" }\n"
        "      UsePass \"Other/Shader/BASE\"\n"
        "      GrabPass { Name \"grab\" \"_Grabbed\" Tags { \"A\" = \"B\" } }\n"
        "    }\n"
        "  }\n"
        "  SubShader { Pass { } }\n"
        "}\n");
    // A failed parse leaves the tree null, so this has to stop the test, with the messages
    // printed, before the tree is dereferenced.
    ASSERT_NE(parsed.shader, nullptr) << parsed.Messages();
    EXPECT_TRUE(parsed.errors.empty()) << parsed.Messages();
    EXPECT_EQ(parsed.shader->name, "Tests/Scopes");
    ASSERT_EQ(parsed.shader->subShaders.size(), 2u);

    const ParserSubShader& first = *parsed.shader->subShaders[0];
    EXPECT_EQ(first.lod, 200);
    // The subshader's Queue = Transparent loses to the Geometry already set by the Category, while
    // RenderType is new and is added. Tag words count the same with or without quotes.
    EXPECT_EQ(first.tags, (ParserTags{{"Queue", "Geometry"}, {"RenderType", "Opaque"}}));
    ASSERT_EQ(first.passes.size(), 3u);
    const ParserPass& pass = parsed.Pass(0, 0);
    EXPECT_EQ(pass.state.cull, 1);
    EXPECT_FALSE(pass.state.depthWrite);
    // Pass names are stored in upper case: Base becomes BASE, and grab below becomes GRAB.
    EXPECT_EQ(pass.state.name, "BASE");
    // An enclosing scope's tag keeps its value; inside one block the later tag wins.
    EXPECT_EQ(pass.state.tags, (ParserTags{{"Queue", "Geometry"}, {"RenderType", "Opaque"}, {"LightMode", "Always"}}));

    // static_cast does no checking of its own, so the kind is asserted before the base reference
    // is treated as a derived pass.
    ASSERT_EQ(first.passes[1]->GetKind(), ShaderScript::kParserPassUse);
    EXPECT_EQ(static_cast<const ParserUsePass&>(*first.passes[1]).reference, "Other/Shader/BASE");
    ASSERT_EQ(first.passes[2]->GetKind(), ShaderScript::kParserPassGrab);
    const ParserGrabPass& grab = static_cast<const ParserGrabPass&>(*first.passes[2]);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Grabbed");
    // A grab pass holds just the tags from its own block. Queue and RenderType, which the ordinary
    // pass above inherited, do not appear here.
    EXPECT_EQ(grab.tags, (ParserTags{{"A", "B"}}));

    // The second SubShader follows the Category's closing brace, so Cull Front and the tags no
    // longer apply, and ZWrite Off ended with the first SubShader. The pass is back at the
    // defaults: cull 2, depth writes on, no tags.
    const ParserPass& after = parsed.Pass(1, 0);
    EXPECT_EQ(after.state.cull, 2);
    EXPECT_TRUE(after.state.depthWrite);
    EXPECT_TRUE(after.state.tags.empty());
    EXPECT_EQ(parsed.shader->subShaders[1]->lod, 0);
}

TEST(ShaderGrammar, RenderStateCommands)
{
    const ParsedText parsed = ParsePassBody(
        "Blend SrcAlpha OneMinusSrcAlpha BlendOp RevSub ZTest Greater AlphaTest GEqual [_Cutoff] Cull Off\n"
        "ColorMask RGB ColorMaterial AmbientAndDiffuse Lighting On SeparateSpecular On AlphaToMask True\n"
        "Offset -1, -2.5 Color (1, 0.5, 0) LOD 2.9\n"
        "Material { Diffuse (1, 0, 0) Ambient [_Color] Specular (0, 0, 1, 0.5) Emission [_E] Shininess [_Shininess] }\n"
        "Fog { Mode Linear Range 1, [_End] Density 0.5 Color [_FogC] }\n"
        "Stencil { Ref [_Ref] ReadMask 300 WriteMask -1 Comp Equal PassFront Replace ZFailBack IncrWrap FailBack Invert }\n"
        "BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord0 Bind \"bogus\", attr3 }\n");
    const ParserShaderState& s = parsed.Pass().state;
    EXPECT_EQ(parsed.Messages(), "");
    // One pair of factors serves for colour and alpha alike, so 5, 10 appears twice. The single
    // BlendOp is copied to alpha in the same way.
    EXPECT_EQ(std::make_tuple(s.blendSource, s.blendDestination, s.blendAlphaSource, s.blendAlphaDestination), std::make_tuple(5, 10, 5, 10));
    EXPECT_EQ(std::make_tuple(s.blendOperation, s.blendAlphaOperation), std::make_tuple(2, 2));
    EXPECT_EQ(s.depthTest, 5);
    EXPECT_EQ(s.alphaTest, 7);
    EXPECT_EQ(s.alphaReference.property, "_Cutoff");
    EXPECT_EQ(s.cull, 0);
    // The default mask is 15. RGB leaves out alpha, which clears the bit worth 1 and gives 14.
    EXPECT_EQ(s.colorMask, 14);
    EXPECT_EQ(s.colorMaterial, 2);
    EXPECT_TRUE(s.lighting);
    EXPECT_TRUE(s.separateSpecular);
    EXPECT_TRUE(s.alphaToMask);
    EXPECT_EQ(s.offsetFactor, -1.0f);
    EXPECT_EQ(s.offsetUnits, -2.5f);
    // A colour written with three numbers gets 1 as its fourth: (1, 0.5, 0) is read as 1, 0.5, 0,
    // 1.
    ExpectVector(s.color, 1.0f, 0.5f, 0.0f, 1.0f, "color");
    EXPECT_EQ(s.lod, 2);
    ExpectVector(s.diffuse, 1.0f, 0.0f, 0.0f, 1.0f, "diffuse");
    EXPECT_EQ(s.ambient.property, "_Color");
    ExpectVector(s.specular, 0.0f, 0.0f, 1.0f, 0.5f, "specular");
    EXPECT_EQ(s.emission.property, "_E");
    EXPECT_EQ(s.shininess.property, "_Shininess");
    EXPECT_EQ(s.fogMode, 1);
    ExpectConstant(s.fogStart, 1.0f, "fog start");
    EXPECT_EQ(s.fogEnd.property, "_End");
    ExpectConstant(s.fogDensity, 0.5f, "fog density");
    EXPECT_EQ(s.fogColor.property, "_FogC");
    EXPECT_EQ(s.stencilReference.property, "_Ref");
    // The masks keep the low eight bits of the number instead of clamping it: 300 becomes 44, and
    // -1 becomes 255.
    EXPECT_EQ(s.stencilReadMask, 300 & 0xFF);
    EXPECT_EQ(s.stencilWriteMask, 255);
    // Comp without a suffix goes to the shared stencil state, while the Front and Back forms go to
    // their own. That is why the front compare checked below is still at its default, 8, although
    // Comp Equal was given.
    EXPECT_EQ(s.stencil.compare, 3);
    EXPECT_EQ(s.stencilFront.pass, 2);
    EXPECT_EQ(s.stencilBack.depthFail, 6);
    EXPECT_EQ(s.stencilBack.fail, 5);
    EXPECT_EQ(s.stencilFront.compare, 8);
    // The list is nested: one BindChannels block adds one inner list, which holds its Bind entries
    // in source order.
    ASSERT_EQ(s.bindChannels.size(), 1u);
    ASSERT_EQ(s.bindChannels[0].size(), 3u);
    EXPECT_EQ(s.bindChannels[0][0].source, "vertex");
    EXPECT_EQ(s.bindChannels[0][0].target, 1);
    EXPECT_EQ(s.bindChannels[0][1].target, 5);
    // The source of a Bind is free text. An unknown name such as bogus is kept as written and
    // causes no message.
    EXPECT_EQ(s.bindChannels[0][2].source, "bogus");
    EXPECT_EQ(s.bindChannels[0][2].target, 16);
}

TEST(ShaderGrammar, DefaultsAndTheOtherForms)
{
    // An empty pass body shows the values a pass starts with when no command touches them.
    const ParsedText defaults = ParsePassBody("");
    const ParserShaderState& d = defaults.Pass().state;
    EXPECT_EQ(d.depthTest, 4);
    EXPECT_EQ(d.cull, 2);
    EXPECT_EQ(d.colorMask, 15);
    EXPECT_EQ(std::make_tuple(d.blendSource, d.blendDestination, d.blendAlphaSource, d.blendAlphaDestination), std::make_tuple(1, 0, 1, 0));
    EXPECT_EQ(d.fogMode, -1);
    // Without a Fog block these four values refer to properties by name instead of holding
    // constants, so a change to one of the names changes what an unset fog value refers to.
    EXPECT_EQ(d.fogStart.property, "vezer_FogStart");
    EXPECT_EQ(d.fogEnd.property, "vezer_FogEnd");
    EXPECT_EQ(d.fogDensity.property, "vezer_FogDensity");
    EXPECT_EQ(d.fogColor.property, "vezer_FogColor");
    EXPECT_EQ(std::make_tuple(d.stencilReadMask, d.stencilWriteMask, d.stencil.compare, d.stencilBack.compare), std::make_tuple(255, 255, 8, 8));
    ExpectVector(d.color, 0, 0, 0, 1, "color");

    // Later commands in a pass override earlier ones, but reset just their own part. Blend Off
    // restores 1, 0, 1, 0 and leaves the blend operations alone; AlphaTest Off sets the test to 0
    // and keeps the 0.5 reference.
    const ParsedText others = ParsePassBody("Blend One One, Zero SrcAlpha BlendOp Add, Max ZTest Off AlphaTest Greater 0.5 AlphaTest Off Cull Back Blend Off Color [_C]");
    const ParserShaderState& o = others.Pass().state;
    EXPECT_EQ(std::make_tuple(o.blendSource, o.blendDestination, o.blendAlphaSource, o.blendAlphaDestination), std::make_tuple(1, 0, 1, 0));
    EXPECT_EQ(std::make_tuple(o.blendOperation, o.blendAlphaOperation), std::make_tuple(0, 4));
    EXPECT_EQ(o.depthTest, 0);
    EXPECT_EQ(o.alphaTest, 0);
    ExpectConstant(o.alphaReference, 0.5f, "alpha reference");
    EXPECT_EQ(o.cull, 2);
    EXPECT_EQ(o.color.property, "_C");

    // Parsed separately because Blend Off above overwrites both pairs. The factors after the comma
    // are for alpha: One One gives 1, 1 and Zero SrcAlpha gives 0, 5.
    const ParsedText split = ParsePassBody("Blend One One, Zero SrcAlpha");
    const ParserShaderState& t = split.Pass().state;
    EXPECT_EQ(std::make_tuple(t.blendSource, t.blendDestination, t.blendAlphaSource, t.blendAlphaDestination), std::make_tuple(1, 1, 0, 5));
}

// Numbers used as ints truncate toward zero and saturate instead of overflowing.
TEST(ShaderGrammar, IntegerNumbersTruncateAndSaturate)
{
    // -2.9 tells truncation from rounding down, which would give -3. The 400 nines exceed the
    // range of a double as well as that of an int, so saturation has to work even where the text
    // has no finite floating-point value.
    const struct
    {
        std::string text;
        int lod;
    } cases[] = {{"2.9", 2}, {"-2.9", -2}, {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
                 {std::string(400, '9'), INT_MAX}};
    for (const auto& c : cases)
    {
        const ParsedText parsed = ParseText("Shader \"S\" { SubShader { LOD " + c.text + " Pass { } } }");
        ASSERT_NE(parsed.shader, nullptr) << c.text;
        EXPECT_EQ(parsed.shader->subShaders[0]->lod, c.lod) << c.text;
    }
    const ParsedText program = ParsePassBody("Program \"vp\" { SubProgram { Vector 1e [_V] Matrix 99999999999 [_M] -99999999999 SetTexture 5000000000 [_T] 2D } }");
    EXPECT_EQ(program.Messages(), "Parse error: syntax error@1");  // no exponent in ShaderScript numbers
    // The same items without the malformed Vector, so that there is a tree to inspect. Matrix
    // takes an index before the name and a count after it, and the two saturate at opposite ends.
    const ParsedText saturated = ParsePassBody("Program \"vp\" { SubProgram { Matrix 99999999999 [_M] -99999999999 SetTexture 5000000000 [_T] 2D } }");
    const ParserSubProgram& sub = saturated.Pass().programs[1]->subPrograms.at(0);
    EXPECT_EQ(sub.matrixParameters.at(0).index, INT_MAX);
    EXPECT_EQ(sub.matrixParameters.at(0).count, INT_MIN);
    EXPECT_EQ(sub.textures.at(0).index, INT_MAX);
    // No sampler number is given, so the sampler takes the texture's index, here after saturation.
    EXPECT_EQ(sub.textures.at(0).samplerIndex, INT_MAX);
}

TEST(ShaderGrammar, PropertiesOfEveryKind)
{
    const ParsedText parsed = ParseText(
        "Shader \"P\" { Properties {\n"
        "  _Color (\"Main Color\", Color) = (1, 0.5, 0.25, 0.125)\n"
        "  [hideininspector] [Other] _V (\"V\", Vector) = (1, 2, 3)\n"
        "  _F3 (\"F3\", Float) = (1, 2, 3)\n"
        "  _F (\"F\", Float) = -0.5\n"
        "  _R (\"R\", Range (0.01, 1)) = 0.078125\n"
        "  _MainTex (\"Base (RGB)\", 2D) = \"white\" { TexGen EyeLinear Matrix [_Mat] Cube LightmapMode }\n"
        "  _Cube (\"Cube\", Cube) = \"\" {}\n"
        "  _Plain (\"Plain\", Any) = \"grey\" {}\n"
        "} Fallback \"Diffuse\", 1 Dependency \"BaseShader\" = \"Other\" CustomEditor \"Editor\" }");
    ASSERT_NE(parsed.shader, nullptr) << parsed.Messages();
    const std::vector<ParserProperty>& p = parsed.shader->properties;
    // The checks below index the list directly, so a wrong count has to end the test here.
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].name, "_Color");
    EXPECT_EQ(p[0].description, "Main Color");
    EXPECT_EQ(p[0].kind, kParserPropertyColor);
    EXPECT_EQ(std::vector<float>(p[0].defaultValue, p[0].defaultValue + 4), (std::vector<float>{1, 0.5f, 0.25f, 0.125f}));
    EXPECT_EQ(p[1].kind, kParserPropertyVector);
    // Attribute names match without regard to case, and an unknown one such as [Other] is accepted
    // without setting a flag.
    EXPECT_EQ(p[1].flags, kParserPropertyHideInInspector);
    EXPECT_EQ(std::vector<float>(p[1].defaultValue, p[1].defaultValue + 4), (std::vector<float>{1, 2, 3, 1}));
    // The form of the default outweighs the declared type: _F3 is declared Float, but its three
    // numbers make it a vector, with 1 filled in as the fourth.
    EXPECT_EQ(p[2].kind, kParserPropertyVector);
    EXPECT_EQ(std::vector<float>(p[2].defaultValue, p[2].defaultValue + 4), (std::vector<float>{1, 2, 3, 1}));
    EXPECT_EQ(p[3].kind, kParserPropertyFloat);
    EXPECT_EQ(p[3].defaultValue[0], -0.5f);
    EXPECT_EQ(p[4].kind, kParserPropertyRange);
    // A range packs three numbers into the default array: the default, then the lower and upper
    // limits. The comparison allows a few rounding steps because 0.01 has no exact float form.
    EXPECT_FLOAT_EQ(p[4].defaultValue[0], 0.078125f);
    EXPECT_FLOAT_EQ(p[4].defaultValue[1], 0.01f);
    EXPECT_FLOAT_EQ(p[4].defaultValue[2], 1.0f);
    EXPECT_EQ(p[5].kind, kParserPropertyTexture);
    EXPECT_EQ(p[5].defaultTextureName, "white");
    EXPECT_EQ(p[5].textureDimension, 2);  // the dimension before the braces holds
    EXPECT_EQ(p[5].texGenMode, 3);
    EXPECT_EQ(p[5].textureMatrixName, "_Mat");
    EXPECT_EQ(p[6].textureDimension, 4);
    EXPECT_EQ(p[6].defaultTextureName, "");
    EXPECT_EQ(p[7].textureDimension, 5);
    EXPECT_EQ(p[7].texGenMode, 0);
    // The number after the comma is accepted and does not become part of the fallback name.
    EXPECT_EQ(parsed.shader->fallbackName, "Diffuse");
    EXPECT_FALSE(parsed.shader->fallbackOff);
    EXPECT_EQ(parsed.shader->dependencies, (std::vector<std::pair<std::string, std::string>>{{"BaseShader", "Other"}}));
    EXPECT_EQ(parsed.shader->customEditorName, "Editor");
    EXPECT_TRUE(parsed.shader->subShaders.empty());  // a shader without subshaders parses

    // Off without quotes sets the flag that the quoted name above left false.
    EXPECT_TRUE(ParseText("Shader \"S\" { Fallback Off }").shader->fallbackOff);
}

struct RejectCase
{
    const char* name;
    std::string text;
    // The complete expected output, in the order of the error set: by line, then by text. On one
    // line, "Parse error: Block" therefore comes before "Parse error: syntax".
    const char* messages;
};

// Texts the grammar refuses: "syntax error" at the line of the offending token, no tree.
TEST(ShaderGrammar, SyntaxErrors)
{
    const RejectCase cases[] = {
        {"empty BindChannels", "Shader \"S\" { SubShader { Pass { BindChannels { } } } }", "Parse error: syntax error@1"},
        {"ZTest takes only its words", "Shader \"S\" { SubShader { Pass { ZTest [_Z] } } }", "Parse error: syntax error@1"},
        {"Cull takes only its words", "Shader \"S\" { SubShader { Pass { Cull [_C] } } }", "Parse error: syntax error@1"},
        {"state after a texture stage", "Shader \"S\" { SubShader { Pass {\n SetTexture [_A]\n Cull Off } } }", "Parse error: syntax error@3"},
        {"state after SetTexture in braces", "Shader \"S\" { SubShader { Pass { SetTexture [_A] { }\n\n Cull Off } } }", "Parse error: syntax error@3"},
        {"subshader ending in a state command", "Shader \"S\" { SubShader { Pass { } Cull Off } }", "Parse error: syntax error@1"},
        {"empty subshader", "Shader \"S\" { SubShader { } }", "Parse error: syntax error@1"},
        {"unknown word", "Shader \"S\" {\n\n  Bogus\n}", "Parse error: syntax error@3"},
        {"text after the shader", "Shader \"S\" { } Pass", "Parse error: syntax error@1"},
        {"empty text", "", "Parse error: syntax error@1"},
        {"texture property without braces eats the next property",
         "Shader \"S\" { Properties { _A (\"a\", 2D) = \"white\" _C (\"c\", Color) = (1,1,1,1) } }", "Parse error: syntax error@1"},
        {"ColorMask Off", "Shader \"S\" { SubShader { Pass { ColorMask Off } } }", "Parse error: syntax error@1"},
        {"scanner error ends the stream", "Shader \"S\" { /* open", "Parse error: Block comment not closed (EOF in comment)@1; Parse error: syntax error@1"},
        {"error directive", "Shader \"S\" {\n#error stop here\n SubShader }", "stop here@2; Parse error: syntax error@3"},
    };
    for (const RejectCase& c : cases)
    {
        const ParsedText parsed = ParseText(c.text);
        // The tree is withheld as a whole, even where the text before the offending token was well
        // formed.
        EXPECT_EQ(parsed.shader, nullptr) << c.name;
        EXPECT_EQ(parsed.Messages(), c.messages) << c.name;
    }
}

TEST(ShaderGrammar, ProgramTypesAndSlots)
{
    const ParsedText twice = ParseText(
        "Shader \"S\" { SubShader { Pass {\n"
        "  Program \"vp\" { SubProgram { \"first\" } }\n"
        "  Program \"vp\" { SubProgram { \"second\" } }\n"
        "  Program \"fp\" { SubProgram { \"fragment\" } }\n"
        "  Program \"xx\" { SubProgram { \"dropped\" } }\n"
        "} } }");
    // Program errors are reported but do not stop the parse, unlike syntax errors, so there is a
    // tree as well as messages.
    ASSERT_NE(twice.shader, nullptr);
    EXPECT_EQ(twice.Messages(), "Shader program of type 'vp' already exists@3; Shader program had errors@5");
    const ParserPass& pass = twice.Pass();
    ASSERT_NE(pass.programs[1], nullptr);
    // The second vp program replaces the first even though it is reported as a duplicate.
    EXPECT_EQ(pass.programs[1]->subPrograms.at(0).programText, "second");
    ASSERT_NE(pass.programs[2], nullptr);
    EXPECT_EQ(pass.programs[2]->subPrograms.at(0).programText, "fragment");
    // With slots 1 and 2 checked above, this shows that the xx program was dropped and not stored
    // in another of these slots.
    for (int slot : {0, 3, 4, 5})
        EXPECT_EQ(pass.programs[slot], nullptr) << slot;

    // A Program outside a pass fills a slot that the next pass's opening brace empties.
    const ParsedText outside = ParseText("Shader \"S\" { SubShader { Program \"vp\" { SubProgram { \"x\" } } Pass { Program \"vp\" { } } } }");
    // Two vp programs in one text give no duplicate message here, because the slot was emptied
    // between them.
    EXPECT_EQ(outside.Messages(), "");
    ASSERT_NE(outside.Pass().programs[1], nullptr);
    // The outer program has one SubProgram and the inner one has none, so an empty list proves
    // that the inner one is stored.
    EXPECT_TRUE(outside.Pass().programs[1]->subPrograms.empty());
}

// The parse stack is bounded: deep nesting fails with "memory exhausted" and result 2, without
// recursion on the machine stack.
TEST(ShaderGrammar, NestingBeyondTheParseStackIsMemoryExhausted)
{
    auto nested = [](int depth) {
        std::string text = "Shader \"S\" {\n";
        for (int i = 0; i < depth; ++i)
            text += "Category { Cull Front ";
        text += "SubShader { Pass { } } ";
        for (int i = 0; i < depth; ++i)
            text += "}";
        return text + "}";
    };
    // The quotient is the number of open blocks that would fill the stack. Shader, SubShader and
    // Pass are open along with the categories, so three fewer are used to stay within the limit.
    const ParsedText deep = ParseText(nested(kParseStackLimit / kParseStackEntriesPerBlock - 3));
    ASSERT_NE(deep.shader, nullptr) << deep.Messages();
    // The state set by the categories still reaches the pass at nearly the greatest depth.
    EXPECT_EQ(deep.Pass().state.cull, 1);

    // One category more than the quotient overflows the stack before the SubShader is even
    // reached.
    const std::string tooDeep = nested(kParseStackLimit / kParseStackEntriesPerBlock + 1);
    const ParsedText refused = ParseText(tooDeep);
    EXPECT_EQ(refused.shader, nullptr);
    EXPECT_EQ(refused.Messages(), "Parse error: memory exhausted@2");

    // The grammar's own result, run the way the parse driver runs it.
    ShaderErrors errors;
    // Called directly, the grammar takes its input from shared state instead of arguments: a first
    // entry on the state stack, the shader to fill and the current error set all have to be in
    // place before it runs.
    ShaderParseContext& context = GetShaderParseContext();
    context.states.emplace_back();
    ParserShader shader;
    context.shader = &shader;
    SetCurrentShaderErrors(&errors);
    // Both scans below are given this allocator, so it is declared ahead of them and outlives
    // them.
    StackAllocator texts(32768, "ALLOC_TEMP_STRINGS");
    ASSERT_TRUE(BeginShaderScan(tooDeep.data(), tooDeep.size(), &texts));
    EXPECT_EQ(ParseShaderGrammar(), 2);
    // Each successful begin is paired with an end before the next scan starts.
    EndShaderScan();
    // The length is passed separately and leaves out the terminating null: "Shader {" has 8
    // characters. The quoted name is missing, so the grammar stops at the brace with 1, the result
    // for a syntax error, as distinct from 2 above.
    ASSERT_TRUE(BeginShaderScan("Shader {", 8, &texts));
    EXPECT_EQ(ParseShaderGrammar(), 1);
    EndShaderScan();
    // The error set and the shader are locals, so the shared pointers to them are cleared before
    // the test returns.
    SetCurrentShaderErrors(nullptr);
    context.shader = nullptr;
    CleanupShaderParser();
}

struct CombinerCase
{
    // The text after the word combine. Without a comma it sets both codes; with one, the part
    // after the comma sets alpha alone.
    const char* combine;
    unsigned color;
    unsigned alpha;
};

TEST(ShaderGrammar, TextureStageCombinerCodes)
{
    // The scale is in the top byte: texture * primary is 0x01010103 for colour in the last case
    // and 0x02010103 with double in the first, while quad gives 04. The last case also shows that
    // the same words after a comma yield a different code, 0x01050107, because the sources are
    // then encoded for alpha.
    const CombinerCase cases[] = {
        {"texture * primary double", 0x02010103u, 0x02010103u},
        {"previous lerp(texture) constant", 0x01008102u, 0x01008102u},
        {"texture, previous", 0x01010000u, 0x01040004u},
        {"texture + previous", 0x01010200u, 0x01010200u},
        {"texture +- primary quad", 0x04010303u, 0x04010303u},
        {"texture - constant", 0x01010402u, 0x01010402u},
        {"texture dot3 primary", 0x01010603u, 0x01010603u},
        {"texture dot3rgba primary", 0x01010703u, 0x01010703u},
        {"texture * primary + previous", 0x0101A300u, 0x0101A300u},
        {"texture * primary + - constant", 0x0101C302u, 0x0101C302u},
        {"texture * primary - constant Quad", 0x0401E302u, 0x0401E302u},
        {"one - texture * previous", 0x01090100u, 0x01090100u},
        {"previous alpha * one - constant alpha", 0x0104010Eu, 0x0104010Eu},
        {"previous lerp(previous alpha) texture", 0x01008401u, 0x01008401u},
        {"texture * primary, texture * primary", 0x01010103u, 0x01050107u},
    };
    for (const CombinerCase& c : cases)
    {
        const ParsedText parsed = ParsePassBody(std::string("SetTexture [_MainTex] { combine ") + c.combine + " }");
        // The stage is read by index next, so a case that fails to parse ends the whole test here,
        // not just its own turn of the loop.
        ASSERT_EQ(parsed.Pass().stages.size(), 1u) << c.combine << ": " << parsed.Messages();
        const ParserTextureStage& stage = parsed.Pass().stages[0];
        EXPECT_EQ(stage.colorCombiner, c.color) << c.combine;
        EXPECT_EQ(stage.alphaCombiner, c.alpha) << c.combine;
    }
}

TEST(ShaderGrammar, TextureStages)
{
    const ParsedText parsed = ParsePassBody(
        "SetTexture [_MainTex] SetTexture [_Detail] { ConstantColor (1, 0, 0, 1) Matrix [_DetailMatrix] combine constant } "
        "SetTexture [_Last] { ConstantColor [_Tint] }");
    const std::vector<ParserTextureStage>& stages = parsed.Pass().stages;
    ASSERT_EQ(stages.size(), 3u) << parsed.Messages();
    EXPECT_EQ(stages[0].texture, "_MainTex");
    EXPECT_EQ(stages[0].matrix, "");
    // A stage without braces still gets combiners. Its colour code equals the one for a bare
    // texture source in the combiner cases above.
    EXPECT_EQ(stages[0].colorCombiner, 0x01010000u);
    EXPECT_EQ(stages[0].alphaCombiner, 0x01050004u);
    EXPECT_FALSE(stages[0].hasConstantColor);
    // An unset constant is zero in all four components, so hasConstantColor is what tells it from
    // a constant written as zeros.
    ExpectVector(stages[0].constantColor, 0, 0, 0, 0, "no constant");
    EXPECT_TRUE(stages[1].hasConstantColor);
    ExpectVector(stages[1].constantColor, 1, 0, 0, 1, "constant");
    EXPECT_EQ(stages[1].matrix, "_DetailMatrix");
    EXPECT_EQ(stages[1].colorCombiner, 0x01020000u);
    EXPECT_EQ(stages[2].constantColor.property, "_Tint");
}

TEST(ShaderGrammar, SubProgramItems)
{
    const ParsedText parsed = ParsePassBody(
        "Program \"vp\" { SubProgram \"gles \" {\n"
        "  Keywords { \"C\" } Keywords { \"A\" \"B\" }\n"
        "  Bind \"vertex\" Vertex Bind \"foo\" TexCoord1\n"
        "  Float 0 [_X] ConstBuffer \"CB\" 64 Float 1 [_Y] Vector 2 [_V] Matrix 3 [_M] 3 BindCB \"CB\" 0 SetBuffer 1 [_Buf]\n"
        "  \"!!GLES old\" \"!!GLES\"\n"
        "  SetTexture 0 [_A] 2D SetTexture [_B] 2D SetTexture 3 [_C] Cube 5 SetTexture [_D] 3D\n"
        "} }");
    ASSERT_NE(parsed.Pass().programs[1], nullptr) << parsed.Messages();
    const ParserSubProgram& sub = parsed.Pass().programs[1]->subPrograms.at(0);
    // A later Keywords block replaces the earlier one instead of adding to it, so C is gone.
    EXPECT_EQ(sub.keywords, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(sub.channelBinds.size(), 2u);
    EXPECT_EQ(sub.channelBinds[0].source, "vertex");
    EXPECT_EQ(sub.channelBinds[0].target, 1);
    EXPECT_EQ(sub.channelBinds[1].source, "foo");
    // Bind targets ignore case and texture coordinates count up: texcoord0 gave 5 in the
    // BindChannels block earlier, and TexCoord1 gives 6.
    EXPECT_EQ(sub.channelBinds[1].target, 6);
    ASSERT_EQ(sub.vectorParameters.size(), 1u);  // before the ConstBuffer: the SubProgram's own list
    EXPECT_EQ(sub.vectorParameters[0].name, "_X");
    EXPECT_EQ(sub.vectorParameters[0].count, 1);
    EXPECT_TRUE(sub.matrixParameters.empty());
    ASSERT_EQ(sub.constantBuffers.size(), 1u);
    // Once ConstBuffer appears, the parameters that follow go to that buffer, so _Y, _V and _M are
    // here and not in the SubProgram's lists.
    const ParserConstantBuffer& buffer = sub.constantBuffers[0];
    EXPECT_EQ(buffer.name, "CB");
    EXPECT_EQ(buffer.size, 64);
    ASSERT_EQ(buffer.vectorParameters.size(), 2u);
    EXPECT_EQ(buffer.vectorParameters[0].name, "_Y");
    EXPECT_EQ(buffer.vectorParameters[0].index, 1);
    // Float and Vector parameters share one list and differ in their count, 1 for _Y and 4 for _V.
    EXPECT_EQ(buffer.vectorParameters[1].count, 4);
    ASSERT_EQ(buffer.matrixParameters.size(), 1u);
    EXPECT_EQ(buffer.matrixParameters[0].count, 3);
    ASSERT_EQ(sub.constantBufferBindings.size(), 1u);
    EXPECT_EQ(sub.constantBufferBindings[0].name, "CB");
    ASSERT_EQ(sub.buffers.size(), 1u);
    EXPECT_EQ(sub.buffers[0].name, "_Buf");
    EXPECT_EQ(sub.buffers[0].index, 1);
    // Of two program texts the later one is kept.
    EXPECT_EQ(sub.programText, "!!GLES");
    ASSERT_EQ(sub.textures.size(), 4u);
    // Each row holds index, dimension and sampler. A texture without an index takes its position
    // in the list: _B is second and gets 1, and _D is fourth and gets 3, even though _C already
    // claimed 3. The sampler follows the index unless a number comes after the dimension, as with
    // Cube 5.
    const int expected[4][3] = {{0, 2, 0}, {1, 2, 1}, {3, 4, 5}, {3, 3, 3}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(sub.textures[i].index, expected[i][0]) << i;
        EXPECT_EQ(sub.textures[i].dimension, expected[i][1]) << i;
        EXPECT_EQ(sub.textures[i].samplerIndex, expected[i][2]) << i;
    }
}
} // namespace
