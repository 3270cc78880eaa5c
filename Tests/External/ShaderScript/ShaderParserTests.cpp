/*
 * Feeds short shader texts to the parser and checks the tree it builds, the messages it collects
 * and the global state it leaves behind. Apart from PlatformTest, which calls the string filter
 * directly, the tests go through ParseText or ParsePassBody and get tree and messages back in one
 * ParsedText. The parse context and the current shader name are global, so the failure test
 * inspects them between two parses to show that nothing leaks from one into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/ShaderGrammar.h"
#include "External/ShaderScript/ShaderParser.h"
#include "ShaderScanTestSupport.h"

namespace
{
TEST(ShaderParser, PlatformTest)
{
    // The trailing space takes part in the match: for type 8 "glesdesktop " is skipped although it
    // begins with "gles", and "GLES " is skipped because case counts. One fitting name anywhere in
    // the list is enough. Type 5 skips even the empty string, yet a null string is kept for it, so
    // null and empty must stay distinct.
    const struct
    {
        int platform;
        const char* string;
        bool skipped;
    } cases[] = {
        {8, "gles ", false}, {8, "opengl gles d3d9 ", false}, {8, "glesdesktop ", true}, {8, "opengl ", true}, {8, "GLES ", true},
        {10, "glesdesktop ", false}, {10, "gles ", true}, {0, "opengl ", false}, {0, "d3d9 ", true}, {1, "d3d9 ", false},
        {2, "d3d11 ", false}, {3, "ps3 ", false}, {6, "xbox360 ", false}, {9, "flash ", false}, {9, "gles ", true},
        {5, "gles ", true}, {5, "", true}, {4, "anything", false}, {7, "d3d9 ", false}, {11, "d3d9 ", false}, {-1, "x", false},
        {8, nullptr, false}, {5, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSubProgramForOtherPlatform(c.platform, c.string), c.skipped) << c.platform << " " << (c.string ? c.string : "(none)");
}

// Which SubProgram blocks a parse keeps, by the device's renderer type.
TEST(ShaderParser, SubProgramsOfOtherPlatformsAreDropped)
{
    const std::string text =
        "Shader \"S\" { SubShader { Pass { Program \"vp\" {\n"
        "  SubProgram \"opengl \" { Keywords { \"A\" } \"opengl text\" }\n"
        "  SubProgram \"gles \" { \"gles text\" }\n"
        "  SubProgram \"glesdesktop \" { \"desktop text\" }\n"
        "  SubProgram { \"any text\" }\n"
        "} } } }";
    // The block without a string is kept in each row, even for type 5, in line with the null rows
    // of PlatformTest. Type 7 keeps all four, which also pins their order to that of the source.
    const struct
    {
        int platform;
        std::vector<std::string> kept;
    } cases[] = {
        {8, {"gles text", "any text"}},
        {7, {"opengl text", "gles text", "desktop text", "any text"}},
        {0, {"opengl text", "any text"}},
        {10, {"desktop text", "any text"}},
        {5, {"any text"}},
    };
    for (const auto& c : cases)
    {
        const ParsedText parsed = ParseText(text, c.platform);
        // Slot 1 holds the "vp" program, as slot 2 holds "fp" in the keywords test. The assert
        // stops the test before the loop dereferences a null slot.
        ASSERT_NE(parsed.Pass().programs[1], nullptr) << c.platform;
        std::vector<std::string> kept;
        for (const ParserSubProgram& sub : parsed.Pass().programs[1]->subPrograms)
            kept.push_back(sub.programText);
        EXPECT_EQ(kept, c.kept) << c.platform;
    }
}

TEST(ShaderParser, ByteOrderMarkIsSkipped)
{
    const std::string text = "Shader \"Marked\" { SubShader { Pass { Cull Front } } }";
    const ParsedText plain = ParseText(text);
    const ParsedText marked = ParseText("\xEF\xBB\xBF" + text);
    ASSERT_NE(marked.shader, nullptr) << marked.Messages();
    EXPECT_EQ(marked.shader->name, plain.shader->name);
    // Cull Front is stored as 1, while a pass that sets no Cull holds 2, so this shows that the
    // body was read too.
    EXPECT_EQ(marked.Pass().state.cull, 1);

    // The mark alone is an empty text; a mark in the middle is not skipped.
    EXPECT_EQ(ParseText("\xEF\xBB\xBF").Messages(), "Parse error: syntax error@1");
    EXPECT_EQ(ParseText("\xEF\xBB\xBF\xEF\xBB\xBF" + text).shader, nullptr);
}

TEST(ShaderParser, FailedParseLeavesNothingForTheNext)
{
    // The parse breaks at Stencil with Category, SubShader, Pass and Material still open. Cull
    // Front sits in the outer Category so that a leaked state would give the next parse cull 1
    // instead of the 2 expected there.
    const ParsedText failed = ParseText(
        "Shader \"Broken\" { Category { Cull Front SubShader { Pass { Material { Diffuse (1,1,1,1) Stencil } } } } }");
    EXPECT_EQ(failed.shader, nullptr);
    EXPECT_EQ(failed.Messages(), "Parse error: syntax error@1");
    EXPECT_TRUE(GetShaderParseContext().states.empty());
    EXPECT_EQ(GetShaderParseContext().shader, nullptr);
    for (const std::unique_ptr<ParserProgram>& slot : GetShaderParseContext().programSlots)
        EXPECT_EQ(slot, nullptr);
    // The name read before the failure stays for the messages that quote it.
    EXPECT_EQ(GetCurrentShaderName(), "Broken");

    const ParsedText next = ParseText("Shader \"Next\" { SubShader { Pass { } } }");
    ASSERT_NE(next.shader, nullptr);
    EXPECT_EQ(next.Pass().state.cull, 2);
    EXPECT_TRUE(GetShaderParseContext().states.empty());
    EXPECT_EQ(GetCurrentShaderName(), "Next");

    CleanupShaderParser();
    EXPECT_EQ(GetCurrentShaderName(), "");
}

TEST(ShaderParser, KeywordsReplaceEarlierKeywords)
{
    const ParsedText parsed = ParsePassBody("Program \"fp\" { SubProgram { Keywords { \"X\" \"Y\" } Keywords { \"A\" \"B\" } } SubProgram { Keywords { } } }");
    const ParserProgram& program = *parsed.Pass().programs[2];
    ASSERT_EQ(program.subPrograms.size(), 2u);
    EXPECT_EQ(program.subPrograms[0].keywords, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(program.subPrograms[1].keywords.empty());
}

TEST(ShaderParser, MessagesOfASuccessfulParseStayWithTheTree)
{
    // An unknown program name is reported but does not discard the tree, so a non-null shader
    // alone does not mean a parse without errors.
    const ParsedText parsed = ParseText("Shader \"S\" {\n#warning mind this\nSubShader { Pass { Program \"zz\" { } } } }");
    ASSERT_NE(parsed.shader, nullptr);
    EXPECT_EQ(parsed.Messages(), "mind this@2; Shader program had errors@3");
    EXPECT_TRUE(ShaderErrorsHaveErrors(parsed.errors));
}
} // namespace
