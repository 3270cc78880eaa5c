#include "Runtime/Mono/MonoTestSupport.h"

using RectAndColorScripts = ScriptingTest;

// Edges, both containment tests, equality with NaN, hash and text in two cultures.
TEST_F(RectAndColorScripts, RectTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.RectTable:Mismatches()", nullptr), "");
}

// Constants with their bit patterns, arithmetic, clamped lerps, byte conversions by truncation
// (0.5 gives 127), equality, hash and text in two cultures. The grayscale case also shows that the
// runtime rounds float arithmetic per operation.
TEST_F(RectAndColorScripts, ColorTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.ColorTable:Mismatches()", nullptr), "");
}
