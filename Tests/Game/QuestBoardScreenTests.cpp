// The quest board by touch through the event camera.
#include "ScreenTest.h"

namespace
{
class QuestBoardScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // Registered after the base SetUp and before the test body, so the scripts are there when
        // a scenario builds its scene.
        AddGameScripts({"QuestBoardScreen"});
    }
};
} // namespace

TEST_F(QuestBoardScreenTest, KindsAndTargetsPageByTouchAndTheQuestShownStartsAndIsSaved)
{
    PlayScreen("QuestBoardScreenTables.KindsTargetsAndAQuestStarted");
}

// Takes both lists at their lower edge, a single kind and no target at all, where paging has
// nothing to page to.
TEST_F(QuestBoardScreenTest, OneKindHidesTheKindButtonsAndAnEmptyTargetListHidesTheTargetsWithoutFailing)
{
    PlayScreen("QuestBoardScreenTables.OneKindAndNoTargets");
}

TEST_F(QuestBoardScreenTest, TheCampaignsQuestIsOfferedOnTheBoardAndNotAgainOnceDone)
{
    PlayScreen("QuestBoardScreenTables.ACampaignQuestIsTakenFromTheBoard");
}
