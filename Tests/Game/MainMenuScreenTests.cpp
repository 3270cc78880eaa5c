// The title menu by touch through the event camera, and its achievements window.
#include "ScreenTest.h"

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

TEST_F(MainMenuScreenTest, ShownTwiceFromItsCapturedPlacesHiddenWithItsEntriesOffAndItsActions)
{
    PlayScreen("MainMenuScreenTables.ShownTwiceHiddenAndItsActions");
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
