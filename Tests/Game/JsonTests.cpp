// The game's JSON values: parsing, writing, getters, lists, copies and the test console, each a
// table run in the game's test assembly.
#include "GameScriptTest.h"

namespace
{
class JsonTest : public GameScriptTest
{
};
}

TEST_F(JsonTest, TextsParseToTheirMapsOrFailWithOneErrorNamingWhatWasExpected)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.JsonTables:Parse()"), "");
}

TEST_F(JsonTest, SizeAndDepthLimitsFailOnceAndCyclesStopAtTheLimit)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.JsonTables:Limits()"), "");
}

TEST_F(JsonTest, WrittenTextsAndNumbersReadBackExactlyInAnyCulture)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.JsonTables:Write()"), "");
}

TEST_F(JsonTest, TypedGettersLogAbsentKeysAndMapsKeepTheirOrder)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.JsonTables:Getters()"), "");
}

TEST_F(JsonTest, ListsParseRemoveAndConcatenate)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.JsonTables:Lists()"), "");
}

TEST_F(JsonTest, CopiesAreIndependent)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.JsonTables:Copies()"), "");
}

TEST_F(JsonTest, TheTestConsoleHidesItsObjectLogsItsTourAndRunsItsButtons)
{
    GameObject& object = NewGameObject("Console");
    ASSERT_NE(AddScript(object, GameScript("JsonTestConsole")), nullptr);
    ASSERT_EQ(RunQuietly("VezerGameTests.JsonTables:ConsoleArrange()"), "");
    {
        ConsoleOutput console;
        RunFrames(1);
    }
    EXPECT_EQ(RunQuietly("VezerGameTests.JsonTables:ConsoleCheck()"), "");
}
