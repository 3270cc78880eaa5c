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
                        "UIProgressSlider", "CharacterBarsScreen", "ShopScreen", "ShopEntry", "ParentFinder"});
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
