// The rest screen by touch through the event camera.
#include "ScreenTest.h"

namespace
{
class RestScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"RestScreen"});
    }
};
} // namespace

TEST_F(RestScreenTest, ASafePlaceRestsAtOnceRecoversEverySecondAndStopsByButtonOrEscape)
{
    PlayScreen("RestScreenTables.SafePlaceRestsAtOnceAndStops");
}

// Seven and six lie on either side of the limit, so a comparison that is off by one fails here.
TEST_F(RestScreenTest, ElsewhereARollOfSevenRestsOnAndSixBreaksTheRestOffIntoAnEncounter)
{
    PlayScreen("RestScreenTables.ARollBelowSevenBreaksTheRestOff");
}
