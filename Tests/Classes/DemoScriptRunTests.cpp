// The player on the build's demo data: the first level's script component runs its life cycle in
// order, takes the field value the data gives it, waits in a coroutine for time, then frames, and
// tours the scripting API (objects made, found, parented, moved, turned and destroyed, maths through
// the value types, a message, each kind of coroutine wait).
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(DemoScriptRun, TheDemoLevelsScriptRunsItsMessagesAndItsCoroutine)
{
    const std::string buildBundle = DemoBundleFolder();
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
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "DemoBehaviour.Start at frame 1",
                                                "Demo: made DemoRoot and DemoChild, parent of DemoChild: DemoRoot",
                                                "Demo: found DemoRoot by name, DemoChild and Head by path, DemoRoot by tag",
                                                "Demo: moved DemoRoot to (1.00, 2.00, 3.00), DemoChild at (2.00, 2.00, 3.00)",
                                                "Demo: turned DemoRoot to (0.00, 90.00, 0.00), DemoChild at (1.00, 2.00, 2.00), its forward (1.00, 0.00, 0.00)",
                                                "Demo: maths: DemoChild.TransformPoint(0, 0, 2) = (3.00, 2.00, 2.00), "
                                                "InverseTransformPoint(1, 2, 3) = (-1.00, 0.00, 0.00), Math.Sqrt(2) = 1.4142",
                                                "Demo: maths: Cross(right, up) = (0.00, 0.00, 1.00), Normalize(3, 0, 4) = (0.60, 0.00, 0.80)",
                                                "Demo: maths: Euler(0, 90, 0) * forward = (1.00, 0.00, 0.00)",
                                                "Demo: maths: TRS((1, 2, 3), Euler(0, 0, 90), 2).MultiplyPoint(1, 0, 0) = (1.00, 4.00, 3.00)",
                                                "Demo: maths: Round(0.5, 1.5, 2.5, -2.5) = 0, 2, 2, -2",
                                                "Demo: maths: seed 42, three dice: 2, 1, 6, then value 0.4247",
                                                "Demo: maths: Lerp(red, blue, 0.25) = RGBA(0.75, 0.00, 0.25, 1.00)",
                                                "Demo: message OnDemoMessage(hello)",
                                                "DemoBehaviour.Update #1 at frame 1",
                                                "Demo: after null, 1 frame later",
                                                "Demo: after WaitForSeconds(0.1)",
                                                "Demo: after WaitForFixedUpdate",
                                                "Demo: after WaitForEndOfFrame",
                                                "Demo: nested coroutine starts",
                                                "Demo: nested coroutine ends",
                                                "Demo: back from the nested coroutine",
                                                "Demo: destroying DemoRoot; still found this frame: True",
                                                "Demo: DemoRoot found after the frame: False, DemoChild: False",
                                            }))
        << run.output;
    EXPECT_NE(run.output.find(" (2 frames)\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("DemoBehaviour.Update #4"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
}

// The README's command, `VEZER_BUNDLE_PATH=build/Demo ./vezer.sh run`: started from the project's
// root with the demo's bundle folder named relative to it, the player finds the demo's data and the
// engine's resource files and runs the first level's scripts.
TEST(DemoScriptRun, StartsFromTheProjectRootWithTheBundleFolderRelativeToIt)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")) || !IsRegularFile(JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll")))
        GTEST_SKIP() << "no demo data with scripts in " << buildBundle << "/Data";
    const std::string userData = MakeTempFolder("demorelative");
    PlayerRunSettings settings;
    settings.workingFolder = VEZER_SOURCE_DIR;
    settings.bundle = std::filesystem::path(buildBundle).lexically_relative(VEZER_SOURCE_DIR).string();
    settings.userData = userData;
    ASSERT_FALSE(settings.bundle.empty() || IsAbsoluteFilePath(settings.bundle)) << settings.bundle;
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "4"});
    DeleteTree(userData);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("cannot be read"), std::string::npos) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "DemoBehaviour.Start at frame 1",
                                                "-> frame limit reached after 4 frames",
                                            }))
        << run.output;
}

// Twice with the same user folders and a scripted touch: the services script shows the preference
// the previous run wrote (none the first time), reads the text asset of the resources, reads the
// touch and the mouse button, then loads the second level by name and yields the load.
TEST(DemoScriptRun, TheServicesScriptLoadsTheSecondLevelOnATouchAndKeepsItsPreference)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")) || !IsRegularFile(JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll")))
        GTEST_SKIP() << "no demo data with scripts in " << buildBundle << "/Data";
    const std::string userData = MakeTempFolder("demoservices");
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = userData;
    const std::vector<std::string> arguments = {"-frames", "45", "-inputEvents", "frame 30 touch 0 began 160 240; frame 32 touch 0 ended 160 240"};
    const PlayerRun first = RunPlayerBinary(settings, arguments);
    const PlayerRun second = RunPlayerBinary(settings, arguments);
    DeleteTree(userData);
    const std::vector<std::string> afterStart = {
        "Services: the text asset Texts/Greeting reads \"Hello from a text asset\"",
        "Services: the material Materials/Ground is loaded",
        "Services: the material Materials/Glass is loaded",
        "Services: the material Materials/Stone is loaded",
        "Services: the material Materials/Metal is loaded",
        "Services: touch 0 Began (1 touching) in frame 32, mouse button 0 down",
        "Services: loading level Second from level 0, done at once: False",
        "Services: OnLevelWasLoaded(1)",
        "Services: the load is done (True, progress 1); level 1 \"Second\" is running",
    };
    std::vector<std::string> firstLines = {"Services: no preference from a previous run"};
    firstLines.insert(firstLines.end(), afterStart.begin(), afterStart.end());
    std::vector<std::string> secondLines = {"Services: the previous run wrote demo@runs = 1, demo.lastRun = \"run 1 started on level Demo\""};
    secondLines.insert(secondLines.end(), afterStart.begin(), afterStart.end());
    EXPECT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_TRUE(HasLinesInOrder(first.output, firstLines)) << first.output;
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_TRUE(HasLinesInOrder(second.output, secondLines)) << second.output;
    EXPECT_EQ(second.output.find("Exception"), std::string::npos) << second.output;
    // The standard shaders of the demo's materials all build for this device.
    EXPECT_EQ(first.output.find("Unsupported"), std::string::npos) << first.output;
}

// The touch of docs/demo.md: the crate falls onto the ground's mesh collider and logs its collision with
// the contacts, the comet a constant force pushes passes through the trigger capsule (enter, then
// exit), and the touch at frame 30 lands on the crate, which logs its "OnMouseDown".
TEST(DemoScriptRun, TheDemoLevelsPhysicsLogsItsCollisionItsTriggerAndATouchOnTheCrate)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")) || !IsRegularFile(JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll")))
        GTEST_SKIP() << "no demo data with scripts in " << buildBundle << "/Data";
    const std::string userData = MakeTempFolder("demophysics");
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = userData;
    // The default screen: 640 x 1136 pixels at scale 2, a view of 320 x 568 points.
    settings.screenSize = "640x1136";
    settings.screenScale = 2;
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "45", "-inputEvents", "frame 30 touch 0 began 75 309; frame 32 touch 0 ended 75 309"});
    DeleteTree(userData);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"Physics: Stone Cube OnCollisionEnter Ground with ...",
                                             "Physics: Glass Capsule OnTriggerEnter Comet in frame ...",
                                             "Physics: Glass Capsule OnTriggerExit Comet in frame ...",
                                             "Physics: Stone Cube OnMouseDown in frame 32",
                                             "Services: touch 0 Began (1 touching) in frame 32, mouse button 0 down"}))
        << run.output;
    EXPECT_NE(run.output.find(" contacts, the first at y "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("cannot be read"), std::string::npos) << run.output;
}
