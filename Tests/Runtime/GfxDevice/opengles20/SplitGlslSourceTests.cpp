#include "Fuzz/GfxDeviceFuzzTargets.h"
#include "Runtime/GfxDevice/opengles20/SplitGlslSource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(SplitGlslSource, CommonTextWithEachStagesBody)
{
    struct Case
    {
        const char* source;
        const char* vertex;
        const char* fragment;
    };
    const Case cases[] = {
        {"uniform vec4 c;\n#ifdef VERTEX\nvs\n#endif\n#ifdef FRAGMENT\nfs\n#endif\ntail\n",
         "uniform vec4 c;\n\n\ntail\n\nvs\n", "uniform vec4 c;\n\n\ntail\n\nfs\n"},
        // Nested conditionals stay in the body; the section ends at its own #endif.
        {"#ifdef VERTEX\n#if A\na\n#else\nb\n#endif\nv\n#endif\n#ifdef FRAGMENT\n#ifndef B\nf\n#endif\n#endif",
         "\n\n#if A\na\n#else\nb\n#endif\nv\n", "\n\n#ifndef B\nf\n#endif\n"},
        // No sections: both stages are the whole text.
        {"void main() {}\n", "void main() {}\n", "void main() {}\n"},
        // An unclosed section gives an empty body and stays in the text.
        {"#ifdef VERTEX\nv\n", "#ifdef VERTEX\nv\n", "#ifdef VERTEX\nv\n"},
        {"#ifdef VERTEX\nv\n#endif\n#ifdef FRAGMENT\n#if 1\nf\n#endif\n", "\n#ifdef FRAGMENT\n#if 1\nf\n#endif\n\nv\n",
         "\n#ifdef FRAGMENT\n#if 1\nf\n#endif\n"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        std::string vertex, fragment;
        SplitGlslSource(c.source, vertex, fragment);
        EXPECT_EQ(c.vertex, vertex) << c.source;
        EXPECT_EQ(c.fragment, fragment) << c.source;
    }
}

TEST(SplitGlslSource, HostileTextsEndWithinTheirBuffers)
{
    const std::string texts[] = {"#ifdef", "#ifdef VERTEX", "#ifdef VERTEX#endif", "#ifdef VERTEX#if#if#endif",
                                 "#endif#ifdef FRAGMENT#endi", std::string("#ifdef VERTEX\0#endif", 20),
                                 std::string(4096, '#')};
    for (const std::string& text : texts)
    {
        // An exact-size heap copy, so that a read past the end is caught by the sanitizer build.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[text.size() + 1]);
        std::memcpy(copy.get(), text.data(), text.size());
        EXPECT_EQ(0, FuzzSplitGlslSource(copy.get(), text.size()));
    }
}
