// The shell's paths that end the process: a failed start (status 1) and a script's quit request
// (status 0). Each runs in a re-executed copy of this binary, which has not set up the engine, and
// drives the player the way the shell does.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "Common/MainDataTestSupport.h"
#include "MiscTestSupport.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/RegisterEngineClasses.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// The console goes to standard error, where the death test looks.
void ConsoleToStandardError() { dup2(2, 1); }

enum class MainData
{
    kNone,
    kGarbage,
    // The managers the engine start reads before the graphics: the player settings, the input
    // manager, the build settings, the graphics and the quality settings at slot + 1.
    kPreloadedManagers,
};

std::string MakeDataFolder(MainData mainData)
{
    char folder[] = "/tmp/vezer-player-process-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::abort();
    const std::string path = JoinPath(folder, "mainData");
    if (mainData == MainData::kGarbage)
        WriteBytesToFile("x", 1, path);
    else if (mainData == MainData::kPreloadedManagers && (RegisterMiscTestClasses(), !WritePreloadedManagersFile(path)))
        std::abort();
    return folder;
}

// The shell's steps the quit reaches, and the statistics report.
class LoggingShell : public ApplicationShell
{
public:
    void CreateScreenManager() override {}
    void HideTouchScreenKeyboard() override {}
    void SendQueuedMessages() override {}
    void ResetTouchesAndAcceleration() override { ConsolePrintf("touches reset\n"); }
    void SetFrameIntervalFromTargetFPS(int) override {}
    void MarkOrientationChanged() override {}
    void WaitForScreenshotWriter() override { ConsolePrintf("screenshot writer finished\n"); }
    [[noreturn]] void TrapUnhandledException() override { std::abort(); }
    void ReleaseHardwareStats() override
    {
        ConsolePrintf("stats request released, persistent manager %s\n", GetPersistentManagerPtr() != nullptr ? "alive" : "gone");
    }
};
LoggingShell gShell;

// The shell's start: each failing step prints its own line after the player's and exits with 1.
void StartLikeTheShell(const std::string& data)
{
    InitEngineStatics();
    if (!PlayerInitEngineNoGraphics(data, data))
    {
        ConsolePrintf("   engine intialization failed\n");
        std::exit(1);
    }
    if (!PlayerInitEngineGraphics(false))
    {
        ConsolePrintf("   gfx intialization failed\n");
        std::exit(1);
    }
    PlayerLoadFirstLevel();
}

[[noreturn]] void RunUntilQuitLikeTheShell()
{
    for (;;)
    {
        if (GetPlayerPauseState() == 0)
            PlayerLoop(false, true, nullptr);
        if (GetInputManagerPtr() != nullptr && GetInputManager().GetShouldQuit())
        {
            QuitEngine(1, 1);
            ShutdownEngineStatics();
            std::exit(0);
        }
    }
}

void RunGameThatQuitsInItsThirdFrame()
{
    ConsoleToStandardError();
    SetApplicationShell(&gShell);
    InitEngineStatics();
    const std::string data = MakeDataFolder(MainData::kPreloadedManagers);
    StartLikeTheShell(data);
    DeleteTree(data);

    ConsolePrintf("slot 7 %s, slot 9 %s\n", ClassNameOfID(GetManagerInSlot(kTimeManagerSlot)->GetClassID()).c_str(),
                  ClassNameOfID(GetManagerInSlot(kDelayedCallManagerSlot)->GetClassID()).c_str());

    auto* gameObject = static_cast<GameObject*>(CreateObjectOfClass(kClassGameObject, 0, kMemBaseObject, kCreateObjectDefault));
    ActivateGameObject(*gameObject);
    auto* script = static_cast<TestBehaviour*>(CreateObjectOfClass(kClassTestBehaviour, 0, kMemBaseObject, kCreateObjectDefault));
    script->managers = kUsesUpdate;
    script->onUpdate = [](TestBehaviour&) {
        const TimeManager& time = GetTimeManager();
        ConsolePrintf("frame %d at %.3f\n", time.GetFrameCount(), time.GetCurTime());
        if (time.GetFrameCount() == 3)
        {
            ConsolePrintf("quit requested\n");
            GetInputManager().SetShouldQuit(true);
        }
    };
    AttachComponent(*gameObject, *script);
    RunUntilQuitLikeTheShell();
}
}

TEST(PlayerProcessTest, AStartWithoutMainDataEndsTheProcessWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ConsoleToStandardError();
            StartLikeTheShell(MakeDataFolder(MainData::kNone));
        },
        testing::ExitedWithCode(1),
        "No mainData file was found, quitting player!\n'[^']*/mainData' cannot be read: No such file or directory\n   engine intialization failed\n");
}

TEST(PlayerProcessTest, AGameRunsWithTheCoreManagersAndQuitsWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunGameThatQuitsInItsThirdFrame(), testing::ExitedWithCode(0),
                "slot 7 TimeManager, slot 9 DelayedCallManager\n"
                "frame 1 at 0.000\n"
                "frame 2 at 0.020\n"
                "frame 3 at 0.0[0-9]*\n"
                "quit requested\n"
                "screenshot writer finished\n"
                "touches reset\n"
                "stats request released, persistent manager gone\n$");
}

// The start prepares the data folder and the persistent manager's remaps before it reads the
// managers; a "mainData" that is no data file stops it there.
TEST(PlayerProcessTest, AStartReadsTheSettingsFromTheDataFolderItMadeCurrent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ConsoleToStandardError();
            InitEngineStatics();
            const std::string data = MakeDataFolder(MainData::kGarbage);
            const bool started = PlayerInitEngineNoGraphics(data, "/Applications/Game.app");
            PersistentManager& manager = GetPersistentManager();
            ConsolePrintf("started %d, in the data folder %d\n", int(started), int(GetCurrentDirectory() == data));
            ConsolePrintf("remaps: %s | %s\n", manager.RemapPath("library/vezer default resources").c_str(),
                          manager.RemapPath("resources/vezer_builtin_extra").c_str());
            DeleteTree(data);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "PlayerInitEngineNoGraphics settings: Could not preload global game manager #0\n(.|\n)*"
        "started 0, in the data folder 1\n"
        "remaps: /Applications/Game.app/Data/vezer default resources \\| Resources/vezer_builtin_extra\n$");
}

// A start that fails on the data frees what it read before the process ends: here the object of
// another class where the player settings belong.
TEST(PlayerProcessTest, AFailedStartFreesTheObjectsItRead)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ConsoleToStandardError();
            InitEngineStatics();
            char folder[] = "/tmp/vezer-player-process-XXXXXX";
            if (mkdtemp(folder) == nullptr)
                std::abort();
            RegisterMiscTestClasses();
            RegisterEngineClasses();
            RunClassRegistration();
            Object* wrong = CreateObjectOfClass(kClassTimeManager, 0, kMemBaseObject, kCreateObjectDefault);
            wrong->Reset();
            SerializedFileWriter writer;
            writer.AddObject(kPlayerSettingsSlot + 1, *wrong);
            if (!writer.WriteToFile(JoinPath(folder, "mainData")))
                std::abort();
            DestroyObjectNow(wrong);
            const bool started = PlayerInitEngineNoGraphics(folder, "/Applications/Game.app");
            ConsolePrintf("started %d, objects read %d\n", int(started), FindAllObjectsOfClass(kClassTimeManager, nullptr, false));
            CleanUpAfterFailedStart();
            ConsolePrintf("objects left %d, persistent manager %s\n", FindAllObjectsOfClass(kClassObject, nullptr, false),
                          GetPersistentManagerPtr() == nullptr ? "gone" : "left");
            DeleteTree(folder);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "PlayerInitEngineNoGraphics settings: Could not preload global game manager #0\n(.|\n)*"
        "started 0, objects read 1\n"
        "objects left 0, persistent manager gone\n$");
}

// A "mainData" that is there but no data file is named with what it is, after the refusal's line.
TEST(PlayerProcessTest, AMainDataThatIsADirectoryOrAFifoIsNamed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* kind;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"a directory", [](const std::string& path) { MakeDirectories(path); }},
        {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const std::string folder = MakeDataFolder(MainData::kNone);
        c.make(JoinPath(folder, "mainData"));
        EXPECT_EXIT(
            {
                ConsoleToStandardError();
                InitEngineStatics();
                const bool started = PlayerInitEngineNoGraphics(folder, "/Applications/Game.app");
                DeletePathRecursively(folder);
                ConsolePrintf("started %d\n", int(started));
                std::exit(0);
            },
            testing::ExitedWithCode(0),
            std::string("^No mainData file was found, quitting player!\n'/tmp/vezer-player-process-[^/]*/mainData' is ") + c.kind +
                ", not a data file\nstarted 0\n$");
        DeletePathRecursively(folder);
    }
}
