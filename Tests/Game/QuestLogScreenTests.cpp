// The quest log by touch through the event camera.
#include "ScreenTest.h"

namespace
{
class QuestLogScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // RewardScreen is registered beside the log because the completion scenario goes on to
        // show the rewards.
        AddGameScripts({"QuestLogScreen", "RewardScreen"});
    }
};
} // namespace

TEST_F(QuestLogScreenTest, EachStateAndKindShowsItsStatusAndButtons)
{
    PlayScreen("QuestLogScreenTables.StatusAndButtonsOfEachState");
}

TEST_F(QuestLogScreenTest, AbandoningByTouchKeepsOrDropsTheQuest)
{
    PlayScreen("QuestLogScreenTables.AbandonByTouch");
}

// The summed rewards and the follow-up quest belong to one scenario: the quest is replaced after a
// completion, so the order of the two matters.
TEST_F(QuestLogScreenTest, CompletionShowsTheChainsSummedRewardsAndAFollowUpReplacesTheQuest)
{
    PlayScreen("QuestLogScreenTables.CompletionShowsTheChainsRewardsAndAFollowUpReplacesTheQuest");
}
