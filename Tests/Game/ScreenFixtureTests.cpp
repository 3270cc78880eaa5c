// The screen fixture's own road: taps and drags through the event camera, the clock, long waits.
#include "ScreenTest.h"

namespace
{
class ScreenFixtureTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameTestScripts({"HandlerProbe"});
    }
};
} // namespace

TEST_F(ScreenFixtureTest, TapsReachTheHandlerUnderTheFingerDragsTheObjectPressedAndTheClockIsSet)
{
    PlayScreen("ScreenFixtureTables.TapsDragsClockAndWaits");
}
