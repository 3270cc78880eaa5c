// The roster screen by touch through the event camera.
#include "ScreenTest.h"

namespace
{
class RosterScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // MemberActionScreen is registered too, since dismissal and reset are played from the
        // roster here; MemberActionScreenTests.cpp plays that panel by itself.
        AddGameScripts({"RosterScreen", "ParentFinder", "SlotPanel", "MemberActionScreen"});
    }
};
} // namespace

TEST_F(RosterScreenTest, TheStripFollowsTheFocusAndCharactersJoinTheSlotsInTheirOrderAndGoBack)
{
    PlayScreen("RosterScreenTables.StripFocusAndTheSlotOrder");
}

TEST_F(RosterScreenTest, DismissalResetAndWhatClosingAnnounces)
{
    PlayScreen("RosterScreenTables.DismissResetAndClosing");
}
