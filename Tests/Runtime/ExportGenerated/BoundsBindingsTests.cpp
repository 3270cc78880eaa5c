#include "Runtime/Mono/MonoTestSupport.h"

using BoundsBindings = ScriptingTest;

// Derived values, encapsulation, intersection, the three box natives, equality, hash and text.
TEST_F(BoundsBindings, ScriptTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.BoundsTable:BoundsMismatches()", nullptr), "");
}

TEST_F(BoundsBindings, RayScriptTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.BoundsTable:RayMismatches()", nullptr), "");
}

TEST_F(BoundsBindings, PlaneScriptTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.BoundsTable:PlaneMismatches()", nullptr), "");
}
