// The battle's panels by touch through the event camera: the combat command panel, the item and
// skill lists with the member pick, and the results panel.
#include "ScreenTest.h"

namespace
{
// The tests hold no expectation of their own: each names a managed table method and PlayScreen
// drives it. The console text that PlayScreen returns is dropped here, so a failure has to be
// reported from inside PlayScreen.
class BattlePanelTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A fatal assertion in ScreenTest::SetUp leaves only that function, so control still comes
        // back here. Without this check the scripts would be added to a fixture that was never
        // finished.
        if (HasFatalFailure())
            return;
        AddGameScripts({"HeroCharacter", "CombatScreen", "TargetPrompt", "SkillListScreen", "ListScreen224", "MessageScreen220",
                        "ItemPreviewScreen", "ParentFinder", "SlotPanel", "PanelController", "TimedRemoval"});
        AddGameTestScripts({"HandlerProbe"});
    }
};
} // namespace

TEST_F(BattlePanelTest, TheCommandPanelGreysSkillAndItemByTheirConditionsAndItsTapsStartTheActions)
{
    // PlayScreen takes "Class.Method" with no namespace, unlike RunQuietly, which takes
    // "Namespace.Class:Method()". A name copied from one form to the other has to be rewritten.
    PlayScreen("CombatScreenTables.GreyedCommandsAndTheirTaps");
}

TEST_F(BattlePanelTest, AttackAndHideStartAtOnceAndTheFleeAsksFirst)
{
    PlayScreen("CombatScreenTables.AttackHideAndTheAskedFlee");
}

TEST_F(BattlePanelTest, TheItemListShowsUsableItemsLowestFirstAndScrollsOnlyPastSevenEntries)
{
    PlayScreen("ItemSkillListTables.ItemsListedPlacedAndScrolled");
}

TEST_F(BattlePanelTest, AnItemTappedAndConfirmedIsUsedOnTheCharacterPanelsMember)
{
    PlayScreen("ItemSkillListTables.AnItemTappedConfirmedAndUsed");
}

TEST_F(BattlePanelTest, AReviveItemWaitsForAFallenMemberAndACancelledPickUsesNothing)
{
    PlayScreen("ItemSkillListTables.TheMemberPickAndItsCancel");
}

TEST_F(BattlePanelTest, TheSkillListShowsUsableSkillsGreysTheCostlyOnesAndSetsTheChosenSkill)
{
    PlayScreen("ItemSkillListTables.SkillsListedGreyedAndPicked");
}

TEST_F(BattlePanelTest, TheResultsLinesFollowTheirTextsAmountAndItems)
{
    PlayScreen("ItemPreviewScreenTables.LinesFromWhatItIsShown");
}

TEST_F(BattlePanelTest, TheResultsRevealInStepsAndOnlyALateTapClosesThem)
{
    PlayScreen("ItemPreviewScreenTables.RevealAndTheLateTap");
}
