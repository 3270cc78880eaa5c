// The player on data whose script talks to the loopback server through the game's own HTTP and
// WebSocket clients and to the local Game Center through the plug-in, its binding and receiver,
// with the sample listener logging the receiver's events; a second run reads the achievement back
// from the local store.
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
const char kWebClientsDescription[] = R"({
  "managers": {
    "MonoManager": {
      "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll", "Assembly-CSharp-firstpass.dll", "PluginRestKit.dll"],
      "m_Scripts": ["demo", "manager", "listener"]
    }
  },
  "levels": [
    {
      "name": "Scenes/WebClients.scene",
      "gameObjects": [
        { "name": "Receiver", "components": [ { "class": "Transform" }, { "class": "MonoBehaviour", "fields": { "m_Script": "manager" } } ] },
        { "name": "Listener", "components": [ { "class": "Transform" }, { "class": "MonoBehaviour", "fields": { "m_Script": "listener" } } ] },
        { "name": "Demo", "components": [ { "class": "Transform" }, { "class": "MonoBehaviour", "fields": { "m_Script": "demo" } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "demo", "name": "WebClientDemo",
          "fields": { "m_ClassName": "WebClientDemo", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
        { "class": "MonoScript", "id": "manager", "name": "GameCenterManager",
          "fields": { "m_ClassName": "GameCenterManager", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp-firstpass.dll" } },
        { "class": "MonoScript", "id": "listener", "name": "GameCenterLogListener",
          "fields": { "m_ClassName": "GameCenterLogListener", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp-firstpass.dll" } }
      ]
    }
  ]
})";
} // namespace

TEST(WebClientDemoRun, HttpWebSocketAndGameCenterAnswersAreLoggedAndTheAchievementOutlivesTheRun)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no demo data with scripts in " << DemoDataFolder();
    LoopbackServer server;
    ASSERT_TRUE(server.IsRunning()) << "the loopback server (python3, openssl) did not start";
    const std::string folder = MakeTempFolder("webclients");
    const std::string bundle = JoinPath(folder, "bundle");
    ASSERT_TRUE(BuildDataFolderWithScripts(kWebClientsDescription, JoinPath(bundle, "Data")));
    ScopedEnv http("WEB_CLIENT_HTTP", server.Http("").c_str());
    ScopedEnv https("WEB_CLIENT_HTTPS", server.Https("").c_str());
    ScopedEnv socket("WEB_CLIENT_WS", server.WebSocket("/").c_str());
    ScopedEnv root("WEB_CLIENT_ROOT", server.CAFile().c_str());
    PlayerRunSettings settings;
    settings.bundle = bundle;
    settings.userData = JoinPath(folder, "user");
    const PlayerRun first = RunPlayerBinary(settings, {"-frames", "5000"});
    const PlayerRun second = RunPlayerBinary(settings, {"-frames", "5000"});
    DeleteTree(folder);

    const std::string record = "GameCenter: <achievement> identifier: vezer.demo.web, hidden: False, completed: True, percentComplete: 100, lastReported: ...";
    EXPECT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_TRUE(HasLinesInOrder(first.output, {
                                                  "WebClientDemo: GET over https answered chunked: \"Hello chunked world\"",
                                                  "WebClientDemo: POST answered gzip (gzip): ...",
                                                  "WebClientDemo: a redirect chain ended at /chain?n=0&code=302 with \"end\"",
                                                  "WebClientDemo: the cookie went back: True",
                                                  "WebClientDemo: the socket is connected: True",
                                                  "WebClientDemo: the socket received \"Hello from a fragmented message\"",
                                                  "WebClientDemo: the socket received \"pinged\"",
                                                  "WebClientDemo: the peer logged \"websocket pong abc\"",
                                                  "GameCenter: PlayerAuthenticated",
                                                  "WebClientDemo: Game Center signed in as Player",
                                                  "GameCenter: ReportAchievementFinished vezer.demo.web",
                                                  "GameCenter: AchievementsLoaded (1)",
                                                  record,
                                                  "WebClientDemo: done",
                                              }))
        << first.output;
    EXPECT_NE(first.output.find("bytes as sent: True"), std::string::npos) << first.output;
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_TRUE(HasLinesInOrder(second.output, {"GameCenter: PlayerAuthenticated", "GameCenter: AchievementsLoaded (1)", record})) << second.output;
}
