// The gift-code panel against the loopback server's scripted peer over https: typed on the phone's
// keyboard and redeemed by tap; which answers credit; refusals before anything is sent; a redirect
// not followed; neither code, signature nor secret in the console.
#include "LoopbackScreenTest.h"

#include <sstream>

namespace
{
class CodeEntryPanelTest : public LoopbackScreenTest
{
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        if (!HasFatalFailure())
            AddGameScripts({"TextInputPanel", "UITextInput"});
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
