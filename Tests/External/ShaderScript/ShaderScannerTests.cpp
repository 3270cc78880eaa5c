/*
 * Runs the scanner over small texts and compares tokens, line numbers and messages with tables of
 * expected results. The table tests scan through ScanAll or ScanToString, while the memory and raw
 * read tests call the scanner's own functions in order: begin, read, end. Because the scanner
 * works on global state, including the pointer to the current error list, a test that sets that
 * pointer itself also has to clear it before its lists go out of scope.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "Common/ConsoleOutput.h"
#include "External/ShaderScript/ShaderScanner.h"
#include "ShaderScanTestSupport.h"

namespace
{
struct ScanCase
{
    const char* name;
    std::string text;
    const char* tokens;
};

// Longest match, the earlier rule on equal length, case-insensitive words and the state each word
// is known in.
TEST(ShaderScanner, TokensOfSmallTexts)
{
    // Some results are sums: a colour mask adds R 8, G 4, B 2 and A 1, so RGB gives 14, and RRG
    // gives 12 because a repeated letter counts once. An alpha source is the plain source plus 4,
    // so "previous alpha" is 0 + 4 and "TEXTURE ALPHA" is 1 + 4. A minus sign joins the number
    // after it but a plus sign does not, and exponents are not read: "1.5e3" splits into 1.5 and
    // an identifier. The NUL case gives its length, as a plain C string would end at the NUL.
    const ScanCase cases[] = {
        {"keyword in any case; longer is an identifier", "SUBSHADER subshader SubShader SubShaders Shader_",
         "SubShader SubShader SubShader id(SubShaders) id(Shader_)"},
        {"compare words only after ZTest", "Less ZTest Less Less", "id(Less) ZTest cmp=2 id(Less)"},
        {"SetTexture block words", "SetTexture [_MainTex] { Shader combine } combine",
         "SetTexture [_MainTex] { id(Shader) Combine } id(combine)"},
        {"True and Off after ZTest", "ZTest True ZTest Off ZTest False True False",
         "ZTest cmp=4 ZTest Off ZTest Off On Off"},
        {"colour mask words", "ColorMask RGB ColorMask A ColorMask 0 ColorMask rgba ColorMask RRG ColorMask 0RG",
         "ColorMask mask=14 ColorMask mask=1 ColorMask mask=0 ColorMask mask=15 ColorMask mask=12 ColorMask mask=12"},
        {"colour mask Off is an identifier, the state stays", "ColorMask Off RGBx B ColorMask 0.5",
         "ColorMask id(Off) id(RGBx) mask=2 ColorMask 0.5"},
        {"Previous Alpha is one source only with exactly one space",
         "SetTexture [a] { combine previous alpha * TEXTURE ALPHA, texture  alpha + Previous\tAlpha - PreviousAlpha }",
         "SetTexture [a] { Combine src=4 * src=5 , src=1 id(alpha) + src=0 id(Alpha) - id(PreviousAlpha) }"},
        {"fog block", "Fog { Mode Global Color (1,0,0,1) Mode Exp2 Mode Off } Global",
         "Fog { Mode fog=-1 Color ( 1 , 0 , 0 , 1 ) Mode fog=3 Mode fog=0 } id(Global)"},
        {"colour material skips everything to its word", "ColorMaterial Pass \"x\" AmbientAndDiffuse Pass",
         "ColorMaterial cm=2 Pass"},
        {"stencil block", "Stencil { Ref 2 Comp Equal Pass Replace ZFail Zero } Zero Equal",
         "Stencil { Ref 2 Comp scmp=3 Pass sop=2 ZFail sop=1 } blend=0 id(Equal)"},
        {"channel words after Bind", "Bind \"v\" TexCoord Bind \"c\" Color Color Bind \"x\" TexCoord7 Bind \"y\" Attr15",
         "Bind \"v\" chan=4 Bind \"c\" chan=2 Color Bind \"x\" chan=12 Bind \"y\" chan=28"},
        {"texgen modes", "SetTexture [a] { TexGen SetTexture CubeReflect Combine }",
         "SetTexture [a] { TexGen id(SetTexture) texgen=4 Combine }"},
        {"dimension words enter the texture state", "2D 3d CUBE Color } Color Rect",
         "dim=2 dim=3 dim=4 id(Color) } Color dim=2"},
        {"numbers", "-1 .5 -.25 3. 1.5e3 +2 - x -", "-1 0.5 -0.25 3 1.5 id(e3) + 2 - id(x) -"},
        {"strings and bracketed names", "\"a b\" [#x_1] [1] [a \"open", "\"a b\" [#x_1] [ 1 ] [ id(a) \" id(open)"},
        {"comments", "/* a /* b */ c */ Pass // Shader\nPass /***/ Pass /*/ x */ Pass", "Pass Pass Pass Pass"},
        {"a NUL byte ends the input", std::string("Pass\0Pass", 9), "Pass"},
        {"the directive needs a whole word", "#LINE5 #lineX #warningx #", "id(#LINE5) id(#lineX) id(#warningx) id(#)"},
    };
    // EXPECT and not ASSERT, so one wrong row does not hide the rows after it.
    for (const ScanCase& c : cases)
        EXPECT_EQ(ScanToString(c.text), c.tokens) << c.name;
}

struct LineCase
{
    const char* name;
    std::string text;
    int lineOfLastToken;
};

TEST(ShaderScanner, LinesOfLineBreaksStringsCommentsAndDirectives)
{
    const LineCase cases[] = {
        {"CR LF, LF CR, lone CR and lone LF count one each", "A\r\nB\n\rC\rD\nE", 5},
        {"LF CR LF is two breaks", "A\n\r\nB", 3},
        {"a string over three lines", "\"a\nb\nc\" X", 3},
        {"a CR inside a string is not counted", "\"a\rb\" X", 1},
        {"block comment breaks", "/*\r\n\n\r*/X", 4},
        {"#LINE with LF", "#LINE 7\nX", 7},
        {"#line with CR LF", "#line 7\r\nX", 7},
        {"#LINE with CR", "#LINE 7\rX", 7},
        {"#LINE with LF CR", "#LINE 7\n\rX", 7},
        {"#LINE with a tab", "A\n\n#Line\t42\nX", 42},
        {"#LINE ended by another byte", "#LINE 3 X", 3},
        {"#LINE without digits", "#LINE\nX", 0},
        {"#LINE saturates", "#LINE 99999999999999999999999\nX", INT_MAX},
        {"lines after the largest stay there", "#LINE 2147483647\n\r\n/*\n*/\"\n\"\nX", INT_MAX},
        {"line breaks inside colour material are not counted", "ColorMaterial\n\r\nAmbientAndDiffuse\nX", 2},
    };
    for (const LineCase& c : cases)
    {
        ShaderErrors errors;
        const std::vector<ScannedToken> tokens = ScanAll(c.text, errors);
        // The line is taken from the last token, and back() on an empty vector is undefined.
        ASSERT_FALSE(tokens.empty()) << c.name;
        EXPECT_EQ(tokens.back().line, c.lineOfLastToken) << c.name;
        EXPECT_TRUE(errors.empty()) << c.name;
    }
}

TEST(ShaderScanner, LineDirectiveReadsAtMost255Digits)
{
    ShaderErrors errors;
    const std::vector<ScannedToken> tokens = ScanAll("#LINE " + std::string(255, '0') + "7\nX", errors);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].text, "7");  // the 256th digit is left for the token rules
    EXPECT_EQ(tokens[0].line, 0);
    EXPECT_EQ(tokens[1].line, 1);
}

struct MessageCase
{
    const char* name;
    std::string text;
    const char* tokens;
    const char* message;
    int line;
    bool warning;
};

TEST(ShaderScanner, DirectiveMessagesAndScannerErrors)
{
    const MessageCase cases[] = {
        {"warning text without its blanks", "Pass\n#warning  careful now \nPass", "Pass Pass", "careful now ", 2, true},
        {"error text", "#error bad\r\nPass", "Pass", "bad", 1, false},
        {"warning without text", "#warning \nPass", "", "Parse error: #warning not terminated", 1, false},
        {"error without a line break", "#error oops", "", "Parse error: #error not terminated", 1, false},
        {"comment open at the end", "Pass /* a /* b */", "Pass", "Parse error: Block comment not closed (EOF in comment)", 1, false},
        {"comment open at a NUL", std::string("/*\n\0*/ Pass", 11), "", "Parse error: Block comment not closed (EOF in comment)", 2, false},
        {"line directive at the end", "Pass #LINE 5", "Pass", "Parse error: EOF in #LINE directive", 1, false},
    };
    for (const MessageCase& c : cases)
    {
        ShaderErrors errors;
        std::string joined;
        for (const ScannedToken& token : ScanAll(c.text, errors))
            joined += (joined.empty() ? "" : " ") + token.text;
        EXPECT_EQ(joined, c.tokens) << c.name;
        // The checks below read the first message, which must exist.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors.begin()->message, c.message) << c.name;
        EXPECT_EQ(errors.begin()->line, c.line) << c.name;
        EXPECT_EQ(errors.begin()->warning, c.warning) << c.name;
    }
}

TEST(ShaderScanner, OutOfMemoryIsAParseErrorNotAnExit)
{
    // The input copy, of a size no allocator can add its header to (so the request fails before the
    // system is asked, which a sanitizer would stop the process for). The heap reports it.
    ConsoleOutput heapReport;
    ShaderErrors copyErrors;
    SetCurrentShaderErrors(&copyErrors);
    const char text[] = "Pass";
    // The length is false on purpose: text has five bytes, but they are not read because the
    // allocation fails first.
    EXPECT_FALSE(BeginShaderScan(text, SIZE_MAX - 10, nullptr));
    // After a failed begin the scanner must still answer, with the end token, and EndShaderScan
    // must still be callable.
    EXPECT_EQ(ScanShaderToken(), kShaderTokenEnd);
    EndShaderScan();
    // A token text with no room for it.
    ShaderErrors textErrors;
    SetCurrentShaderErrors(&textErrors);
    ASSERT_TRUE(BeginShaderScan("Pass\nShaders", 12, nullptr));
    EXPECT_EQ(ScanShaderToken(), kShaderTokenPass);
    EXPECT_EQ(ScanShaderToken(), kShaderTokenEnd);
    EXPECT_EQ(ScanShaderToken(), kShaderTokenEnd);
    EndShaderScan();
    SetCurrentShaderErrors(nullptr);
    for (const ShaderErrors* errors : {&copyErrors, &textErrors})
    {
        ASSERT_EQ(errors->size(), 1u);
        EXPECT_EQ(errors->begin()->message, "Parse error: memory exhausted");
    }
    EXPECT_EQ(textErrors.begin()->line, 2);
}

TEST(ShaderScanner, RawReadsStopAtTheEnd)
{
    // Raw reads bypass the token rules and produce no texts, so no allocator is needed. The second
    // -1 shows that reading on past the end does not move beyond the buffer.
    ASSERT_TRUE(BeginShaderScan("ab", 2, nullptr));
    EXPECT_EQ(ReadShaderChar(), 'a');
    EXPECT_EQ(ReadShaderChar(), 'b');
    EXPECT_EQ(ReadShaderChar(), -1);
    EXPECT_EQ(ReadShaderChar(), -1);
    EndShaderScan();
}
} // namespace
