// Generic lists and dictionaries through the collection surrogates of the formatters.
#include <gtest/gtest.h>

#include "Runtime/Mono/MonoTestSupport.h"

TEST_F(ScriptingTest, CollectionSurrogateRoundTrips)
{
    EXPECT_EQ(InvokeForString("VezerTests.SerializationSurrogateCalls:RoundTrips()", nullptr), "");
}

TEST_F(ScriptingTest, CollectionSurrogateMembers)
{
    EXPECT_EQ(InvokeForString("VezerTests.SerializationSurrogateCalls:SurrogateMembers()", nullptr), "");
}
