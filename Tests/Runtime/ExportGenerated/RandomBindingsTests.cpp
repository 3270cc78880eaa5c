#include "Runtime/ExportGenerated/RandomBindings.h"

#include "Runtime/Math/Random.h"
#include "Runtime/Mono/MonoTestSupport.h"

namespace
{
// The scripts' generator is process-wide: the test puts back the state it found.
class RandomBindings : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        saved = GetScriptRandomState();
    }
    void TearDown() override { GetScriptRandomState() = saved; }

    XorshiftState saved{};
};
}

// Sequences for fixed seeds, both integer and float ranges, the seed getter after draws, and the
// shapes drawn from the generator.
TEST_F(RandomBindings, ScriptTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.RandomTable:Mismatches()", nullptr), "");
}

// The scripts draw from the one engine state the natives keep.
TEST_F(RandomBindings, ScriptsAndEngineShareOneState)
{
    GetScriptRandomState() = SeededXorshiftState(42);
    XorshiftState copy = GetScriptRandomState();
    XorshiftNext(copy);
    XorshiftNext(copy);
    EXPECT_EQ(InvokeForString("VezerTests.RandomTable:DrawTwice()", nullptr), "done");
    EXPECT_EQ(GetScriptRandomState().x, copy.x);
    EXPECT_EQ(GetScriptRandomState().w, copy.w);
}
