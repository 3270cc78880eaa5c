// The save slot screen on the screen fixture, its entries tapped: slot texts and units, the current-slot marker, a
// load, a new game, the new-game question and the next round.
#include "ScreenTest.h"

namespace
{
class SaveSlotScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"SaveSlotScreen", "ContentRegistry", "GameSaver", "ParentFinder"});
    }
};
} // namespace

TEST_F(SaveSlotScreenTest, SlotsShowStepsRoundsAndPlacesAndATapLoadsOrStartsANewGame)
{
    PlayScreen("SaveSlotScreenTables.SlotsLoadAndNewGame");
}

TEST_F(SaveSlotScreenTest, NewGameModeAsksFirstAndTheNextRoundReopensAFinishedSlot)
{
    PlayScreen("SaveSlotScreenTables.NewGameModeAndNextRound");
}
