// The gift-code panel against the loopback server's scripted peer over https: typed on the phone's
// keyboard and redeemed by tap; which answers credit; refusals before anything is sent; a redirect
// not followed; neither code, signature nor secret in the console.
#include "Common/LoopbackServer.h"
#include "ScreenTest.h"

#include <sstream>

namespace
{
class CodeEntryPanelTest : public WithLoopbackServer<ScreenTest>
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"TextInputPanel", "UITextInput"});
        ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
        ASSERT_EQ(Run("VezerGameTests.CodeEntryTables:UseLoopbackServer(string,string,string,string)",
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

TEST_F(CodeEntryPanelTest, OnlyAPlainDecimalUpToTheCapInASuccessfulAnswerIsCredited)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CodeEntryTables:Answers()"), "");
}

TEST_F(CodeEntryPanelTest, ASignedCodeIsRedeemedOverHttpsAndNothingSecretReachesTheConsole)
{
    const std::string console = PlayScreen("CodeEntryTables.Redemptions");
    std::istringstream secrets(Run("VezerGameTests.CodeEntryTables:Secrets()"));
    int seen = 0;
    for (std::string secret; std::getline(secrets, secret);)
        if (!secret.empty())
        {
            ++seen;
            EXPECT_EQ(console.find(secret), std::string::npos) << "the console holds " << secret;
        }
    EXPECT_GT(seen, 10);
}
