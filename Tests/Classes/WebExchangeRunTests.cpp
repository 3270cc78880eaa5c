// The player on data whose script exchanges with the loopback server through WWW and WWWForm,
// waiting for each answer in a coroutine, then with the local Game Center and the offline social
// platform, and logs the answers in order; a second run finds what the first one stored.
#include "AppTestSupport.h"
#include "Classes/ShellScenario.h"
#include "Classes/ShellTestSupport.h"
#include "Common/LoopbackServer.h"
#include "Common/ScopedEnv.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

namespace
{
const char kDescription[] = R"({
  "managers": {
    "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["web"] }
  },
  "levels": [
    {
      "name": "Scenes/Web.scene",
      "gameObjects": [
        { "name": "Web", "components": [ { "class": "Transform" }, { "class": "MonoBehaviour", "fields": { "m_Script": "web" } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "web", "name": "WebExchange",
          "fields": { "m_ClassName": "WebExchange", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ]
})";
} // namespace

TEST(WebExchangeRun, TheScriptsRequestsFormsAndGameCenterAreAnsweredInOrderAndTheStoreOutlivesTheRun)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no demo data with scripts in " << DemoDataFolder();
    LoopbackServer server;
    ASSERT_TRUE(server.IsRunning()) << "the loopback server (python3, openssl) did not start";
    const std::string folder = MakeTempFolder("webexchange");
    const std::string bundle = JoinPath(folder, "bundle");
    ASSERT_TRUE(BuildDataFolderWithScripts(kDescription, JoinPath(bundle, "Data")));
    ScopedEnv base("WEB_EXCHANGE_BASE", server.Http("").c_str());
    PlayerRunSettings settings;
    settings.bundle = bundle;
    settings.userData = JoinPath(folder, "user");
    const PlayerRun first = RunPlayerBinary(settings, {"-frames", "3000"});
    // The same user folders: the Game Center store the first run wrote.
    const PlayerRun second = RunPlayerBinary(settings, {"-frames", "3000"});
    DeleteTree(folder);

    const std::string readBack = "WebExchange: Game Center read back scores: 1:G:0000000001=1815; achievements: vezer.demo.exchanged=100 (completed)";
    // The board keeps its order; only the ranks follow the values.
    const std::string offline = "WebExchange: offline ranks: 1:1001=300 2:1002=255 4:1003=55 5:1004=10 3:1000=250";
    EXPECT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_TRUE(HasLinesInOrder(first.output, {
                                                  "WebExchange: GET answered \"pong\" (no error)",
                                                  "WebExchange: form posted as \"player=Ada+Lovelace&score=1815\"",
                                                  "WebExchange: multipart upload carried the file",
                                                  "WebExchange: missing page: 404 Not Found",
                                                  "WebExchange: Game Center signed in: True as Player",
                                                  "WebExchange: Game Center stored scores: none; achievements: none",
                                                  "WebExchange: score reported: True",
                                                  "WebExchange: achievement reported: True",
                                                  readBack,
                                                  offline,
                                              }))
        << first.output;
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_TRUE(HasLinesInOrder(second.output, {
                                                   "WebExchange: Game Center signed in: True as Player",
                                                   "WebExchange: Game Center stored scores: 1:G:0000000001=1815; achievements: vezer.demo.exchanged=100 (completed)",
                                                   readBack,
                                               }))
        << second.output;
}
