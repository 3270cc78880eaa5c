// The game's assemblies in the script host: the model's tables run from here.
#include "GameScriptTest.h"

TEST_F(GameScriptTest, TheGameAssemblyLoadsAndItsLogLinesAreCaptured)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.AssemblyTables:LoadsAndCaptures()"), "");
}
