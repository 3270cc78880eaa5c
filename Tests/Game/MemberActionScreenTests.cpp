// The member action panel by touch through the event camera.
#include "ScreenTest.h"

namespace
{
class MemberActionScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Checked before any script is added, because a fatal failure in the base SetUp ends that
        // function alone and control comes back here.
        if (HasFatalFailure())
            return;
        AddGameScripts({"MemberActionScreen"});
        AddGameTestScripts({"PartySlotTap"});
    }
};
} // namespace

TEST_F(MemberActionScreenTest, ASkillResetPicksAMemberByTouchPaysAndGivesThePointsBackOrIsRefusedWithoutMoney)
{
    PlayScreen("MemberActionScreenTables.ResetPaidAndRefused");
}

// Both cases are one scenario, so the cancelled pick is played in the scene the dismissal has
// left.
TEST_F(MemberActionScreenTest, ADismissalNeedsThreeMembersAndACancelledPickListensNoLonger)
{
    PlayScreen("MemberActionScreenTables.DismissalAndCancel");
}
