// The player on data whose script fetches two bundles (one compressed, one raw) from the loopback
// server through the bundle cache and logs their assets; a second run with the server gone logs the
// same assets from the cache, and the bundles made from memory (and the raw one from its file) hold
// the same.
#include "AppTestSupport.h"
#include "Classes/ShellScenario.h"
#include "Classes/ShellTestSupport.h"
#include "Common/LoopbackServer.h"
#include "Common/ScopedEnv.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The id "bundles" ties three places together: the asset that names the script class, the
// manager's m_Scripts list and the behaviour's m_Script field. Rename it in all of them at once.
const char kDescription[] = R"({
  "managers": {
    "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["bundles"] }
  },
  "levels": [
    {
      "name": "Scenes/Bundles.scene",
      "gameObjects": [
        { "name": "Bundles", "components": [ { "class": "Transform" }, { "class": "MonoBehaviour", "fields": { "m_Script": "bundles" } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "bundles", "name": "BundleExchange",
          "fields": { "m_ClassName": "BundleExchange", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ]
})";

// Only plain.bundle names a form; packed.bundle takes the default, which the first run's expected
// message reports as 'VezerWeb'. The asset names Notes, Cube and Only reappear in the expected
// lines, while Child, a child object of Cube, is in none of them.
const char kBundles[] = R"({
  "bundles": [
    { "name": "packed.bundle", "main": "cube",
      "assets": [
        { "class": "TextAsset", "name": "Notes", "path": "Assets/Text/Notes.txt", "fields": { "m_Script": "hello" } },
        { "class": "GameObject", "id": "cube", "name": "Cube", "children": [ { "name": "Child" } ] }
      ] },
    { "name": "plain.bundle", "form": "VezerRaw",
      "assets": [ { "class": "TextAsset", "name": "Only", "fields": { "m_Script": "raw" } } ] }
  ]
})";

// Copies through memory in one piece. An empty source counts as a failure, so a bundle built
// without content stops the test at the copy and not later in a player run.
bool CopyFile(const std::string& from, const std::string& to)
{
    std::vector<uint8_t> bytes(GetFileLength(from));
    return !bytes.empty() && ReadFileIntoBuffer(from, bytes.data(), bytes.size()) && WriteBytesToFile(bytes.data(), bytes.size(), to);
}
} // namespace

TEST(BundleExchangeRun, BundlesFetchedThroughTheCacheComeBackWithoutTheServerAndMatchFilesAndMemory)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no demo data with scripts in " << DemoDataFolder();
    const std::string folder = MakeTempFolder("bundleexchange");
    const std::string bundle = JoinPath(folder, "bundle");
    const std::string files = JoinPath(folder, "files");
    ASSERT_TRUE(BuildDataFolderWithScripts(kDescription, JoinPath(bundle, "Data")));
    ASSERT_TRUE(BuildDataFolderWithScripts(kBundles, files));
    // Held by pointer so that the test can destroy the server between the two runs while the rest
    // of the scope lives on.
    auto server = std::make_unique<LoopbackServer>();
    ASSERT_TRUE(server->IsRunning()) << "the loopback server (python3, openssl) did not start";
    for (const char* name : {"packed.bundle", "plain.bundle"})
        ASSERT_TRUE(CopyFile(JoinPath(files, name), JoinPath(server->Folder(), name)));
    // Built while the server exists, because the port is read from it; the second run needs the
    // same address after the server is gone.
    const std::string base = "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/files";

    PlayerRunSettings settings;
    settings.bundle = bundle;
    // Both runs use this one settings object, so the second starts with the user folder the first
    // one filled.
    settings.userData = JoinPath(folder, "user");
    PlayerRun first, second;
    {
        ScopedEnv url("BUNDLE_EXCHANGE_BASE", base.c_str());
        ScopedEnv local("BUNDLE_EXCHANGE_FILES", files.c_str());
        // A run that outlasts the default 60 seconds is killed and leaves exitStatus at -1, which
        // fails the exit check below.
        first = RunPlayerBinary(settings, {"-frames", "3000"});
        server.reset();
        // The same user folders and address, nothing listening: only the cache can answer.
        ScopedEnv noFiles("BUNDLE_EXCHANGE_FILES", "");
        second = RunPlayerBinary(settings, {"-frames", "3000"});
    }
    // The checks below need only the captured output, so the folder can go before any of them
    // fails.
    DeleteTree(folder);

    // Expected of both runs: the first adds its file and memory lines after these, the second must
    // print these alone.
    const std::vector<std::string> fetched = {
        "BundleExchange: packed.bundle through the cache holds Notes Cube",
        "BundleExchange: plain.bundle through the cache holds Only",
    };
    EXPECT_EQ(first.exitStatus, 0) << first.output;
    std::vector<std::string> firstLines = fetched;
    // The order counts: the refusal message has to come before the "holds nothing" line it
    // explains, and packed.bundle's lines before plain.bundle's.
    firstLines.insert(firstLines.end(), {
                                            // Only raw bundles are made from their files.
                                            "This asset bundle was not created with UncompressedAssetBundle flag, expected id 'VezerRaw', got 'VezerWeb'",
                                            "BundleExchange: packed.bundle from its file holds nothing",
                                            "BundleExchange: packed.bundle from memory holds Notes Cube",
                                            "BundleExchange: plain.bundle from its file holds Only",
                                            "BundleExchange: plain.bundle from memory holds Only",
                                        });
    EXPECT_TRUE(HasLinesInOrder(first.output, firstLines)) << first.output;
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_TRUE(HasLinesInOrder(second.output, fetched)) << second.output;
    // The lines above show that the assets arrived; this shows that the player did not even begin
    // a download to get them.
    EXPECT_EQ(second.output.find("starting www download"), std::string::npos) << second.output;
}
