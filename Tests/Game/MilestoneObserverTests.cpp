// The milestone observer of the game level over a game played on the hub and the panels.
#include "ScreenTest.h"

namespace
{
class MilestoneObserverTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"MilestoneObserver", "PanelController", "SceneObjectRegistry", "Window", "RewardScreen"});
    }
};
} // namespace

TEST_F(MilestoneObserverTest, ItWritesOneLineForEachChangeItSeesInOrder)
{
    PlayScreen("MilestoneObserverTables.TheLinesOfAPlayedGame");
}

TEST_F(MilestoneObserverTest, TheGamePlaysTheSameWithoutIt)
{
    PlayScreen("MilestoneObserverTables.ObservingChangesNothing");
}

TEST_F(MilestoneObserverTest, WornItemsSwappedBetweenSlotsAreMovedNotTakenOffAndPutOn)
{
    PlayScreen("MilestoneObserverTables.WornItemsSwappedAreMovedNotTakenOff");
}
