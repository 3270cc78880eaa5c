// The shell's paths that end the process: a failed start (status 1) and a script's quit request
// (status 0). Each runs in a re-executed copy of this binary, which has not set up the engine, and
// drives the player the way the shell does.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "MiscTestSupport.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// The console goes to standard error, where the death test looks.
void ConsoleToStandardError() { dup2(2, 1); }

std::string MakeDataFolder(bool withMainData)
{
    char folder[] = "/tmp/vezer-player-process-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::abort();
    if (withMainData)
        WriteBytesToFile("x", 1, JoinPath(folder, "mainData"));
    return folder;
}

bool gQuitRequested = false;
const InputHooks kInput = {
    nullptr, nullptr, nullptr, nullptr, nullptr,
    [](bool requested) { gQuitRequested = requested; },
    [] { return gQuitRequested; },
};
const ShellHooks kShell = {
    nullptr, nullptr, nullptr, nullptr,
    [] { ConsolePrintf("preferences saved\n"); },
    nullptr, nullptr, nullptr,
};
const ScriptingHooks kScripting = {
    nullptr,
    [] { ConsolePrintf("scripting runtime shut down\n"); },
};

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
        if (gQuitRequested)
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
    SetPlayerHooks(&kInput);
    SetPlayerHooks(&kShell);
    SetPlayerHooks(&kScripting);
    RegisterMiscTestClasses();
    const std::string data = MakeDataFolder(true);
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
            GetPlayerHooks<InputHooks>()->setQuitRequested(true);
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
            StartLikeTheShell(MakeDataFolder(false));
        },
        testing::ExitedWithCode(1), "No mainData file was found, quitting player!\n   engine intialization failed\n");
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
                "preferences saved\n"
                "scripting runtime shut down\n$");
}
