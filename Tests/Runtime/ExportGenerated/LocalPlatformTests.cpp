// The offline social platform: sample data, ranks and the progress rules, all inside the calls.
#include <gtest/gtest.h>

#include "Runtime/Mono/MonoTestSupport.h"

TEST_F(ScriptingTest, LocalPlatformRules) { EXPECT_EQ(InvokeForString("VezerTests.SocialTables:LocalPlatformRules()", nullptr), ""); }
