/*
 * Prepares a scenario's folder, data and environment, then drives the shell in steps on a manual
 * clock and records what happens. The folder's path travels in an environment variable: the test
 * process sets it and the fresh copy inherits it, so both resolve the same observation and console
 * files. In the copy, a ShellRun is constructed first, then Launch, RunStart and Tick move it
 * forward, Note appends findings and EndScenario leaves. The process that made the folder is the
 * one that deletes it.
 */
#include "ShellScenario.h"

#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformGLLayer.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{
constexpr const char* kFolderVariable = "VEZER_APP_TEST_FOLDER";
}

std::string ScenarioFolder()
{
    const char* folder = std::getenv(kFolderVariable);
    return folder != nullptr ? folder : "";
}

std::string ObservationsPath() { return JoinPath(ScenarioFolder(), "observations.txt"); }
std::string ConsolePath() { return JoinPath(ScenarioFolder(), "console.txt"); }

void Note(const char* format, ...)
{
    // Opened for append and closed again on each call, so earlier lines are already handed to the
    // system if the process ends abruptly.
    FILE* file = std::fopen(ObservationsPath().c_str(), "a");
    if (file == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

std::string ReadText(const std::string& path)
{
    std::string text;
    ReadTextFile(text, path);
    return text;
}

void EndScenario()
{
    // _Exit runs no exit handlers or static destructors and need not flush stdio, so the open
    // streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}

std::string DemoDataFolder() { return JoinPath(DemoBundleFolder(), "Data"); }
bool HasDemoData() { return IsRegularFile(JoinPath(DemoDataFolder(), "mainData")); }

bool BuildDataFolderWithScripts(const std::string& description, const std::string& dataFolder)
{
    // The description lies beside the folder, not in it: for "x/Data" it is "x/Data.json".
    const std::string descriptionPath = dataFolder + ".json";
    MakeDirectories(dataFolder);
    if (!WriteBytesToFile(description.data(), description.size(), descriptionPath))
        return false;
    return BuildDataFolderFromFileWithScripts(descriptionPath, dataFolder);
}

bool BuildDataFolderFromFileWithScripts(const std::string& descriptionPath, const std::string& dataFolder)
{
    MakeDirectories(dataFolder);
    // The single quotes let the paths contain spaces. Redirecting 2>&1 after the file puts errors
    // in the same log as normal output.
    const std::string command = "'" + JoinPath(VEZER_BUILD_DIR, "VezerDataBuilder") + "' '" + descriptionPath + "' '" + dataFolder +
                                "' > '" + dataFolder + ".log' 2>&1";
    if (std::system(command.c_str()) != 0)
        return false;
    // symlink fails when the name exists, so a folder that already has a "Managed" entry gives
    // false even after a successful build.
    return symlink(BuildManagedFolder().c_str(), JoinPath(dataFolder, "Managed").c_str()) == 0;
}

bool BuildDataFolderWithTestScripts(const std::string& description, const std::string& dataFolder)
{
    // The builder reads the script classes from the data folder's "Managed" when there is one.
    const std::string managed = JoinPath(dataFolder, "Managed");
    if (!MakeDirectories(managed))
        return false;
    // Links the files one by one into a real folder. With a single link to the whole folder, the
    // test assembly's links added below would land in the build's own folder.
    for (const auto& entry : std::filesystem::directory_iterator(BuildManagedFolder()))
        if (symlink(entry.path().c_str(), JoinPath(managed, entry.path().filename().string()).c_str()) != 0)
            return false;
    const std::string testManaged = JoinPath(VEZER_BUILD_DIR, "TestData/Managed");
    for (const char* file : {"VezerTests.dll", "VezerTests.dll.mdb"})
        if (symlink(JoinPath(testManaged, file).c_str(), JoinPath(managed, file).c_str()) != 0)
            return false;
    const std::string descriptionPath = dataFolder + ".json";
    if (!WriteBytesToFile(description.data(), description.size(), descriptionPath))
        return false;
    const std::string command = "'" + JoinPath(VEZER_BUILD_DIR, "VezerDataBuilder") + "' '" + descriptionPath + "' '" + dataFolder +
                                "' > '" + dataFolder + ".log' 2>&1";
    return std::system(command.c_str()) == 0;
}

ShellRun::ShellRun(Data data)
{
    const std::string folder = ScenarioFolder();
    const std::string bundle = JoinPath(folder, "bundle");
    MakeDirectories(bundle);
    // kPreparedData matches neither branch, which leaves the "Data" that the test built untouched.
    if (data == kDemoData)
        symlink(DemoDataFolder().c_str(), JoinPath(bundle, "Data").c_str());
    else if (data == kNoData)
        MakeDirectories(JoinPath(bundle, "Data"));
    setenv("VEZER_BUNDLE_PATH", bundle.c_str(), 1);
    setenv("XDG_DATA_HOME", JoinPath(folder, "xdg").c_str(), 1);
    setenv("VEZER_HEADLESS", "1", 1);
    setenv("VEZER_SCREEN_SIZE", "64x96", 1);
    setenv("VEZER_SCREEN_SCALE", "2", 1);
    unsetenv("DISPLAY");
    unsetenv("VEZER_PREFS_PATH");
    const int console = open(ConsolePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Redirects descriptor 1 itself, so output that bypasses stdio, or comes from child processes,
    // reaches the console file too. The extra descriptor can then be closed.
    dup2(console, 1);
    close(console);

    // The run loop and the application receive addresses of this object's members, so the ShellRun
    // must stay alive while either is in use.
    PlatformRunLoop::Main().SetClock(&m_Clock);
    const char* argv[] = {"VezerPlayer", "-frames", "0"};
    ParseShellCommandLine(3, argv);
    PlatformApplication::Shared().SetDelegate(&m_Controller);
}

void ShellRun::Launch()
{
    m_Controller.DidFinishLaunching();
    PlatformApplication::Shared().BecomeActive();
}

void ShellRun::Tick()
{
    // The controller must already have a running display link: the loop below ends only when its
    // callback count changes.
    PlatformDisplayLink* link = m_Controller.GetDisplayLink();
    const uint64_t before = link->GetCallbackCount();
    while (link->GetCallbackCount() == before)
        Loop().RunUntil(m_Clock.Now() + 1.0 / 60.0);
}

int ShellRun::Presented() const
{
    const VezerRenderingSurface* surface = GetMainSurface();
    return surface != nullptr && surface->layer != nullptr ? surface->layer->GetPresentCount() : 0;
}

int ShellRun::Frames() const { return GetEngineFrameCount(); }

void ShellScenarioTest::SetUp()
{
    // In this style the death test starts the binary again and reruns the test from its beginning,
    // so SetUp also runs in the copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fresh copy finds the folder its test made.
    m_MadeFolder = ScenarioFolder().empty();
    if (m_MadeFolder)
    {
        const std::string folder = MakeTempFolder("app");
        ASSERT_FALSE(folder.empty());
        setenv(kFolderVariable, folder.c_str(), 1);
    }
}

void BuiltLevelScenarioTest::SetUp()
{
    ShellScenarioTest::SetUp();
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    // Built once, by the process that made the folder; the copy finds the finished data there. On
    // failure the builder's log becomes the assertion's message.
    if (m_MadeFolder)
    {
        const std::string data = JoinPath(ScenarioFolder(), "bundle/Data");
        ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/" + m_Description, data)) << ReadText(data + ".log");
    }
}

void ShellScenarioTest::TearDown()
{
    // The copy must not delete the folder, since the test still has to read the files in it.
    // Unsetting the variable lets the next test make a folder of its own.
    if (!m_MadeFolder)
        return;
    DeleteTree(ScenarioFolder());
    unsetenv(kFolderVariable);
}
