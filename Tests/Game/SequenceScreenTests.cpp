// The game's timed sequences and small panels on the screen fixture: the completion panel, the
// ending, the backdrop swap, the overlay, the text bubbles and panels (the chat feed's quest lines
// advanced by a tap on them), the banners and the retreat; the leaderboard reporter and the
// toolkit list's enumerator as tables.
#include "ScreenTest.h"

#include "Runtime/BaseClasses/GameObject.h"

namespace
{
class SequenceScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"ProgressScreen", "MusicScreen202", "TextureScreen204", "TweenScreen201", "UIScaleTween", "ContentRegistry",
                        "LeaderboardReporter", "ScreenLayout199", "ScreenToggle200", "LoopTweenScreen", "SpriteScreen205", "TweenScreen209",
                        "SaveSlotScreen", "ListScreen195", "CampaignEndFollowUp"});
        // The place's backdrop the swap loads.
        AddResource("Backdrops/forest", NewGameObject("ForestBackdrop", false));
    }
};
} // namespace

TEST_F(SequenceScreenTest, TheCompletionPanelPopsInAndATapAfterItsTimeFinishesTheRound)
{
    PlayScreen("EndingSequenceTables.CompletionPanel");
}

TEST_F(SequenceScreenTest, TheCampaignsNoticesLeadToTheCompletionPanelAndTheEndingOnceOnly)
{
    PlayScreen("EndingSequenceTables.CompletionFollowUp");
}

TEST_F(SequenceScreenTest, TheEndingParadesEachLookCyclesColoursAndLoadsTheFirstLevelAfter155Seconds)
{
    PlayScreen("EndingSequenceTables.EndingParade");
}

TEST_F(SequenceScreenTest, AnEmptyColourListTintsNothing)
{
    PlayScreen("EndingSequenceTables.EmptyColourList");
}

TEST_F(SequenceScreenTest, TheBackdropSwapCoversTheScreenTileByTileAndUncoversIt)
{
    PlayScreen("EndingSequenceTables.BackdropSwap");
}

TEST_F(SequenceScreenTest, TheOverlayEndsTheFrameAfterItGoesAndTheTweensFlip)
{
    PlayScreen("EndingSequenceTables.OverlayAndTweenFlip");
}

TEST_F(SequenceScreenTest, OnlyTheScenesLeaderboardsAreReportedAndTotalsRunInTheStore)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.LeaderboardTables:Reports()"), "");
}

TEST_F(SequenceScreenTest, TheListEnumeratorWalksUpToTheCountReadAtEveryStep)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.FastListEnumeratorTables:Cases()"), "");
}

TEST_F(SequenceScreenTest, TextBubblesFitTheirPrintedTextAndPanelsTheirLength)
{
    PlayScreen("SmallPanelTables.BubblesAndPanels");
}

TEST_F(SequenceScreenTest, AQuestsChatLineGivesWayToTheNextWhenItsPanelOrBubbleIsTapped)
{
    PlayScreen("SmallPanelTables.QuestChatByTap");
}

TEST_F(SequenceScreenTest, BannersPulseAndTheChoiceMarksItsSprite)
{
    PlayScreen("SmallPanelTables.BannersAndChoice");
}

TEST_F(SequenceScreenTest, TheRetreatIsAskedAndConfirmedByTap)
{
    PlayScreen("SmallPanelTables.RetreatAfterDefeat");
}

TEST_F(SequenceScreenTest, TheRetreatBannerSwellsBetweenTheSameSizesAtAnyFrameRate)
{
    PlayScreen("SmallPanelTables.RetreatBannerUnderFrameTimings");
}

TEST_F(SequenceScreenTest, TurnBadgesNumberTheFightersStandingInTurnOrder)
{
    PlayScreen("SmallPanelTables.TurnBadges");
}
