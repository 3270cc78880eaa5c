// The dice roll panel frame by frame through the player loop.
#include "ScreenTest.h"

namespace
{
class DiceRollPanelTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"DiceRollPanel", "UIFlipbook"});
        AddGameTestScripts({"HandlerProbe"});
    }
};
} // namespace

TEST_F(DiceRollPanelTest, ClampsTheRollCountsTheBonusOnAndMarksAFailure)
{
    PlayScreen("DiceRollPanelTables.ClampAndCountUp");
}

TEST_F(DiceRollPanelTest, TheDiceDisplayShowsThePanelAndWaits)
{
    PlayScreen("DiceRollPanelTables.ShownByTheDiceDisplay");
}
