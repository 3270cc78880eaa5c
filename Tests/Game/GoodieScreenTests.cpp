// The goodie screen by touch through the event camera.
#include "ScreenTest.h"

namespace
{
// Adds the goodie screen's own scripts to what ScreenTest sets up, and only if that went through.
// The tests hold no steps or expected values themselves; each hands one table to PlayScreen.
class GoodieScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"GoodieScreen", "GoodieSlot", "ParentFinder"});
    }
};
} // namespace

TEST_F(GoodieScreenTest, KindsPageWithTheirWrapsAndGapsAndSlotsShowWhatIsTakenAndMarked)
{
    // The table is named by class and method; a method renamed on the managed side has to be
    // renamed here too.
    PlayScreen("GoodieScreenTables.KindsPagedAndSlotsShown");
}

TEST_F(GoodieScreenTest, WithoutGoodiesNothingIsShownAndThePagingStops)
{
    PlayScreen("GoodieScreenTables.NoGoodiesAtAll");
}

TEST_F(GoodieScreenTest, TheStatusLineOfAGoodieForGoodRunningOrForSale)
{
    PlayScreen("GoodieScreenTables.TheStatusLines");
}

TEST_F(GoodieScreenTest, BuyingRebuyingAndSwitchingOnForNothingAndTheKindThatSpeaksAndCounts)
{
    PlayScreen("GoodieScreenTables.BuyingByTouch");
}

TEST_F(GoodieScreenTest, TheInformationFadesAfterFourSecondsOrWhenDismissedAndTheScreenCloses)
{
    // No frame count is given here, so a changed fade time does not touch this body.
    PlayScreen("GoodieScreenTables.TheInformationFadesAndTheScreenCloses");
}

TEST_F(GoodieScreenTest, OneMenuKeyPressAfterTheGoodiesCloseClosesTheMenu)
{
    PlayScreen("GoodieScreenTables.OneMenuKeyAfterTheGoodiesClosesTheMenu");
}
