#include "Runtime/Mono/MonoTestSupport.h"

using RectAndColorScripts = ScriptingTest;

// Edges, both containment tests, equality with NaN, hash and text in two cultures.
TEST_F(RectAndColorScripts, RectTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.RectTable:Mismatches()", nullptr), "");
}

// Constants with their bit patterns, arithmetic, the clamped lerp, equality, hash and text in two
// cultures. The grayscale case also shows that the runtime rounds float arithmetic per operation.
TEST_F(RectAndColorScripts, ColorTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.ColorTable:Mismatches()", nullptr), "");
}

// Conversions from and to Color by truncation (0.5 gives 127, NaN gives 0), the clamped byte lerp,
// the runtime's value equality and the text forms.
TEST_F(RectAndColorScripts, Color32TableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.ColorTable:Color32Mismatches()", nullptr), "");
}
