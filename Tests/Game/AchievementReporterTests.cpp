// Achievement progress: counts within their targets, one report each, the stored texts, the
// start-up objects and the Game Center sign-in.
#include "GameScriptTest.h"

namespace
{
class AchievementReporterTest : public GameScriptTest
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        GameScript("SaveLocation");
        GameScript("AchievementReporter");
    }
};
}

TEST_F(AchievementReporterTest, CountsStayWithinTheirTargetsAndEachCompletionIsReportedOnce)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.AchievementTables:AdvancesClampsAndReportsOnce()"), "");
}

TEST_F(AchievementReporterTest, StoredTextsReplaceTheScenesValuesPieceByPiece)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.AchievementTables:LoadsStoredTexts()"), "");
}

TEST_F(AchievementReporterTest, StartupObjectsAreMadeOnceAndSignInIsAskedOnlyWhenAvailable)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.AchievementTables:MakesStartupObjectsOnceAndSignsInWhenAvailable()"), "");
}
