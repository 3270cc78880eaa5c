// The place's screens as a player meets them: the party and foe bars over a scripted fight, the
// shop's purchase by touch and the encounter panel's meter, paging, add and start.
#include "ScreenTest.h"

namespace
{
class PlaceScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"Character", "CharacterClass", "Item", "ItemModifier", "Skill", "Buff", "Place", "Campaign", "Quest", "Goodie",
                        "UIProgressSlider", "CharacterBarsScreen", "ShopScreen", "ShopEntry", "ParentFinder", "EncounterScreen"});
    }
};
} // namespace

TEST_F(PlaceScreenTest, BarsFollowAScriptedFightSlotBySlot)
{
    PlayScreen("ScreenBarsTables.ScriptedFight");
}

TEST_F(PlaceScreenTest, AFrameRenamedToAMissingSpriteShowsTheFirstSpriteAndStaysInItsPanel)
{
    PlayScreen("ScreenBarsTables.FrameOfAMissingSprite");
}

TEST_F(PlaceScreenTest, AShopItemIsBoughtByTouchAfterItsQuestionAndTheRefusalsComeFirst)
{
    PlayScreen("ScreenShopTables.BuyByTouch");
}

TEST_F(PlaceScreenTest, TheOpenersStockOpensOnItsTabAndScrollsBeyondThreeRows)
{
    PlayScreen("ScreenShopTables.OwnStockAndScrolling");
}

TEST_F(PlaceScreenTest, TheEncounterMetersRatiosFollowTheirWeightsAndAPartyOfNoStrengthGivesEmptyBars)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ScreenEncounterTables:MeterTable()"), "") << lastConsole;
}

TEST_F(PlaceScreenTest, TheEncounterMetersTintRunsGreenYellowRed)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ScreenEncounterTables:TintTable()"), "") << lastConsole;
}

TEST_F(PlaceScreenTest, TheEncounterPanelPagesAddsOnceForAUniqueCharacterAndStartsTheFightByTouch)
{
    PlayScreen("ScreenEncounterTables.MeterAddAndStart");
}

TEST_F(PlaceScreenTest, TheEncounterPanelHidesPagingForOneCandidateAndClosesForNone)
{
    PlayScreen("ScreenEncounterTables.OneCandidateAndNone");
}
