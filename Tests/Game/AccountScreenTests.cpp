// The account form: its filters and digest, and its sign-in, registration and reset against the
// loopback server's account service over https, with refusals, transport failures, an http
// address, redirects and a cancelled request; no password, digest or token reaches the console.
#include "Common/LoopbackServer.h"
#include "GameScriptTest.h"
#include "ScreenTest.h"

#include <sstream>

namespace
{
class AccountScreenTest : public GameScriptTest
{
};

// The form on the screen fixture, its buttons tapped through the event camera.
class AccountTouchTest : public WithLoopbackServer<ScreenTest>
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"AccountFormScreen", "UITextInput"});
        ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
        ASSERT_EQ(Run("VezerGameTests.AccountFormTables:UseLoopbackServer(string,string,string,string)",
                      {s_Server->Https(""), s_Server->OtherHttps(""), s_Server->Http(""), s_Server->CAFile()}),
                  "");
    }

    void TearDown() override
    {
        Run("VezerGameTests.SaveStoreSupport:ForgetLoopbackServer()");
        ScreenTest::TearDown();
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
