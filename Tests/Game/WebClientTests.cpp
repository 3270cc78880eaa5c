// The web and platform clients from the game's scripts: the three JSON dialects, the Game Center
// records, receiver and binding (its calls reach the recorder of the plug-in's entry points), the
// OAuth signer, WebSocket frames and random bytes; the HTTP client and the WebSocket client
// against the loopback server.
#include "Common/LoopbackServer.h"
#include "GameScriptTest.h"
#include "GuiScreenForTests.h"

#include "Common/ConsoleOutput.h"

namespace
{
class WebClientTest : public WithLoopbackServer<GameScriptTest>
{
protected:
    // The components the tables add: the receiver, the kit's queue, the client's pump, the runner.
    void SetUp() override
    {
        WithLoopbackServer<GameScriptTest>::SetUp();
        if (HasFatalFailure())
            return;
        AssemblyScript("Assembly-CSharp-firstpass", "GameCenterManager");
        AssemblyScript("PluginRestKit", "RestMainThreadQueue");
        AssemblyScript("Assembly-CSharp-firstpass", "PluginManagerBehaviour");
        GameScript("MainThreadPump", "HTTP");
        GameTestScript("WebSocketScenarioRunner");
    }

    std::vector<std::string> Bases() const
    {
        return {s_Server->Http(""), s_Server->Https(""), s_Server->Other(""), s_Server->CAFile()};
    }

    void RequireServer()
    {
        ASSERT_TRUE(s_Server != nullptr && s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
    }
};
} // namespace

TEST_F(WebClientTest, ThePluginJsonFailsBrokenTextAsAWholeWhereItStoppedAndWritesWhatItCan)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:PluginJsonDecodes()"), "");
}

TEST_F(WebClientTest, TheRestKitJsonIsLenientWithNullPartsAndWritesPublicMembersOnly)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:RestJsonDecodesAndWrites()"), "");
}

TEST_F(WebClientTest, TheClientJsonMapperReadsWholeNumbersExactlyAndFillsTypedObjects)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:JsonMapperReadsAndMaps()"), "");
}

TEST_F(WebClientTest, GameCenterMessagesBecomeRecordsAndEvents)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:GameCenterRecordsAndReceiver()"), "");
}

TEST_F(WebClientTest, TheBindingPassesItsArgumentsToThePlugInOnThePhoneOnly)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:GameCenterBindingPassesArguments()"), "");
}

// The Game Center test panel on a 960 x 640 screen, drawn with the built-in skin: a tap on a button
// calls the binding; the leaderboard buttons only hint or do nothing until the titles arrive.
TEST_F(WebClientTest, TheGameCenterTestPanelsButtonsCallTheBindingOnceTheirRecordsArrived)
{
    EXPECT_EQ(Run("VezerGameTests.WebClientTables:GameCenterTestPanelLayout()"), "");
    GuiScreenForTests screen(960, 640);
    ASSERT_TRUE(screen.IsReady());
    GameObject& receiver = NewGameObject("GameCenterManager");
    ASSERT_NE(AddScript(receiver, AssemblyScript("Assembly-CSharp-firstpass", "GameCenterManager")), nullptr);
    GameObject& panel = NewGameObject("Panel");
    ASSERT_NE(AddScript(panel, AssemblyScript("Assembly-CSharp-firstpass", "GameCenterTestPanel")), nullptr);
    {
        ConsoleOutput start;
        RunFrames(1);
    }
    Run("VezerGameTests.WebClientTables:TakeGameCenterCalls()");
    // The centre of a button: columns of eight, 320 x 80 each, 5 apart.
    auto tap = [this](int index) {
        GuiScreenForTests::Tap(index < 8 ? 165.0f : 795.0f, 45.0f + float(index % 8) * 85.0f);
        RunFrames(1);
        return Run("VezerGameTests.WebClientTables:TakeGameCenterCalls()");
    };
    ConsoleOutput console;
    EXPECT_EQ(tap(13), "");
    EXPECT_TRUE(console.Contains("GameCenterTestPanel: load the leaderboard titles first")) << console.Text();
    EXPECT_EQ(tap(10), "");
    EXPECT_EQ(tap(1), "RetrieveAchievementMetadata");
    ASSERT_EQ(Run("VezerGameTests.WebClientTables:LeaderboardTitlesArrive(string)", {"{\"High Scores\":\"board.high\"}"}), "");
    EXPECT_EQ(tap(13), "RetrieveScores 0 2 1 25 board.high");
    EXPECT_EQ(tap(12), "ShowLeaderboard 2");
}

// A test screen on the plug-in layer's slot (the REST kit's GUI base), drawn with the built-in
// skin on three screens: 10 pixels in from the sides a column of half the screen less 15 on each
// side, buttons 70 high on a screen of 960 pixels or more on a side and 30 below, 10 apart (the
// first one's margin falls inside the column's edge), buttons in the bottom corners and centre;
// taps reach each button, and the toggle flips its state at each tap.
TEST_F(WebClientTest, TestScreensLayOutColumnsAndBottomButtonsForTheScreenAndTogglesFlip)
{
    struct Case
    {
        int width, height;
        const char* layout;
    };
    const Case cases[] = {
        {640, 960, "305 70 True, toggle at 0,0,305,70 then Normal white, next at 0,80,305,70, right at 0,0,305,70"},
        {1024, 768, "497 70 True, toggle at 0,0,497,70 then Normal white, next at 0,80,497,70, right at 0,0,497,70"},
        {480, 320, "225 30 False, toggle at 0,0,225,30 then Normal white, next at 0,40,225,30, right at 0,0,225,30"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        GuiScreenForTests screen(c.width, c.height);
        ASSERT_TRUE(screen.IsReady());
        GameObject& probe = NewGameObject("Probe");
        ASSERT_NE(AddScript(probe, GameTestScript("GuiScalerProbe")), nullptr);
        RunFrames(1);
        EXPECT_EQ(Run("VezerGameTests.GuiScalerProbe:Layout()"), c.layout);
        EXPECT_EQ(Run("VezerGameTests.GuiScalerProbe:Seen()"), "toggle True");
        auto tap = [this](float x, float y) {
            GuiScreenForTests::Tap(x, y);
            RunFrames(1);
            return Run("VezerGameTests.GuiScalerProbe:Seen()");
        };
        const float column = float(c.width / 2 - 15), height = c.width >= 960 || c.height >= 960 ? 70.0f : 30.0f;
        const float row = 10.0f + height / 2.0f, bottom = float(c.height) - 10.0f - height / 2.0f;
        EXPECT_EQ(tap(10.0f + column / 2.0f, row), "toggle False");
        EXPECT_EQ(tap(10.0f + column / 2.0f, row), "toggle True");
        EXPECT_EQ(tap(10.0f + column / 2.0f, row + height + 10.0f), "toggle True, left column 1");
        EXPECT_EQ(tap(float(c.width) - 10.0f - column / 2.0f, row), "toggle True, right 1");
        EXPECT_EQ(tap(60.0f, bottom), "toggle True, left 1");
        EXPECT_EQ(tap(float(c.width / 2), bottom), "toggle True, centre 1");
        EXPECT_EQ(tap(float(c.width / 2) - 105.0f, bottom), "toggle True");
        EXPECT_EQ(tap(float(c.width) - 60.0f, bottom), "toggle True, bottom right 1");
        DeactivateGameObject(probe, kNormalDeactivate);
    }
}

TEST_F(WebClientTest, OAuthSignaturesMatchTheStandardsExamples)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:OAuthSignsAsTheStandardSays()"), "");
}

TEST_F(WebClientTest, WebSocketFramesAreWrittenAndParsedByteForByte)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:WebSocketFramesByteForByte()"), "");
}

TEST_F(WebClientTest, TheMaskGeneratorFollowsItsScheduleAndIsSharedSafely)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:RandomBytesFollowTheSchedule()"), "");
}

TEST_F(WebClientTest, TheRestKitMapsRedactsAndRunsQueuedActionsOnTheMainThread)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:RestUtilities()"), "");
}

TEST_F(WebClientTest, PlugInManagersLiveOnOnePersistentObjectAndAreNamedAfterTheirClass)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebClientTables:PersistentManagers()"), "");
}

TEST_F(WebClientTest, TheResponseReaderOnByteStreams)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WebExchangeTables:ResponseReaderOnByteStreams()"), "");
}

TEST_F(WebClientTest, RequestsOnLoopbackCarryWhatTheyShouldAndFollowOnlySafeRedirects)
{
    RequireServer();
    EXPECT_EQ(RunQuietly("VezerGameTests.WebExchangeTables:RequestsAndAnswers(string,string,string,string)", Bases()), "");
}

TEST_F(WebClientTest, KeptConnectionsRetryOnlyIdempotentRequestsAndNeverAfterATimeout)
{
    RequireServer();
    EXPECT_EQ(RunQuietly("VezerGameTests.WebExchangeTables:KeptConnectionsRetryOnlyWhatMayGoTwice(string,string,string,string)", Bases()), "");
}

TEST_F(WebClientTest, RequestsEndByTheirDeadlineAndInterimAnswersAreSkipped)
{
    RequireServer();
    EXPECT_EQ(RunQuietly("VezerGameTests.WebExchangeTables:DeadlinesAndInterimAnswers(string,string,string,string)", Bases()), "");
}

TEST_F(WebClientTest, TlsChecksChainAndNameAndEveryCapEndsTheExchange)
{
    RequireServer();
    EXPECT_EQ(RunQuietly("VezerGameTests.WebExchangeTables:TlsAndCaps(string,string,string,string)", Bases()), "");
}

TEST_F(WebClientTest, WebSocketsTalkToAConformingPeerAndEndOnHostileFrames)
{
    RequireServer();
    ConsoleOutput console;
    std::string result = Run("VezerGameTests.WebSocketScenarios:Start(string,string,string,string)",
                             {s_Server->WebSocket(""), s_Server->Http(""), s_Server->Https(""), s_Server->CAFile()});
    int frames = 0;
    for (; frames < 200000 && Run("VezerGameTests.WebSocketScenarios:Finished()") != "true"; ++frames)
        RunFrames(1);
    result += Run("VezerGameTests.WebSocketScenarios:Result()");
    EXPECT_EQ(result, "") << console.Text();
    for (const char* line : {"WebSocket: the server answered the handshake with 200 OK; there is no connection",
                             "WebSocket: the connection ended: the server ended the connection without a close frame",
                             "WebSocket: a text message is not UTF-8; closing with 1007",
                             "WebSocket: the close code 5000 may not be sent; closing without a code"})
        EXPECT_TRUE(console.Contains(line)) << line;
}

TEST_F(WebClientTest, TheReadersOfAPeersBytesSurviveTheirFuzzCorporaAndMutations)
{
    const std::string corpus = std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus";
    EXPECT_EQ(RunQuietly("VezerGameTests.WebFuzz:Replay(string,string)", {corpus, "200"}), "");
}
