// The save store: scramble and file text, files on disk, typed getters, the previous format's
// conversion, and the exchange with the save service: the loopback server's scripted peer and its
// save service, over https.
#include "Common/LoopbackServer.h"
#include "GameScriptTest.h"

#include "Runtime/BaseClasses/GameObject.h"

namespace
{
// The account secret the scenarios sign in with (VezerGameTests.SaveStoreSupport.Secret).
const char kSecret[] = "s3cret-Passw0rd";

// The scenarios live in managed code and are called by name. A run answers with its mismatches as
// text, so an empty answer is a pass and a failure prints its own reasons.
class SaveLocationTest : public WithLoopbackServer<GameScriptTest>
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        // A failed ASSERT in the base only returns from the base's own SetUp, so it has to be
        // asked about here, or the steps below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
        // The scenarios take the server's addresses and certificate file from the managed side, so
        // these are handed over before a scenario can start; TearDown makes it forget them.
        ASSERT_EQ(Run("VezerGameTests.SaveStoreSupport:UseLoopbackServer(string,string,string)",
                      {s_Server->Http(""), s_Server->Https(""), s_Server->CAFile()}),
                  "");
        GameScript("SaveLocation");
        GameScript("AchievementReporter");
        GameScript("ContentRegistry");
        GameScript("Campaign");
        GameScript("Place");
        GameScript("Character");
        GameScript("CharacterClass");
        MonoClass* runner = GameTestClass("SyncScenarioRunner");
        ASSERT_NE(runner, nullptr);
        m_Runner = CreateMonoScriptForClass(runner);
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp stopped early, and m_Runner is still null if
        // that happened before it was made.
        if (m_Runner != nullptr)
            DestroyObjectNow(m_Runner);
        // The loopback server stops with the test: later tables must not reach for it.
        Run("VezerGameTests.SaveStoreSupport:ForgetLoopbackServer()");
        GameScriptTest::TearDown();
    }

    // Runs a group of synchronisation scenarios while frames pass; their mismatches.
    std::string RunScenarios(const char* group)
    {
        // The capture opens before Start, so that what the group logs while starting is searched
        // for the secret too.
        ConsoleOutput console;
        std::string result = Run("VezerGameTests.SyncScenarios:Start(string)", {group});
        int frames = 0;
        // The limit is tested before Finished is asked, so a finish seen by the loop leaves frames
        // below 200000, and the equality after it can only mean that the limit ended the wait.
        for (; frames < 200000 && Run("VezerGameTests.SyncScenarios:Finished()") != "true"; ++frames)
            RunFrames(1);
        if (frames == 200000)
            result += "the scenarios did not finish\n";
        result += Run("VezerGameTests.SyncScenarios:Result()");
        // Copied out while the capture is still alive: the tests print this text and search it
        // after the function has returned.
        lastConsole = console.Text();
        return result;
    }

    MonoScript* m_Runner = nullptr;
};
}

TEST_F(SaveLocationTest, ScrambledTextsOfEveryKindSurviveTheFileTextAndOrdinaryTextIsWrittenUnescaped)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:ScrambleAndFileTextRoundTrip()"), "");
}

TEST_F(SaveLocationTest, ASavedFileReadsBackInANewStore)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:FileRoundTrip()"), "");
}

TEST_F(SaveLocationTest, QuittingOrPausingWritesOnlyWhatChangedSinceTheLastWrite)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:QuitAndPauseWriteWhatChanged()"), "");
}

TEST_F(SaveLocationTest, DamagedFilesLoadWhatTheyCanAndNoFileIsUsedWithoutAValidKey)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:DamagedFiles()"), "");
}

TEST_F(SaveLocationTest, ADamagedSaveLoadsWhatItCanTellsItOnceAndIsKeptBesideTheNext)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:FramedFilesDamaged()"), "");
}

TEST_F(SaveLocationTest, WithoutADataFolderNothingIsWrittenAnywhere)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:NoDataFolder()"), "");
}

TEST_F(SaveLocationTest, TypedGettersParseInvariantlyAndLogMalformedNumbers)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:TypedGetters()"), "");
}

TEST_F(SaveLocationTest, AnInterruptedSaveKeepsTheOldFile)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:InterruptedSaveKeepsTheOldFile()"), "");
}

TEST_F(SaveLocationTest, ThePreviousFormatIsConvertedAfterTheDownloadIsSent)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:ConvertsThePreviousFormat()"), "");
}

TEST_F(SaveLocationTest, TheConversionListIsTheSaversKeyTable)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveStoreTables:LegacyKeysAreTheKeyTable()"), "");
}

TEST_F(SaveLocationTest, TheChoosingSynchronisationTakesEachBranch)
{
    // The message is streamed only after the run has been compared, so lastConsole already holds
    // this group's output.
    EXPECT_EQ(RunScenarios("choosing"), "") << lastConsole;
    // The expectation above is not fatal, so the secret is looked for even when the scenarios
    // fail; find gives npos when it occurs nowhere.
    EXPECT_EQ(lastConsole.find(kSecret), std::string::npos) << lastConsole;
}

TEST_F(SaveLocationTest, TheQuietSynchronisationUploadsOnlyOverItsOwnSave)
{
    EXPECT_EQ(RunScenarios("quiet"), "") << lastConsole;
    EXPECT_EQ(lastConsole.find(kSecret), std::string::npos) << lastConsole;
}

TEST_F(SaveLocationTest, FailedExchangesLeaveTheStoreAndTheSecretStaysOutOfTheConsole)
{
    EXPECT_EQ(RunScenarios("failures"), "") << lastConsole;
    EXPECT_EQ(lastConsole.find(kSecret), std::string::npos) << lastConsole;
}

TEST_F(SaveLocationTest, UploadDownloadAndSyncWithASaveServiceOnLoopbackHttps)
{
    EXPECT_EQ(RunScenarios("loopback"), "") << lastConsole;
    EXPECT_EQ(lastConsole.find(kSecret), std::string::npos) << lastConsole;
}

TEST_F(SaveLocationTest, MutatedSaveFilesNeverThrowAndParsedPairsWriteBackTheSame)
{
    // Arguments reach the managed method as text, hence the number in quotes for a parameter that
    // is a string.
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveFileFuzz:Run(string)", {"2000"}), "");
}
