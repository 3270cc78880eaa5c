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
}

TEST_F(WebClientTest, TheReadersOfAPeersBytesSurviveTheirFuzzCorporaAndMutations)
{
    const std::string corpus = std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus";
    EXPECT_EQ(RunQuietly("VezerGameTests.WebFuzz:Replay(string,string)", {corpus, "200"}), "");
}
