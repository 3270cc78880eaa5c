// The whole-word extension match.
#include "Runtime/GfxDevice/GLExtensions.h"

#include <gtest/gtest.h>

TEST(GLExtensions, MatchesWholeWordsOnly)
{
    const char* text = "GL_OES_texture_npot_extra GL_EXT_a GL_OES_depth24 GL_EXT_ab";
    struct Case
    {
        const char* extensions;
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        {text, "GL_OES_texture_npot", false}, // only the start of a longer word
        {text, "GL_EXT_a", true},             // also the start of a later word
        {text, "GL_EXT_ab", true},            // last word
        {text, "GL_OES_depth24", true},
        {text, "GL_OES_depth", false},
        {text, "EXT_a", false},               // inside a word
        {text, "", false},
        {text, "GL_EXT_a GL_OES_depth24", false}, // a name with a blank
        {nullptr, "GL_EXT_a", false},
        {"GL_EXT_a", "GL_EXT_a", true},
        {"", "GL_EXT_a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, HasGLExtension(c.extensions, c.name)) << c.name;
    EXPECT_FALSE(HasGLExtension(text, nullptr));
}
