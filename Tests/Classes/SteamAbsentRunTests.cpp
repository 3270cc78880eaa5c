// The Steam binding as a player meets it where no Steam client exists
// (Tools/DataBuilder/steam/SteamProbe.json): the four glue components and a probe script in one
// scene. Each glue component logs the missing-service line once, the host's pump does nothing, the
// probe's start-ups fail at the first native call and leave no service, and the level runs its
// frames and exits normally.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"
#include "Common/CountInText.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <string>

TEST(SteamAbsentRun, TheGlueStaysInertAndTheBindingFailsAsWithoutALibrary)
{
    ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    const std::string bundle = MakeTempFolder("steam_absent");
    ASSERT_FALSE(bundle.empty());
    const std::string data = JoinPath(bundle, "Data");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/steam/SteamProbe.json", data))
        << ReadText(data + ".log");
    PlayerRunSettings settings;
    settings.bundle = bundle;
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "5"});
    DeleteTree(bundle);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(CountInText(run.output, "Steam: no Steam service is running; the Steam glue stays inert."), 3u) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "SteamProbe: instance none, running False",
                                                "SteamProbe: the host holds no service",
                                                "SteamProbe: start-up 1: failed with EntryPointNotFoundException",
                                                "SteamProbe: after start-up 1: instance none, running False",
                                                "SteamProbe: start-up 2: failed with EntryPointNotFoundException",
                                                "SteamProbe: after start-up 2: instance none, running False",
                                                "SteamProbe: the registries: failed with InvalidOperationException",
                                                "SteamProbe: a user 480 and an application 480 of one number are different",
                                                "SteamProbe: error 5002 reads: ...",
                                                "SteamProbe: a native text of abc is allocated",
                                                "SteamProbe: an empty native buffer: failed with ArgumentException",
                                                "SteamProbe: frame 3 runs",
                                            }))
        << run.output;
    EXPECT_EQ(run.output.find("Steam: stats"), std::string::npos) << run.output;
}
