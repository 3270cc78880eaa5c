// User authorization: the request states, the operations they hand out and the dialog object that
// exists while a request is open.
#include "Runtime/Misc/UserAuthorizationManager.h"

#include <gtest/gtest.h>

#include "Common/ConsoleOutput.h"
#include "ComponentTestSupport.h"
#include "Runtime/BaseClasses/GameObject.h"

namespace
{
// Gives each test the start-up grants and no open request, and clears away whatever a failed test
// left pending.
class UserAuthorizationTest : public ComponentFixture
{
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        GetUserAuthorizationManager().Reset();
    }
    void TearDown() override
    {
        // The order matters: the request is refused first, because the dialog pass removes the
        // dialog only when nothing is pending and would otherwise make or keep one. Reset comes
        // last and restores the grants.
        GetUserAuthorizationManager().FinishUserAuthorization(false);
        GetUserAuthorizationManager().ShowUserAuthorizationDialog();
        GetUserAuthorizationManager().Reset();
        ComponentFixture::TearDown();
    }
    // The instance ID alone proves nothing, since it may outlast its object; the dialog counts as
    // existing only if the ID still leads to one.
    static bool DialogExists()
    {
        const int id = GetUserAuthorizationManager().GetDialogInstanceID();
        return id != 0 && DereferencePPtr(id) != nullptr;
    }
};
} // namespace

TEST_F(UserAuthorizationTest, GrantedModesCompleteAtOnceWithoutADialog)
{
    UserAuthorizationManager& manager = GetUserAuthorizationManager();
    // Mode 3 is the bits of 1 and 2 together, so it asks for both grants at once.
    EXPECT_TRUE(manager.HasUserAuthorization(1) && manager.HasUserAuthorization(2) && manager.HasUserAuthorization(3));
    AsyncOperation* operation = manager.RequestUserAuthorization(2);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(0, manager.GetAuthorizationRequest());
    EXPECT_EQ(nullptr, manager.ShowUserAuthorizationDialog());
    EXPECT_FALSE(DialogExists());
    // The caller holds a reference of its own even to an operation that was done from the start,
    // and has to give it back.
    operation->Release();
}

TEST_F(UserAuthorizationTest, OpenRequestAnsweredAcceptedOrRefused)
{
    struct Case
    {
        bool accepted;
        bool grantedAfter;
    };
    for (const Case c : {Case{false, false}, Case{true, true}})
    {
        UserAuthorizationManager& manager = GetUserAuthorizationManager();
        // Without the reset, a grant or a request from the previous case could decide this one.
        manager.Reset();
        manager.FinishUserAuthorization(false); // a reply with nothing pending only clears the request
        manager.FinishUserAuthorization(true);
        // A mode outside the start-up grants needs an answer.
        AsyncOperation* operation = manager.RequestUserAuthorization(4);
        EXPECT_FALSE(operation->IsDone());
        EXPECT_EQ(2, operation->GetRetainCount()); // the script's and the manager's
        EXPECT_EQ(4, manager.GetAuthorizationRequest());

        {
            ConsoleOutput console;
            // A second request does not queue behind the first: it gets an operation that is
            // already done, and the first request stays open.
            AsyncOperation* second = manager.RequestUserAuthorization(8);
            EXPECT_TRUE(second->IsDone());
            EXPECT_NE(std::string::npos, console.Text().find("A RequestUserAuthorization is already pending.")) << console.Text();
            second->Release();
        }

        {
            ConsoleOutput console; // the dialog's script class belongs to the script library
            manager.ShowUserAuthorizationDialog();
        }
        EXPECT_TRUE(DialogExists());
        // The ID is kept because it is needed after the removal, to show that the object itself is
        // gone.
        const int dialog = manager.GetDialogInstanceID();
        manager.ShowUserAuthorizationDialog(); // made once
        EXPECT_EQ(dialog, manager.GetDialogInstanceID());
        EXPECT_EQ(1, static_cast<GameObject*>(DereferencePPtr(dialog))->GetHideFlags());

        manager.FinishUserAuthorization(c.accepted);
        EXPECT_TRUE(operation->IsDone());
        // The answer makes the manager drop its reference, which leaves the script's; the
        // operation stays readable until the Release below.
        EXPECT_EQ(1, operation->GetRetainCount());
        EXPECT_EQ(c.grantedAfter, manager.HasUserAuthorization(4));
        // Neither answer takes back the modes granted at start-up.
        EXPECT_TRUE(manager.HasUserAuthorization(3));
        EXPECT_EQ(nullptr, manager.ShowUserAuthorizationDialog()); // the next pass removes the dialog
        EXPECT_EQ(nullptr, DereferencePPtr(dialog));
        operation->Release();
    }
}
