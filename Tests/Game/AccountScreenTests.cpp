// The account form: its filters and digest, and its sign-in, registration and reset against the
// loopback server's account service over https, with refusals, transport failures, an http
// address, redirects and a cancelled request; no password, digest or token reaches the console.
#include "Common/LoopbackServer.h"
#include "GameScriptTest.h"

#include <sstream>

namespace
{
class AccountScreenTest : public WithLoopbackServer<GameScriptTest>
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* script : {"AccountFormScreen", "UILabel", "UITextInput", "SaveLocation"})
            ASSERT_NE(GameScript(script), nullptr) << script;
        ASSERT_NE(GameTestScript("AccountScenarioRunner"), nullptr);
    }
};
} // namespace

TEST_F(AccountScreenTest, FiltersKeepTheirCharactersAndTheDigestIsSaltedSha256)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.AccountFormTables:FiltersAndDigest()"), "");
}

TEST_F(AccountScreenTest, SignInRegistrationAndResetOnLoopbackHttpsKeepNothingSecret)
{
    ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
    ASSERT_EQ(Run("VezerGameTests.AccountFormTables:UseLoopbackServer(string,string,string,string)",
                  {s_Server->Https(""), s_Server->OtherHttps(""), s_Server->Http(""), s_Server->CAFile()}),
              "");
    ConsoleOutput console;
    std::string result = Run("VezerGameTests.AccountFormTables:Start()");
    int frames = 0;
    for (; frames < 100000 && Run("VezerGameTests.AccountFormTables:Finished()") != "true"; ++frames)
        RunFrames(1);
    if (frames == 100000)
        result += "the scenarios did not finish\n";
    result += Run("VezerGameTests.AccountFormTables:Result()");
    const std::string text = console.Text();
    Run("VezerGameTests.SaveStoreSupport:ForgetLoopbackServer()");
    EXPECT_EQ(result, "") << text;
    std::istringstream secrets(Run("VezerGameTests.AccountFormTables:Secrets()"));
    for (std::string secret; std::getline(secrets, secret);)
        if (!secret.empty())
            EXPECT_EQ(text.find(secret), std::string::npos) << "the console holds " << secret;
}
