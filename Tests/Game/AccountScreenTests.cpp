// The account form: its filters and digest, and its sign-in, registration and reset against the
// loopback server's account service over https, with refusals, transport failures, an http
// address, redirects and a cancelled request; no password, digest or token reaches the console.
#include "GameScriptTest.h"
#include "LoopbackScreenTest.h"

#include <sstream>

namespace
{
class AccountScreenTest : public GameScriptTest
{
};

// The form on the screen fixture, its buttons tapped through the event camera.
class AccountTouchTest : public LoopbackScreenTest
{
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        if (!HasFatalFailure())
            AddGameScripts({"AccountFormScreen", "UITextInput"});
    }
};
} // namespace

TEST_F(AccountScreenTest, FiltersKeepTheirCharactersAndTheDigestIsSaltedSha256)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.AccountFormTables:FiltersAndDigest()"), "");
}

TEST_F(AccountTouchTest, SignInRegistrationAndResetOnLoopbackHttpsKeepNothingSecret)
{
    const std::string console = PlayScreen("AccountFormTables.Flows");
    std::istringstream secrets(Run("VezerGameTests.AccountFormTables:Secrets()"));
    for (std::string secret; std::getline(secrets, secret);)
        if (!secret.empty())
            EXPECT_EQ(console.find(secret), std::string::npos) << "the console holds " << secret;
}

TEST_F(AccountTouchTest, RegisterSignInAndResetByTap)
{
    PlayScreen("AccountFormTables.ByTouch");
}
