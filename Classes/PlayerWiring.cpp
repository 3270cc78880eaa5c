// The player's wiring. The shell's implementations of the interfaces that lower layers own are
// chosen here, each in a Wire... function whose Unwire... twin removes only what it installed. A
// subsystem's own internal interfaces are installed by its class initialisation instead, beside
// the code they serve; these are all of them:
//
//   PhysicsManager (Runtime/Dynamics/PhysicsManager.cpp; class initialise, removed at clean-up):
//     the physics kit's raycast interfaces (SetRaycastInterface, SetRaycastAnyInterface) and its
//     cooking (SetPhysicsKit).
//   Texture2D (Runtime/Graphics/Texture2D.cpp; class post-initialise, removed at clean-up): the
//     loading code's texture upload queue (SetTextureUploadQueue).
//   Texture (Runtime/Graphics/Texture.cpp; class post-initialise, removed at clean-up): the
//     device's resource reloader (SetGfxResourceReloader).
//   SubstanceArchive (Runtime/Procedural/SubstanceArchive.cpp; class post-initialise, removed at
//     clean-up): the substance system, and with it the loading code's substance scheduler
//     (SetSubstanceLoadScheduler).
//   PersistentManager (Runtime/Serialize/PersistentManager.cpp; no engine class, so its
//     constructor, removed by its destructor): the object registry's persistent object store
//     (SetPersistentObjectStore).
//   NetworkManager (Runtime/Network/NetworkManager.cpp; class initialise, removed at clean-up): the
//     script caches' taker of remote-procedure-call names (SetRPCMethodNameSink).

#include "Classes/PlayerWiring.h"

#include "Classes/DeviceInputIPhone.h"
#include "Classes/PlayerApplicationShell.h"
#include "Classes/PlayerGraphicsDevice.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/VezerAppController.h"
#include "Classes/iPhoneInput.h"
#include "External/CrashReporter/CrashReport.h"
#include "Platform/InputFeed.h"
#include "Platform/KeepFreedHeap.h"
#include "Platform/PlatformFolders.h"
#include "Platform/LocalNotificationCenter.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformSystemLog.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Camera/GUILayerRenderer.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/ExportGenerated/CrashReportBindings.h"
#include "Runtime/ExportGenerated/NotificationBindings.h"
#include "Runtime/ExportGenerated/RandomBindings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/Input/DeviceInput.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerControl.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"
#include "Runtime/Mono/MonoAnimationScriptCalls.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <semaphore.h>
#include <thread>
#include <unistd.h>

namespace
{
PlayerApplicationShell gApplicationShell;
ManualClock gFrameClock;
bool gFrameClockWired = false;
// The scripts' shared generator under an input script: a fixed start instead of the calendar's
// second, so that a script replays the same game (the fights' turn order, the foes' picks).
constexpr int kInputScriptRandomSeed = 1;

double FrameClockTime() { return gFrameClock.Now(); }

// An interrupt or a termination request ends the run at the next display-link tick, through the
// application's normal termination (the engine shuts down, the process exits with 0). A frame that
// does not end (a script spinning in Update) never reaches that tick: the watchdog thread, woken by
// the handler, gives the loop 2 s of running frames to take the stop and then ends the process
// itself with 128 + the signal; a second signal ends it at once. _exit runs no destructors and
// flushes nothing: the engine's state may be anything mid-frame. Only signal-safe calls in the
// handler (sem_post, write, _exit, lock-free atomics).
constexpr double kStopGraceSeconds = 2.0;
constexpr char kStopOverdueLine[] = "-> stop requested; the frame did not end within 2 s: exiting\n";
constexpr char kStopAgainLine[] = "-> stop requested again: exiting\n";

sem_t gStopPosted;
std::atomic<int> gStopSignal{0};

void ExitAfterStop(const char* line, size_t length, int signal)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, length);
    _exit(128 + signal);
}

void OnStopSignal(int signal)
{
    int none = 0;
    if (!gStopSignal.compare_exchange_strong(none, signal))
        ExitAfterStop(kStopAgainLine, sizeof(kStopAgainLine) - 1, signal);
    RequestShellStop();
    sem_post(&gStopPosted);
}

// The grace period counts from the signal, or from the start's first frame when the signal came
// during the start (whose length is not the frame's).
void* WatchStop(void*)
{
    while (sem_wait(&gStopPosted) != 0)
    {
    }
    constexpr auto kPoll = std::chrono::milliseconds(10);
    while (!HasShellStartedFrames() && !HasShellTakenStop())
        std::this_thread::sleep_for(kPoll);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStopGraceSeconds);
    while (!HasShellTakenStop())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            ExitAfterStop(kStopOverdueLine, sizeof(kStopOverdueLine) - 1, gStopSignal.load());
        std::this_thread::sleep_for(kPoll);
    }
    return nullptr;
}
} // namespace

void WireStopSignals()
{
    static_assert(std::atomic<int>::is_always_lock_free, "the stop handler needs a lock-free atomic");
    sem_init(&gStopPosted, 0, 0);
    // The watchdog is never joined: it waits for the stop, and a process that ends without one
    // takes it along.
    pthread_t watchdog;
    if (pthread_create(&watchdog, nullptr, &WatchStop, nullptr) == 0)
    {
        pthread_setname_np(watchdog, "VezerStopWatch");
        pthread_detach(watchdog);
    }

    struct sigaction action = {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // A launcher may start the process with the two blocked (the mask is inherited): a stop sent
    // then, or before this point, is pending and arrives here, in the handler.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

void WireProcess()
{
    KeepFreedHeap();

    // A terminal or a pipe has no position: the console lines are mirrored into the system log.
    if (std::ftell(stdout) < 0)
    {
        PlatformOpenSystemLog("VezerPlayer");
        SetConsolePrintHook(&PlatformSystemLogV);
    }

    // Without a data folder of the user's, reports would land in whatever folder the player
    // started from: none are written.
    const std::string reports = GetCrashReportFolder();
    if (reports.empty())
        ErrorString(PlatformNoDataFolderMessage("crash reports are not written").c_str());
    else
        InstallCrashReporter(reports, "VezerPlayer");
}

void WireApplicationShell()
{
    SetApplicationShell(&gApplicationShell);
    InstallDeviceInput(&GetDeviceInputIPhone());
}

void WirePlayerServices()
{
    WireApplicationShell();
    RegisterScriptingClasses();
    SetScriptingHost(&GetMonoScriptingHost());
    SetAnimationScriptCalls(&GetMonoAnimationScriptCalls());
    SetPlayerControl(&GetScriptedPlayerControl());
    SetGUILayerRenderer(&GetGUIElementLayerRenderer());
    // The renderers' pre-cull update takes the particle systems' bounds: their jobs finish first.
    SetRenderersBeforeCullCallback(&ParticleSystemSyncJobs);
}

void UnwirePlayerServices()
{
    if (GetPlayerControl() == &GetScriptedPlayerControl())
        SetPlayerControl(nullptr);
    if (GetScriptingRootDomain() == nullptr && GetInstalledScriptingHost() == &GetMonoScriptingHost())
        SetScriptingHost(nullptr);
    if (&GetAnimationScriptCalls() == &GetMonoAnimationScriptCalls())
        SetAnimationScriptCalls(nullptr);
    if (GetInstalledDeviceInput() == &GetDeviceInputIPhone())
        InstallDeviceInput(nullptr);
    if (GetApplicationShell() == &gApplicationShell)
        SetApplicationShell(nullptr);
    if (GetGUILayerRenderer() == &GetGUIElementLayerRenderer())
        SetGUILayerRenderer(nullptr);
    if (GetRenderersBeforeCullCallback() == &ParticleSystemSyncJobs)
        SetRenderersBeforeCullCallback(nullptr);
    UnwireFrameClock();
}

void WireFrameClockUnderInputScript()
{
    if (gFrameClockWired || !HasCommandLineSwitch("inputScript"))
        return;
    gFrameClock = ManualClock(SystemClock().Now());
    PlatformRunLoop::Main().SetClock(&gFrameClock);
    SetRealTimeSource(&FrameClockTime);
    PreloadScheduler::SetLoadsCompleteInTheirFrame(true);
    Random_set_seed(kInputScriptRandomSeed);
    gFrameClockWired = true;
    ConsolePrintf("-> input script: the clock follows the frames, one frame step each\n");
}

bool IsFrameClockWired() { return gFrameClockWired; }

void UnwireFrameClock()
{
    if (!gFrameClockWired)
        return;
    PlatformRunLoop::Main().SetClock(nullptr);
    SetRealTimeSource(nullptr);
    PreloadScheduler::SetLoadsCompleteInTheirFrame(false);
    gFrameClockWired = false;
}

bool WireGraphicsDevice()
{
    GfxDevice* device = MakeGfxDeviceForCurrentContext();
    if (device == nullptr)
        return false;
    SetGfxDevice(device);
    return true;
}

void UnwireGraphicsDevice()
{
    GfxDevice* device = GetPlayerGraphicsDevice();
    if (device != nullptr && GetGfxDevicePtr() == device)
        SetGfxDevice(nullptr);
}

void CreateScreenManager() { InstallScreenManager(new ScreenManagerIPhone); }

void WireControllerEvents()
{
    LocalNotificationCenter::Main().SetReceiveHandler([](const PlatformLocalNotification& notification) {
        if (VezerAppController* controller = GetAppController())
            controller->DidReceiveLocalNotification(notification);
    });
    SetRemoteRegistrationFailureHandler([](const std::string& description) {
        if (VezerAppController* controller = GetAppController())
            controller->DidFailToRegisterForRemoteNotificationsWithError(&description);
    });

    SetTouchEventHandler(&FeedTouchesToGameView);
    SetKeyEventHandler(&FeedWindowKey);
    SetInputViewProvider(&MainDisplayView);
}
