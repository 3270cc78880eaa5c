// The Steam binding where its native library is absent: this program registers none of its entry
// points, as the player does not.
#include <gtest/gtest.h>

#include "Runtime/Mono/MonoTestSupport.h"

TEST_F(ScriptingTest, SteamBindingWithoutItsNativeLibraryStartsNoServiceAndLeavesNothingBehind)
{
    EXPECT_EQ(InvokeForString("VezerTests.SteamAbsentCalls:WithoutNativeLibrary()", nullptr), "");
}
