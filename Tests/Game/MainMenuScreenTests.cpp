// The title menu by touch through the event camera, and its achievements window.
#include "ScreenTest.h"

#include "Common/FakeURLOpener.h"

namespace
{
class MainMenuScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"MainMenuScreen", "AchievementsScreen"});
        AssemblyScript("Assembly-CSharp-firstpass", "GameCenterManager");
        AddGameTestScripts({"HandlerProbe"});
    }
};
} // namespace

// On a desktop with an opener the three links also reach it, each as it is.
TEST_F(MainMenuScreenTest, ShownTwiceFromItsCapturedPlacesHiddenWithItsEntriesOffAndItsActions)
{
    FakeURLOpener desktop;
    PlayScreen("MainMenuScreenTables.ShownTwiceHiddenAndItsActions");
    EXPECT_EQ(desktop.WaitForCalls(3), (std::vector<std::vector<std::string>>{
                                           {"https://vezer.example/"}, {"https://vezer.example/games"}, {"https://vezer.example/help"}}));
}

TEST_F(MainMenuScreenTest, WithoutAStoredGameTheFirstEntryGoesAndTheOthersKeepTheirDelays)
{
    PlayScreen("MainMenuScreenTables.WithoutAStoredGame");
}

TEST_F(MainMenuScreenTest, EachPlatformCodeKeepsItsVariants)
{
    PlayScreen("MainMenuScreenTables.VariantsByPlatform");
}

TEST_F(MainMenuScreenTest, TheAchievementsWindowListsTheGamesAchievementsWithGameCentersCompletions)
{
    PlayScreen("AchievementsScreenTables.RowsFromTheReporterAndGameCenter");
}
