// List entries' message buttons by touch on a screen that is hidden and shown again.
#include "ScreenTest.h"

namespace
{
class ParentFinderTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"ParentFinder"});
        AddGameTestScripts({"MessageProbe"});
    }
};
} // namespace

TEST_F(ParentFinderTest, EntriesTappedAfterTheirScreenWasHiddenAndShownReachTheirTargets)
{
    PlayScreen("ParentFinderTables.TapsAfterTheScreenWasHiddenAndShown");
}
