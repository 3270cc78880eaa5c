/*
 * Runs a managed check of state objects by type, which must return "".
 */
#include <gtest/gtest.h>

#include "Runtime/Mono/MonoTestSupport.h"

TEST_F(ScriptingTest, GUIStateObjectsByExactType)
{
    EXPECT_EQ(InvokeForString("VezerTests.GUIStateObjectCacheCalls:StateObjectsByExactType()", nullptr), "");
}
