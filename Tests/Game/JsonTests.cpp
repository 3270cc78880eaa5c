// The game's JSON values: parsing, writing, getters, lists, copies and the test console, each a
// table run in the game's test assembly.
#include "GameScriptTest.h"

#include "GuiScreenForTests.h"

#include "Common/ConsoleOutput.h"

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

// The console's screen on a 790 x 960 screen, drawn with the built-in skin: a press and release on
// the parse button logs the parsed map, one on the clear button empties the text, and the parse
// button then finds no map in it (the failure is an error line, not on standard output).
TEST_F(JsonTest, TheConsoleButtonsParseAndClearUnderTouches)
{
    GuiScreenForTests screen(790, 960);
    ASSERT_TRUE(screen.IsReady());
    GameObject& object = NewGameObject("Console");
    ASSERT_NE(AddScript(object, GameScript("JsonTestConsole")), nullptr);
    auto tap = [this](float x, float y) {
        GuiScreenForTests::Tap(x, y);
        RunFrames(1);
    };
    {
        ConsoleOutput start;
        RunFrames(1);
    }
    ConsoleOutput console;
    tap(700.0f, 40.0f);
    EXPECT_TRUE(console.Contains("JsonTestConsole: parsed {\"name\":\"Vezer\",\"level\":3")) << console.Text();
    EXPECT_FALSE(console.Contains("the text is not a JSON map")) << console.Text();
    tap(700.0f, 130.0f);
    tap(700.0f, 40.0f);
    const std::string text = console.Text();
    EXPECT_EQ(text.find("JsonTestConsole: parsed"), text.rfind("JsonTestConsole: parsed")) << "cleared, a parse finds no map: " << text;
}
