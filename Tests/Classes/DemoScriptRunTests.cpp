// The player on the build's demo data: the first level's script component runs its life cycle in
// order, takes the field value the data gives it and waits in a coroutine for time, then frames.
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

TEST(DemoScriptRun, TheDemoLevelsScriptRunsItsMessagesAndItsCoroutine)
{
    const std::string buildBundle = VEZER_BUILD_DIR;
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")) || !IsRegularFile(JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll")))
        GTEST_SKIP() << "no demo data with scripts in " << buildBundle << "/Data";
    const std::string userData = MakeTempFolder("demoscripts");
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = userData;
    // 30 frames a second: the half-second wait ends about frame 16, the two frames after it follow.
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "24"});
    DeleteTree(userData);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "Loading " + JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll") + " into Vezer Child Domain",
                                                "DemoBehaviour.Awake: greeting = \"Hello from the demo data\"",
                                                "DemoBehaviour.OnEnable",
                                                "DemoBehaviour.Start at frame 1",
                                                "Coroutine: waiting 0.50 s from frame 1",
                                                "DemoBehaviour.Update #1 at frame 1",
                                                "DemoBehaviour.LateUpdate #1 at frame 1",
                                                "DemoBehaviour.Update #2 at frame 2",
                                                "DemoBehaviour.LateUpdate #2 at frame 2",
                                                "DemoBehaviour.Update #3 at frame 3",
                                                "DemoBehaviour.LateUpdate #3 at frame 3",
                                                "Coroutine: resumed after ...",
                                                "Coroutine: two frames later, at frame ...",
                                            }))
        << run.output;
    EXPECT_NE(run.output.find(" (2 frames)\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("DemoBehaviour.Update #4"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
}
