// The character panel, the inventory screen and the character sheet by touch through the event
// camera.
#include "ScreenTest.h"

namespace
{
class CharacterScreenTest : public ScreenTest
{
protected:
    // The base set-up comes first because the script lists are added to the fixture it builds.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Returning here keeps a failed base set-up as the one reported error, instead of adding
        // failures from scripts loaded into a half-built screen.
        if (HasFatalFailure())
            return;
        AddGameScripts({"SlotPanel", "InventoryScreen", "CharacterSheetScreen", "ItemDragHandler", "Character", "CharacterClass", "Item", "Skill", "UIFlipbook",
                        "UIProgressSlider"});
        // HandlerProbe serves the battle panel tests; this fixture loads ServiceMessageProbe in
        // its place. Game scripts and test scripts go through separate calls, so a new name must
        // be put in the list of its own kind.
        AddGameTestScripts({"ServiceMessageProbe"});
    }
};
} // namespace

TEST_F(CharacterScreenTest, TapsSelectSlotsADoubleTapEquipsAndUnequipsAndRefusalsShowTheirNotices)
{
    PlayScreen("CharacterScreenTables.InventoryTapsAndDoubleTaps");
}

TEST_F(CharacterScreenTest, TheGridHoldsTwentyItemsAndASaleOffersHalfRoundedDownAndPaysHalfRoundedOnce)
{
    PlayScreen("CharacterScreenTables.GridLimitPanelClosedAndSales");
}

TEST_F(CharacterScreenTest, ThePanelsTabsToggleItsStepsWrapOverThePartyAndBackClosesPageThenPanel)
{
    PlayScreen("CharacterScreenTables.PanelTabsSteppingAndBack");
}

TEST_F(CharacterScreenTest, TheSheetShowsItsFieldsFillsTheIconsItHasAndSpendsPointsOnTheSelectedSkill)
{
    PlayScreen("CharacterScreenTables.SheetFieldsSkillsAndUpgrades");
}

TEST_F(CharacterScreenTest, TheSheetsNumbersNameLimitAndDamageFloor)
{
    PlayScreen("CharacterScreenTables.SheetNumbers");
}
