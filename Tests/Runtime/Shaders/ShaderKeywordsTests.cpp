// Keyword numbers: built-ins first and fixed, new names in order of first use, case-sensitive, and
// nothing past 64 names.
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShaderKeywords, BuiltinsThenNewNamesUpToTheLimit)
{
    CleanupShaderKeywords();
    EXPECT_EQ(0, GetShaderKeyword("SPOT"));
    EXPECT_EQ(11, GetShaderKeyword("SHADOWS_NATIVE"));
    EXPECT_EQ(18, GetShaderKeyword("HDR_LIGHT_PREPASS_ON"));
    EXPECT_EQ(19, GetShaderKeyword("KEYWORD_TEST_FIRST"));
    EXPECT_EQ(19, GetShaderKeyword("KEYWORD_TEST_FIRST"));
    EXPECT_EQ(20, GetShaderKeyword("spot")) << "names are case-sensitive";
    for (int i = 21; i < kMaxShaderKeywords; ++i)
        EXPECT_EQ(i, GetShaderKeyword("KEYWORD_FILL_" + std::to_string(i)));

    // The table is full: a new name is no keyword and switches nothing.
    EXPECT_EQ(kMaxShaderKeywords, GetShaderKeyword("KEYWORD_ONE_TOO_MANY"));
    EXPECT_EQ("", GetShaderKeywordName(kMaxShaderKeywords));
    gShaderKeywords.Reset();
    EnableShaderKeyword("KEYWORD_ONE_TOO_MANY");
    EXPECT_EQ(0u, gShaderKeywords.mask);
    EnableShaderKeyword("KEYWORD_FILL_63");
    EXPECT_EQ(uint64_t(1) << 63, gShaderKeywords.mask);
    EXPECT_EQ(0x80000000u, gShaderKeywords.GetHigh());
    DisableShaderKeyword("KEYWORD_FILL_63");
    EXPECT_EQ(0u, gShaderKeywords.mask);

    CleanupShaderKeywords();
    EXPECT_EQ(19, GetShaderKeyword("KEYWORD_AFTER_CLEANUP"));
    EXPECT_EQ("SHADOWS_CUBE", GetShaderKeywordName(8));
    CleanupShaderKeywords();
}
