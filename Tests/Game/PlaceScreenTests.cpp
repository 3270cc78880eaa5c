// The place's screens as a player meets them, each played by touch through the event camera on the
// player loop: the party and foe bars over a scripted fight, the shop's purchase and the encounter
// panel's meter, paging, add and start; the facilities panel, the upgrade workshop, the search
// spots, the event place's panel and its reward notice.
#include "ScreenTest.h"

namespace
{
// One fixture for all the place's panels: SetUp registers the scripts of every panel, so each
// scenario can be run alone and in any order. Tests that need a played scene go through
// PlayScreen; those that only compare calculated values call their table method directly with
// RunQuietly and run no frames here.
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
        AddGameScripts({"PlaceDetailScreen", "UpgradeWorkshopScreen", "SearchSpots", "PlaceScreen206", "ItemSoundScreen", "ParentFinder",
                        "ContentRegistry", "GameHub", "SoundPlayer", "SceneObjectRegistry", "DiceRollPanel", "EventTracker"});
        // The probes are registered through the call for test scripts, apart from the game's own
        // scripts above.
        AddGameTestScripts({"ButtonProbe", "SpotGlow"});
    }
};
} // namespace

TEST_F(PlaceScreenTest, BarsFollowAScriptedFightSlotBySlot)
{
    PlayScreen("ScreenBarsTables.ScriptedFight");
}

// Covers the fallback for a sprite name that the atlas does not hold; a change to the sprite
// lookup has to keep both the shown sprite and its place in the panel.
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
    // The streamed lastConsole is evaluated only when the comparison fails, and so after
    // RunQuietly has returned: it shows the console of this very call.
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

// The two smallest candidate lists, one and none, take different ways: the first keeps the panel
// open without paging, the second closes it.
TEST_F(PlaceScreenTest, TheEncounterPanelHidesPagingForOneCandidateAndClosesForNone)
{
    PlayScreen("ScreenEncounterTables.OneCandidateAndNone");
}

// The positions are compared as numbers for each button count, without touches. On a mismatch
// EXPECT_EQ prints the text the table returned, which is the place to look first.
TEST_F(PlaceScreenTest, TheFacilityGridPlacesOneToTenButtonsInTwoCentredRows)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.PlaceDetailScreenTables:GridPositions()"), "");
}

TEST_F(PlaceScreenTest, APlaceShowsTheFacilitiesItsFlagsAndItsPartyAllow)
{
    PlayScreen("PlaceDetailScreenTables.ShownFacilities");
}

TEST_F(PlaceScreenTest, TheQuestButtonComesWithWorkLeftAndItsBadgeWithNews)
{
    PlayScreen("PlaceDetailScreenTables.QuestButtonAndBadge");
}

TEST_F(PlaceScreenTest, TheFacilitiesPanelPopsInAnswersTapsAndWaitsForASecondMember)
{
    PlayScreen("PlaceDetailScreenTables.TapsPulseAndNotice");
}

// Prices and targets are asked for directly here; the scenario below plays the upgrade itself by
// touch. A wrong number shows in this test without the panel's timing in the way.
TEST_F(PlaceScreenTest, TheWorkshopPricesFallWithReductionsAndItsTargetWithTheChance)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WorkshopScreenTables:PriceAndTarget()"), "");
}

TEST_F(PlaceScreenTest, TheWorkshopUpgradeIsLostRetriedAndWonAndItsTracksEndOrWait)
{
    PlayScreen("WorkshopScreenTables.UpgradesByTouch");
}

TEST_F(PlaceScreenTest, SearchSpotsComeBackAppearAndAreSearchedByTouch)
{
    PlayScreen("SearchSpotTables.SearchesByTouch");
}

// These tables cover the event place's panel. The steps behind it, with their fights and dice, are
// tested without a screen through EventPlaceTables in QuestTests.cpp.
TEST_F(PlaceScreenTest, TheEventPlaceShowsItsStepsAndStartsTheOneTapped)
{
    PlayScreen("EventPlaceScreenTables.StepsByTouch");
}

TEST_F(PlaceScreenTest, TheRewardNoticeShowsItsAmountAndItemWithItsJingle)
{
    PlayScreen("EventPlaceScreenTables.RewardNotice");
}
