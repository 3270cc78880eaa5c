// The player on data whose script exchanges with the loopback server through WWW and WWWForm,
// waiting for each answer in a coroutine, and logs the answers in order.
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

TEST(WebExchangeRun, TheScriptsRequestsAndFormsAreAnsweredInOrder)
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
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "3000"});
    DeleteTree(folder);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "WebExchange: GET answered \"pong\" (no error)",
                                                "WebExchange: form posted as \"player=Ada+Lovelace&score=1815\"",
                                                "WebExchange: multipart upload carried the file",
                                                "WebExchange: missing page: 404 Not Found",
                                            }))
        << run.output;
}
