// The recruit screen by touch through the event camera.
#include "ScreenTest.h"

namespace
{
class RecruitScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"RecruitScreen"});
        AddGameTestScripts({"MessageProbe"});
    }
};
} // namespace

// Prices are played through PlayScreen like the touch scenarios, so they are checked with the
// screen's scripts registered.
TEST_F(RecruitScreenTest, PricesGrowWithTheHiredAndTheDiscountAndTemplateNamesReadAsChatCategories)
{
    PlayScreen("RecruitScreenTables.Prices");
}

TEST_F(RecruitScreenTest, PagingSkipsTheHiredAndLockedAndAHireByTouchPaysRecruitsSpeaksAndCloses)
{
    PlayScreen("RecruitScreenTables.PagingAndAHire");
}

// Gathers the cases in which no ordinary hire happens; the successful one is in the paging
// scenario above, so a change to the hiring conditions needs both.
TEST_F(RecruitScreenTest, AFullPartyNoMoneyNobodyLeftAndANameThatIsNoChatCategory)
{
    PlayScreen("RecruitScreenTables.RefusalsAndAStrangeName");
}
