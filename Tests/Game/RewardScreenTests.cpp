// The reward screen by touch through the event camera.
#include "ScreenTest.h"

namespace
{
class RewardScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // Enough for the chain as well: the scenarios pay quests without the quest log's script
        // being registered here.
        AddGameScripts({"RewardScreen"});
    }
};
} // namespace

TEST_F(RewardScreenTest, EachLineShowsAtItsTimeWithAndWithoutRewardItems)
{
    PlayScreen("RewardScreenTables.RevealTimes");
}

// Zero and several are the edges of the line texts: an amount of zero leaves no text, and several
// items share one line.
TEST_F(RewardScreenTest, ZeroAmountsLeaveTheirLinesEmptyAndSeveralItemsShowTheirCountAndTheFirst)
{
    PlayScreen("RewardScreenTables.LinesOfZeroAmountsAndSeveralItems");
}

TEST_F(RewardScreenTest, TapsBeforeTheScreenMayCloseAreIgnoredAndClosingPaysTheQuestChain)
{
    PlayScreen("RewardScreenTables.EarlyTapsAreIgnoredAndClosingPaysTheChain");
}
