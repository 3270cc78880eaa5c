// Alpha-test variants of GLSL fragment texts: the golden patched text, which words are renamed,
// and the texts and functions that get no variant. The drawn pixels are checked with the device.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles20/PatchGlslForAlphaTest.h"

#include <gtest/gtest.h>

TEST(PatchGlslForAlphaTest, WrapsMainAndTestsTheOutputItWrote)
{
    // The name remain_ ends in "main" and is both defined and called here, so a plain text
    // replacement would break it. The rename has to match main as a whole word.
    std::string fragment = "#version 100\nuniform vec4 _C;\nvoid remain_() {}\nvoid main () { remain_(); gl_FragData[0] = _C; }\n";
    ASSERT_TRUE(PatchGlslForAlphaTest(fragment, kFuncGEqual));
    // The uniform goes in after the #version line because GLSL allows no declaration before that
    // directive. The discard condition is the inverse of the function: greater-or-equal passes, so
    // "<" discards.
    EXPECT_EQ("#version 100\nuniform lowp float _glesAlphaTestReference;\nuniform vec4 _C;\nvoid remain_() {}\n"
              "void _vezer_AlphaTestedMain () { remain_(); gl_FragData[0] = _C; }\n"
              "\nvoid main()\n{\n    _vezer_AlphaTestedMain();\n"
              "    if (gl_FragData[0].a <_glesAlphaTestReference)\n        discard;\n}\n",
              fragment);

    // kFuncNever passes no pixel, so the wrapper discards without a condition.
    std::string never = "void main() { gl_FragColor = vec4(1.0); }";
    ASSERT_TRUE(PatchGlslForAlphaTest(never, kFuncNever));
    EXPECT_NE(std::string::npos, never.find("{\n    _vezer_AlphaTestedMain();\n        discard;\n}\n"));
}

TEST(PatchGlslForAlphaTest, NoVariantWithoutATestMainOrOutput)
{
    struct Case
    {
        const char* fragment;
        int function;
    };
    // The first three texts could be patched, so only the function value stops them. In the fifth,
    // "domain" and "main2" merely contain main, which leaves no entry point to wrap.
    const Case cases[] = {
        {"void main() { gl_FragColor = vec4(1.0); }", kFuncDisabled},
        {"void main() { gl_FragColor = vec4(1.0); }", kFuncAlways},
        {"void main() { gl_FragColor = vec4(1.0); }", 9},
        {"void main() { discard; }", kFuncLess},
        {"void domain() { gl_FragColor = vec4(1.0); } void main2() {}", kFuncLess},
        {"", kFuncNever},
    };
    for (const Case& c : cases)
    {
        std::string text = c.fragment;
        EXPECT_FALSE(PatchGlslForAlphaTest(text, c.function)) << c.fragment << " " << c.function;
    }
}
