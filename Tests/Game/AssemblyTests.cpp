// The game's assemblies in the script host: the model's tables run from here.
#include "GameScriptTest.h"

TEST_F(GameScriptTest, TheGameAssemblyLoadsAndItsLogLinesAreCaptured)
{
    ConsoleOutput console;
    EXPECT_EQ(Run("VezerGameTests.AssemblyTables:LoadsAndCaptures()"), "");
}
