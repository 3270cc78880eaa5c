// The player program itself, run headless in a bundle folder of each test's own: the start-up
// lines and the lifecycle in order, the frame limit, a screenshot's pixels, the failure exits of
// the start-up, and the stops (frame limit, signal, a script's quit) that all end through the
// application's terminate step.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Classes/ShellGfxDevice.h"
#include "Common/MainDataTestSupport.h"
#include "External/CrashReporter/CrashReport.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <signal.h>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace
{
class PlayerBinaryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        m_Bundle = MakeTempFolder("player");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override { DeleteTree(m_Bundle); }

    std::string DataFolder() const { return JoinPath(m_Bundle, "Data"); }
    void MakeDataFolder() { ASSERT_TRUE(MakeDirectories(DataFolder())); }

    std::string m_Bundle;
};

TEST_F(PlayerBinaryTest, RunsTheEmptyLoopWithoutDataAndStopsAfterTheFrameLimit)
{
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "4"});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    // Frames 1 and 2 are the start's refill and first visible frame; 3 and 4 come from the
    // display link. The refill frame is not presented.
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "-> applicationDidFinishLaunching()",
                                                "-> applicationDidBecomeActive()",
                                                "No player data in " + DataFolder() + ": running the empty player loop",
                                                "-> OpenGL ES 2.0, rendering 64x96 into 64x96",
                                                "-> frame limit reached after 4 frames",
                                                "-> applicationWillTerminate()",
                                                "-> 4 engine frames run, 3 presented",
                                            }))
        << run.output;
    EXPECT_NE(run.output.find("-> registered mono modules "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("-> device "), std::string::npos) << run.output;
}

bool IsImageOfSize(const std::string& path, int width, int height)
{
    RgbImage image;
    return ReadPngAsRgb(path, image) && image.width == width && image.height == height;
}

// Without data no camera draws: the screenshot is of the frame's size.
TEST_F(PlayerBinaryTest, ScreenshotOfAFrameHasTheFramesSize)
{
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "5", "-screenshot", "3", "frame3.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(IsImageOfSize(JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "frame3.png"), 64, 96)) << run.output;
}

// The demo's main camera draws the scene's sky, from the horizon colour (0.55, 0.65, 0.8) to the
// sky colour (0.25, 0.5, 0.75) overhead, through its image filter (a little warmer, darker towards
// the corners), and the level: the blue sky above the horizon, the ground plane (green grass)
// covering the screen below it.
TEST_F(PlayerBinaryTest, TheDemoShowsItsGroundBelowTheHorizonAndTheBackgroundAbove)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")))
        GTEST_SKIP() << "no demo data in " << buildBundle << "/Data";
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = JoinPath(m_Bundle, "xdg");
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "5", "-screenshot", "3", "frame3.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(PlayerDocumentsFolder(settings.userData), "frame3.png"), image)) << run.output;
    ASSERT_GT(image.height, 10);
    // Sky: blue well above red, blue above green; the grass is green above blue.
    auto isBackground = [&](int x, int y) {
        const uint8_t* pixel = &image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3];
        return pixel[2] > pixel[0] + 30 && pixel[2] > pixel[1] && pixel[2] > 100;
    };
    // The camera looks level from 1 above the ground: the horizon is the middle row. The top 40%
    // is sky, the bottom 40% ground (the objects stand on the horizon).
    long skyNotBackground = 0, groundBackground = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            if (y < image.height * 4 / 10 && !isBackground(x, y))
                ++skyNotBackground;
            if (y >= image.height * 6 / 10 && isBackground(x, y))
                ++groundBackground;
        }
    EXPECT_EQ(0, skyNotBackground) << run.output;
    EXPECT_EQ(0, groundBackground) << run.output;
}

// The demo's sun has hard shadows: the player's body (a capsule standing at the origin) throws its
// shadow away from the camera and to the left, so past the body's left edge a strip of ground at its
// foot is darkened. The ground's tiles keep their colour down a column of the screen (point
// filtered, one colour per tile), so only the shadow makes a ground pixel darker than half the one
// above it in every channel.
TEST_F(PlayerBinaryTest, TheDemoShowsThePlayersShadowOnTheGround)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")))
        GTEST_SKIP() << "no demo data in " << buildBundle << "/Data";
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = JoinPath(m_Bundle, "xdg");
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "5", "-screenshot", "3", "shadow.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(PlayerDocumentsFolder(settings.userData), "shadow.png"), image)) << run.output;
    ASSERT_EQ(64, image.width);
    ASSERT_EQ(96, image.height);
    auto at = [&](int x, int y, int c) { return int(image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3 + size_t(c)]); };
    // The camera at (0, 1, -10) looks along +z with 60 degrees over 96 rows: the body covers columns
    // 28 to 36 down to row 56, its shadow's far end, (-0.84, 0, 1.45), is pixel (26, 55).
    int darkened = 0;
    for (int y = 50; y < 62; ++y)
        for (int x = 16; x < 32; ++x)
        {
            bool darker = true;
            for (int c = 0; c < 3; ++c)
                darker = darker && at(x, y, c) * 2 < at(x, y - 1, c);
            darkened += darker ? 1 : 0;
        }
    EXPECT_GE(darkened, 3) << run.output;
}

// The demo's scripts and the class libraries they use run from the native images the build puts
// beside the assemblies: the runtime finds each image and refuses none (it refuses an image made
// from other assemblies than the ones it loads, or one that names an assembly it cannot load,
// and then compiles every method of that assembly at run time).
TEST_F(PlayerBinaryTest, TheDemosAssembliesRunFromTheirNativeImages)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")))
        GTEST_SKIP() << "no demo data in " << buildBundle << "/Data";
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = JoinPath(m_Bundle, "xdg");
    settings.environment = {"MONO_LOG_LEVEL=debug", "MONO_LOG_MASK=aot"};
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.output.substr(0, 4000);
    for (const char* assembly : {"mscorlib", "System", "System.Core", "VezerEngine", "Assembly-CSharp", "Assembly-CSharp-firstpass", "PluginRestKit"})
        EXPECT_NE(run.output.find(std::string("/") + assembly + ".dll.so' found."), std::string::npos) << assembly;
    const size_t refused = run.output.find("unusable");
    EXPECT_EQ(refused, std::string::npos) << run.output.substr(refused == std::string::npos ? 0 : run.output.rfind('\n', refused) + 1, 300);
}

// The native images are compiled under the engine's preemptive suspension policy, so their code has
// no safepoint polls: compiled under a cooperative one, every method entry and loop back edge of
// an image checks the runtime's flag and calls its poll, which the image then names.
TEST(PlayerNativeImages, CarryNoSafepointPolls)
{
    int images = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BuildManagedFolder()))
    {
        const std::string path = entry.path().string();
        if (!path.ends_with(".dll.so"))
            continue;
        ++images;
        std::string bytes;
        ASSERT_TRUE(ReadTextFile(bytes, path)) << path;
        EXPECT_EQ(bytes.find("mono_threads_state_poll"), std::string::npos) << path;
    }
    EXPECT_GE(images, 7) << BuildManagedFolder();
}

// The game's image holds the methods the start calls (recorded by the build) and no others: the
// intro's start is there, the full save's item entries are not (compiled at run time). The
// sanitizer build does not record the start, so its image holds every method.
TEST(PlayerNativeImages, TheGamesImageHoldsTheStartsMethodsOnly)
{
#if defined(VEZER_SANITIZE)
    GTEST_SKIP() << "the sanitizer build's game image holds every method";
#endif
    std::string bytes;
    ASSERT_TRUE(ReadTextFile(bytes, JoinPath(BuildManagedFolder(), "Assembly-CSharp.dll.so")));
    EXPECT_NE(bytes.find("IntroSequence:Start"), std::string::npos);
    EXPECT_EQ(bytes.find("GameSaver:AppendItemEntry"), std::string::npos);
}

// A mainData without the graphics settings (as written before they existed) stops the start.
TEST_F(PlayerBinaryTest, AMainDataWithoutGraphicsSettingsEndsTheStartWithStatusOne)
{
    MakeDataFolder();
    ASSERT_EQ(symlink(BuildManagedFolder().c_str(), JoinPath(DataFolder(), "Managed").c_str()), 0);
    ASSERT_TRUE(WritePreloadedManagersFile(JoinPath(DataFolder(), "mainData"), kGraphicsSettingsSlot));
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "3"});
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"PlayerInitEngineNoGraphics settings: Could not preload global game manager #6",
                                             "   engine intialization failed"}))
        << run.output;
}

TEST_F(PlayerBinaryTest, WithAnXDisplayThePlayerRunsInAWindow)
{
    VirtualFrameBuffer server;
    if (!server.Start())
        GTEST_SKIP() << "no virtual frame buffer (Xvfb) could be started";
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.display = server.Display();
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "4", "-screenshot", "2", "window.png"});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("at scale 2, in a window"), std::string::npos) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"-> frame limit reached after 4 frames", "-> 4 engine frames run, 3 presented"}))
        << run.output;
    EXPECT_TRUE(IsImageOfSize(JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "window.png"), 64, 96)) << run.output;
}

TEST_F(PlayerBinaryTest, FailedStartupStepsEndWithTheirLineAndStatusOne)
{
    struct Case
    {
        const char* step;
        const char* line;
    };
    const Case cases[] = {
        {"mono", "   mono intialization failed"},
        {"engine", "   engine intialization failed"},
        {"gfxdevice", "   gfx device intialization failed"},
        {"gfx", "   gfx intialization failed"},
    };
    for (const Case& c : cases)
    {
        const PlayerRun run = RunPlayerBinary(m_Bundle, {"-failStartup", c.step, "-frames", "3"});
        EXPECT_EQ(run.exitStatus, 1) << c.step << "\n" << run.output;
        const std::vector<std::string> lines = SplitLines(run.output);
        ASSERT_FALSE(lines.empty()) << c.step;
        EXPECT_EQ(lines.back(), c.line) << c.step << "\n" << run.output;
        EXPECT_EQ(run.output.find("-> applicationWillTerminate()"), std::string::npos) << c.step;
    }
}

TEST_F(PlayerBinaryTest, ABrokenDataFolderEndsTheStartWithStatusOne)
{
    struct Case
    {
        const char* what;
        bool classLibrary;     // the build's class library in Data/Managed
        const char* mainData;  // its bytes; null: a folder of that name
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no class library for the scripts", false, "x", {"   mono intialization failed"}},
        {"a mainData that is not a file", true, nullptr, {"No mainData file was found, quitting player!", "   engine intialization failed"}},
        {"a mainData that is no data file", true, "not a data file", {"PlayerInitEngineNoGraphics settings: ...", "   engine intialization failed"}},
    };
    for (const Case& c : cases)
    {
        DeleteTree(DataFolder());
        MakeDataFolder();
        if (c.classLibrary)
        {
            ASSERT_EQ(symlink(BuildManagedFolder().c_str(), JoinPath(DataFolder(), "Managed").c_str()), 0);
        }
        if (c.mainData != nullptr)
        {
            ASSERT_TRUE(WriteBytesToFile(c.mainData, std::strlen(c.mainData), JoinPath(DataFolder(), "mainData")));
        }
        else
        {
            ASSERT_TRUE(MakeDirectories(JoinPath(DataFolder(), "mainData")));
        }
        const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "3"});
        EXPECT_EQ(run.exitStatus, 1) << c.what << "\n" << run.output;
        EXPECT_TRUE(HasLinesInOrder(run.output, c.lines)) << c.what << "\n" << run.output;
        EXPECT_EQ(SplitLines(run.output).back(), c.lines.back()) << c.what << "\n" << run.output;
        EXPECT_EQ(run.output.find("No player data"), std::string::npos) << c.what;
    }
}

// A data folder that is there but cannot be read is named with the cause, and the start ends with
// status 1: it is not run as the empty player.
TEST_F(PlayerBinaryTest, AnUnreadableDataFolderIsNamedAndEndsTheStartWithStatusOne)
{
    const struct
    {
        const char* what;
        std::function<bool(const std::string&)> make;
        const char* cause;
    } cases[] = {
        {"a file", [](const std::string& data) { return WriteBytesToFile("x", 1, data); }, "Not a directory"},
        {"a link to itself", [](const std::string& data) { return symlink(data.c_str(), data.c_str()) == 0; }, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases)
    {
        DeleteTree(DataFolder());
        ASSERT_TRUE(c.make(DataFolder())) << c.what;
        const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "3"});
        EXPECT_EQ(run.exitStatus, 1) << c.what << "\n" << run.output;
        EXPECT_EQ(SplitLines(run.output).back(), "The data folder " + DataFolder() + " cannot be read: " + c.cause) << c.what << "\n" << run.output;
        EXPECT_EQ(run.output.find("No player data"), std::string::npos) << c.what;
        unlink(DataFolder().c_str());
    }
}

// A mainData that is a link to nothing is named with its cause beside the start's message.
TEST_F(PlayerBinaryTest, ADanglingMainDataLinkIsNamedWithItsCause)
{
    MakeDataFolder();
    ASSERT_EQ(symlink(BuildManagedFolder().c_str(), JoinPath(DataFolder(), "Managed").c_str()), 0);
    ASSERT_EQ(symlink("gone", JoinPath(DataFolder(), "mainData").c_str()), 0);
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "3"});
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"No mainData file was found, quitting player!",
                                             "'" + JoinPath(DataFolder(), "mainData") +
                                                 "' cannot be read: it is a link to 'gone', which cannot be reached (No such file or directory)",
                                             "   engine intialization failed"}))
        << run.output;
}

TEST_F(PlayerBinaryTest, ATerminationSignalStopsTheRunThroughTheNormalShutDown)
{
    // No frame limit: only the signal ends the run.
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.stopAfter = "-> OpenGL ES";
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "0"});
    EXPECT_EQ(run.termSignal, 0) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"-> stop requested", "-> applicationWillTerminate()"})) << run.output;
}

// A stop that comes before the player has started anything still ends the run through the normal
// shut-down, at the first tick, with its lines.
TEST_F(PlayerBinaryTest, ATerminationSignalBeforeTheStartStopsTheRunThroughTheNormalShutDown)
{
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.stopAtStart = true;
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "40"});
    EXPECT_EQ(run.termSignal, 0) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"-> applicationDidFinishLaunching()", "-> stop requested", "-> applicationWillTerminate()"}))
        << run.output;
    EXPECT_EQ(run.output.find("-> frame limit reached"), std::string::npos) << run.output;
}

// A level whose script quits in its third frame, built with the data builder next to the player.
const char* const kQuittingLevel = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["quit"] } },
  "levels": [
    {
      "name": "Scenes/Quit.scene",
      "gameObjects": [
        { "name": "Quitter", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "quit", "quitAtFrame": 3 } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "quit", "name": "QuitAtFrame",
          "fields": { "m_ClassName": "QuitAtFrame", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ]
})";

// Data files that are not there or cannot be read are named once each, with the cause: the game's
// assembly (a folder in its place), a shared-asset file (a link to nothing) and the engine's
// built-in resources (missing).
TEST_F(PlayerBinaryTest, UnreadableDataFilesAreNamedOnceWithTheirCause)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    ASSERT_TRUE(BuildDataFolderWithScripts(kQuittingLevel, DataFolder()));
    const std::string managed = JoinPath(DataFolder(), "Managed");
    ASSERT_EQ(unlink(managed.c_str()), 0);
    ASSERT_TRUE(MakeDirectories(managed));
    for (const auto& entry : std::filesystem::directory_iterator(BuildManagedFolder()))
        if (entry.path().filename() != "Assembly-CSharp.dll")
            ASSERT_EQ(symlink(entry.path().c_str(), JoinPath(managed, entry.path().filename().string()).c_str()), 0);
    ASSERT_TRUE(MakeDirectories(JoinPath(managed, "Assembly-CSharp.dll")));
    auto expectOnce = [](const PlayerRun& run, const std::vector<std::string>& lines) {
        EXPECT_EQ(run.exitStatus, 0) << run.output;
        for (const std::string& line : lines)
        {
            const size_t first = run.output.find(line);
            EXPECT_NE(first, std::string::npos) << line << "\n" << run.output;
            EXPECT_EQ(run.output.find(line, first + 1), std::string::npos) << "more than once: " << line;
        }
    };
    // The scripts of the assembly's classes are then told why they are missing.
    expectOnce(RunPlayerBinary(m_Bundle, {"-frames", "3"}),
               {"Loading script assembly \"Managed/Assembly-CSharp.dll\" failed! (it is a directory)",
                "The class defined in script file named 'QuitAtFrame' does not match the file name! (its assembly 'Assembly-CSharp.dll' did not load)"});

    const std::string shared = JoinPath(DataFolder(), "sharedassets0.assets");
    ASSERT_EQ(unlink(shared.c_str()), 0);
    ASSERT_EQ(symlink("nowhere", shared.c_str()), 0);
    const std::string defaults = JoinPath(DataFolder(), "vezer default resources");
    ASSERT_EQ(unlink(defaults.c_str()), 0);
    expectOnce(RunPlayerBinary(m_Bundle, {"-frames", "3"}),
               {"The shared assets file 'sharedassets0.assets' of the level 'mainData' could not be read (it is a link to 'nowhere', which cannot be "
                "reached (No such file or directory)): the level's references into it read as none.",
                "The built-in resource file '" + defaults + "' cannot be read: No such file or directory; the engine's built-in resources are missing"});
}

TEST_F(PlayerBinaryTest, AScriptsQuitEndsTheRunThroughTheNormalShutDown)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    ASSERT_TRUE(BuildDataFolderWithScripts(kQuittingLevel, DataFolder()));

    // No frame limit: only the script ends the run.
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "0"});
    EXPECT_EQ(run.termSignal, 0) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"-> level 0 of 1 loaded: \"Quit\"", "QuitAtFrame: quitting at frame 3",
                                             "-> quit requested by a script", "-> applicationWillTerminate()",
                                             "-> 3 engine frames run, 2 presented", "QuitAtFrame.OnApplicationQuit at frame 3"}))
        << run.output;
}

// A script that crashes the player leaves the engine's crash report and nothing of the managed
// runtime's own: no dump files in the working folder (the data folder), no runtime crash text and
// no debugger run on the process, which takes seconds. Both ways reach the reporter through the
// runtime's handlers: an abort (Application.CommitSuicide (2)) and a bad store in engine code
// (mode 0, to a page without write access), which the runtime leaves to the handler before it as
// a fault outside managed code. Before that fault a read through a null reference, the runtime's own
// fault, is still caught by the script as a NullReferenceException.
TEST_F(PlayerBinaryTest, ACrashLeavesTheCrashReportAloneAndEndsAtOnce)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    struct Case
    {
        int mode;
        int signal;
        bool catchNullFirst;
    };
    for (const Case c : {Case{2, SIGABRT, false}, Case{0, SIGSEGV, true}})
    {
        SCOPED_TRACE("crash mode " + std::to_string(c.mode));
        DeleteTree(m_Bundle);
        ASSERT_TRUE(MakeDirectories(m_Bundle));
        std::string description = kQuittingLevel;
        const std::string frame = "\"quitAtFrame\": 3";
        description.replace(description.find(frame), frame.size(), "\"quitAtFrame\": 3, \"crashMode\": " + std::to_string(c.mode) +
                                                                         ", \"catchNullFirst\": " + (c.catchNullFirst ? "true" : "false"));
        ASSERT_TRUE(BuildDataFolderWithScripts(description, DataFolder()));

        const auto start = std::chrono::steady_clock::now();
        const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "0"});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
#if defined(VEZER_SANITIZE)
        // The sanitizer's own handler, restored after the report, ends a fault with an exit status.
        EXPECT_TRUE(run.termSignal != 0 || run.exitStatus != 0) << run.output;
#else
        EXPECT_EQ(run.termSignal, c.signal) << run.output;
#endif
        EXPECT_NE(run.output.find("QuitAtFrame: crashing at frame 3"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("QuitAtFrame: a null reference caught at frame 3") != std::string::npos, c.catchNullFirst) << run.output;
        std::vector<std::string> dumps;
        std::string reports;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Bundle))
        {
            const std::string name = entry.path().filename().string();
            if (name.rfind("mono_crash", 0) == 0)
                dumps.push_back(entry.path().string());
            if (entry.path().parent_path().filename() == "CrashReports")
                reports = entry.path().parent_path().string();
        }
        EXPECT_TRUE(dumps.empty()) << dumps.front();
        const std::vector<std::string> names = ListCrashReports(reports);
        ASSERT_EQ(names.size(), 1u) << "signal " << run.termSignal << "\n" << run.output;
        CrashReportData report;
        std::string error;
        ASSERT_TRUE(LoadCrashReport(reports, names[0], report, error)) << error;
        EXPECT_EQ(report.signal, uint32_t(c.signal));
        EXPECT_EQ(run.output.find("External Debugger Dump"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Native Crash Reporting"), std::string::npos) << run.output;
        // The start and three frames take well under a second.
#if defined(VEZER_SANITIZE)
        EXPECT_LT(seconds, 10.0) << run.output;
#else
        EXPECT_LT(seconds, 1.5) << run.output;
#endif
    }
}

// A level with one script that makes, at run time, a camera and a quad mesh drawn with a material
// of its own made from shader source; the colour is the script's.
const char* const kRuntimeMeshLevel = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["mesh"] } },
  "levels": [
    {
      "name": "Scenes/RuntimeMesh.scene",
      "gameObjects": [
        { "name": "Builder", "components": [ { "class": "MonoBehaviour",
          "fields": { "m_Script": "mesh", "red": 1.0, "green": 0.5, "blue": 0.0 } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "mesh", "name": "RuntimeMeshDemo",
          "fields": { "m_ClassName": "RuntimeMeshDemo", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ]
})";

// The camera at the origin sees the quad (two units wide at five units' distance) in the middle of
// the 64 x 96 frame: the centre is the material's colour, the corners the camera's background.
TEST_F(PlayerBinaryTest, AMeshMadeByAScriptIsDrawnInItsMaterialsColour)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    ASSERT_TRUE(BuildDataFolderWithScripts(kRuntimeMeshLevel, DataFolder()));
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "5", "-screenshot", "3", "mesh.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("RuntimeMeshDemo: 4 vertices, 2 triangles, shader Demo/Flat Colour"), std::string::npos)
        << run.output;
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "mesh.png"), image)) << run.output;
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 96);
    const auto pixel = [&](int x, int y) {
        const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
        return std::vector<int>{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
    };
    const auto near = [](const std::vector<int>& got, std::vector<int> want) {
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(got[c] - want[c]) > 1)
                return false;
        return true;
    };
    EXPECT_TRUE(near(pixel(32, 48), {255, 128, 0})) << pixel(32, 48)[0] << " " << pixel(32, 48)[1] << " " << pixel(32, 48)[2];
    long quadPixels = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            quadPixels += near(pixel(x, y), {255, 128, 0}) ? 1 : 0;
    // Two units of the view's 2 * 5 * tan(30 degrees) in height, and of its two thirds in width.
    EXPECT_NEAR(double(quadPixels), 64.0 * 96.0 * (2.0 / 5.7735) * (2.0 / 3.849), 120.0) << run.output;
    for (const auto& corner : {pixel(0, 0), pixel(63, 0), pixel(0, 95), pixel(63, 95)})
        EXPECT_TRUE(near(corner, {49, 77, 121})) << corner[0] << " " << corner[1] << " " << corner[2];
}

// The demo script in a level of its own, under a fixed time step that no other value of the data
// has, so that its four bytes can be found and changed in the written file.
const char* const kDemoScriptLevel = R"({
  "managers": {
    "TimeManager": { "Fixed Timestep": 0.0123 },
    "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["demo"] }
  },
  "levels": [
    {
      "name": "Scenes/Steps.scene",
      "gameObjects": [
        { "name": "Demo", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "demo", "waitSeconds": 0.1 } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "demo", "name": "DemoBehaviour",
          "fields": { "m_ClassName": "DemoBehaviour", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ]
})";

// A "Fixed Timestep" of 0 in the data (written into the file's bytes: the data builder need not
// accept it) neither spins the frame nor keeps the player from a termination signal: the run ends
// through the normal shut-down within a second of SIGTERM.
TEST_F(PlayerBinaryTest, AZeroFixedTimeStepInTheDataStillEndsOnATerminationSignal)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    ASSERT_TRUE(BuildDataFolderWithScripts(kDemoScriptLevel, DataFolder()));
    const std::string mainData = JoinPath(DataFolder(), "mainData");
    std::string bytes;
    ASSERT_TRUE(ReadTextFile(bytes, mainData));
    const float marked = 0.0123f;
    const std::string pattern(reinterpret_cast<const char*>(&marked), sizeof(marked));
    const size_t at = bytes.find(pattern);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(pattern, at + 1), std::string::npos) << "the marked step is not unique in the file";
    const float zero = 0.0f;
    bytes.replace(at, sizeof(zero), reinterpret_cast<const char*>(&zero), sizeof(zero));
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), mainData));

    // No frame limit: only the signal ends the run, sent once frames have run with the step.
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.stopAfter = "DemoBehaviour.Update #3 at frame 3";
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "0"});
    EXPECT_EQ(run.termSignal, 0) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"DemoBehaviour.Update #3 at frame 3", "-> stop requested", "-> applicationWillTerminate()"}))
        << run.output;
    // Under the sanitizers the exit itself (the leak check of the whole process) takes seconds.
#if defined(VEZER_SANITIZE)
    const double mostSeconds = 10.0;
#else
    const double mostSeconds = 1.0;
#endif
    EXPECT_GE(run.secondsFromStopToExit, 0.0) << run.output;
    EXPECT_LT(run.secondsFromStopToExit, mostSeconds) << run.output;
}

TEST_F(PlayerBinaryTest, TheBuildsDemoDataLoadsItsFirstLevel)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")))
        GTEST_SKIP() << "no demo data in " << buildBundle << "/Data";
    // The build folder is the bundle: the player next to its Data folder.
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = JoinPath(m_Bundle, "xdg");
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "4"});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("No player data"), std::string::npos) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"Mono path[0] = '" + JoinPath(buildBundle, "Data/Managed") + "'",
                                             "Initialize engine version: ...", "-> level 0 of ...",
                                             "-> frame limit reached after 4 frames", "-> 4 engine frames run, 3 presented"}))
        << run.output;
}
} // namespace

// The API switch of the tests: 0 runs the fixed-function device on an OpenGL ES 1.1 context, and
// its frames are presented; a value that allows no API ends the start.
TEST_F(PlayerBinaryTest, TheApiSwitchChoosesTheDevice)
{
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-targetGlesGraphics", "0", "-frames", "5", "-screenshot", "3", "es1.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"-> OpenGL ES 1.1, rendering 64x96 into 64x96"})) << run.output;
    EXPECT_NE(run.output.find("Version:  OpenGL ES-CM 1.1 Mesa"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Creating OpenGLES1.x graphics device"), std::string::npos) << run.output;
    EXPECT_TRUE(IsImageOfSize(JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "es1.png"), 64, 96)) << run.output;

}

// A switch value the player cannot use ends the run before anything starts, with status 1 and one
// line naming the switch and the value.
TEST_F(PlayerBinaryTest, AWrongSwitchValueIsNamedAndEndsTheRunWithStatusOne)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-targetGlesGraphics", "7"}, "-targetGlesGraphics needs 0 (OpenGL ES 1.1) or 1 (OpenGL ES 2.0), not '7'"},
        {{"-targetGlesGraphics", "abc"}, "-targetGlesGraphics needs 0 (OpenGL ES 1.1) or 1 (OpenGL ES 2.0), not 'abc'"},
        {{"-failStartup", "bogus"}, "-failStartup needs a start-up step (mono, engine, gfxdevice or gfx), not 'bogus'"},
        {{"-frames", "-1"}, "-frames needs a number of frames (0: no limit), not '-1'"},
        {{"-frames"}, "-frames needs a number of frames (0: no limit), not ''"},
        {{"-frames", "3", "-screenshot", "0", "a.png"}, "-screenshot needs a frame number from 1 and a file name, not '0'"},
    };
    for (const auto& [arguments, line] : cases)
    {
        const PlayerRun run = RunPlayerBinary(m_Bundle, arguments);
        EXPECT_EQ(run.exitStatus, 1) << line << "\n" << run.output;
        std::vector<std::string> lines = SplitLines(run.output);
        lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
        EXPECT_EQ(lines, std::vector<std::string>{line}) << run.output;
    }
}

// Data that asks for OpenGL ES 1.1 runs the fixed-function device without any switch.
TEST_F(PlayerBinaryTest, DataAskingForOpenGLES11RunsTheFixedFunctionDevice)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    std::string description = kQuittingLevel;
    const std::string managers = "\"managers\": { ";
    description.insert(description.find(managers) + managers.size(), "\"PlayerSettings\": { \"targetGlesGraphics\": 0 }, ");
    ASSERT_TRUE(BuildDataFolderWithScripts(description, DataFolder()));
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "0"});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("Creating OpenGLES1.x graphics device"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("-> OpenGL ES 1.1, rendering"), std::string::npos) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"QuitAtFrame: quitting at frame 3", "-> 3 engine frames run, 2 presented"}))
        << run.output;
}
