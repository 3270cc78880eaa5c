// The application controller and the game view driving the engine on the headless platform layer:
// launch and engine start, one engine frame per display-link tick, pause and resume with the
// preferences saved, background and foreground, a script's quit, rotations that rebuild the
// surface, the device identifiers, and the run options. Scenarios that start the shell run in a
// fresh copy of this test binary (ShellScenario.h).
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Classes/PlayerWiring.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Classes/Vezer/ShellState.h"
#include "Classes/iPhoneInput.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalNotificationCenter.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformDevice.h"
#include "Platform/PlatformGLLayer.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlayerPrefs.h"
#include "Platform/UserDefaults.h"
#include "Runtime/ExportGenerated/NotificationBindings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// Whether the store file on disk holds the key (as a new process would read it).
bool SavedOnDisk(const char* key)
{
    // A second store is built from the file's path rather than asking PlayerPrefs, so a value that
    // has been set but not yet written does not count as saved.
    UserDefaults stored(GetUserDefaultsFilePath(), GetUserDefaultsApplicationIdentifier());
    return stored.HasKey(key);
}

// Looks at the window's direct children alone, so a view nested deeper gives false. A missing
// window or view also gives false, which lets scenarios ask before the engine has started.
bool IsInMainWindow(const PlatformView* view)
{
    const PlatformWindow* window = GetMainWindow();
    if (window == nullptr || view == nullptr)
        return false;
    for (const PlatformView* child : window->GetSubviews())
        if (child == view)
            return true;
    return false;
}

using AppControllerTest = ShellScenarioTest;

// Follows the shell from launch through the deferred start to single ticks. The notes are taken
// between the steps, so their order is part of what the test below compares.
void LaunchStartAndTick()
{
    ShellRun shell(ShellRun::kNoData);
    shell.Launch();
    Note("launched: splash %d, game view in window %d, frames %d, engine started %d", SplashScreen::Instance() != nullptr,
         IsInMainWindow(GetVezerView()), shell.Frames(), IsShellEngineStarted());
    // The launch alone runs no frame and leaves the splash screen up; this step starts the engine,
    // puts the game view in the window and takes the splash away.
    shell.RunStart();
    const PlatformDisplayLink* link = shell.Controller().GetDisplayLink();
    Note("started: splash %d, game view in window %d, frames %d, presented %d, interval %d", SplashScreen::Instance() != nullptr,
         IsInMainWindow(GetVezerView()), shell.Frames(), shell.Presented(), link->GetFrameInterval());
    shell.Tick();
    Note("tick: frames %d, presented %d, callbacks %d", shell.Frames(), shell.Presented(), int(link->GetCallbackCount()));
    shell.Tick();
    Note("tick: frames %d, presented %d, callbacks %d", shell.Frames(), shell.Presented(), int(link->GetCallbackCount()));
    // A script's later rate goes to the display link.
    ApplicationSetTargetFrameRate(20);
    // The interval counts refreshes of a 60 Hz display, so 20 frames per second gives 60 / 20 = 3.
    Note("rate 20: interval %d", link->GetFrameInterval());
    ApplicationSetTargetFrameRate(0);
    // Once the engine has started, 0 means the full 60 frames per second and the interval becomes
    // 1. The same 0 at start would give 2.
    Note("rate 0: interval %d", link->GetFrameInterval());
    // Ends the process with code 0, as EXPECT_EXIT demands, so it has to be the last call; a
    // scenario that merely returned would fail the test.
    EndScenario();
}

TEST_F(AppControllerTest, LaunchStartsTheEngineOnTheNextTurnAndEachTickRunsOneFrame)
{
    // The scenario runs in a child process, so nothing it changes in memory reaches this one. What
    // it saw comes back through Observations() and Console(). The empty pattern accepts whatever
    // it wrote to stderr.
    EXPECT_EXIT(LaunchStartAndTick(), testing::ExitedWithCode(0), "");
    // The start runs the refill frame of the rebuilt surface (not presented) and the first
    // visible frame; the default target rate (30) gives one tick every second refresh.
    EXPECT_EQ(Observations(), "launched: splash 1, game view in window 0, frames 0, engine started 0\n"
                              "started: splash 0, game view in window 1, frames 2, presented 1, interval 2\n"
                              "tick: frames 3, presented 2, callbacks 1\n"
                              "tick: frames 4, presented 3, callbacks 2\n"
                              "rate 20: interval 3\n"
                              "rate 0: interval 1\n");
    EXPECT_TRUE(HasLinesInOrder(Console(), {"-> applicationDidFinishLaunching()", "-> applicationDidBecomeActive()",
                                            "No player data in " + JoinPath(ScenarioFolder(), "bundle/Data") +
                                                ": running the empty player loop"}))
        << Console();
}

// Walks through resign, a tick while paused, resume and a background round trip on one running
// shell. The frame counters carry over from step to step, so an added tick shifts the later
// numbers.
void PauseAndResume()
{
    ShellRun shell(ShellRun::kDemoData);
    shell.Launch();
    shell.RunStart();
    shell.Tick();
    PlatformApplication& application = PlatformApplication::Shared();
    // Three frames so far: the refill frame and the first visible one from the start, then one
    // from the tick. The refill frame is not presented, hence 2 presented.
    Note("running: pause %d, frames %d, presented %d", GetPlayerPauseState(), shell.Frames(), shell.Presented());

    // Set before the resign and not saved here, so finding the key on disk afterwards shows that
    // the resign wrote it.
    PlayerPrefs::SetInt("level", 3);
    application.ResignActive();
    Note("resigned: pause %d, shell paused %d, level saved %d", GetPlayerPauseState(), IsShellPaused(), SavedOnDisk("level"));
    // Remembered so that the note can print a difference, which does not depend on how many input
    // frames the start used.
    const uint32_t inputFrame = GetInputFrame();
    shell.Tick();
    // The frame and the input update are also called directly, past the display link. The counters
    // must stay put on this path too, so the pause cannot rest on the link's callback alone.
    RunEngineFrame();
    UpdateShellInput();
    // The link still fires while paused, so callbacks goes from 1 to 2 while frames stays at 3 and
    // presented at 2.
    Note("paused tick: frames %d, presented %d, callbacks %d, input frame +%u", shell.Frames(), shell.Presented(),
         int(shell.Controller().GetDisplayLink()->GetCallbackCount()), GetInputFrame() - inputFrame);

    // A second resign while already paused must not stack: the single activation after it brings
    // the pause state back to 0.
    application.ResignActive();
    application.BecomeActive();
    Note("active: pause %d, shell paused %d", GetPlayerPauseState(), IsShellPaused());
    // Becoming active without a resign first does not touch the engine (nothing is saved).
    PlayerPrefs::SetInt("score", 9);
    // The score would reach the disk if this call went through the pause code again, so its
    // absence from the file shows that the engine was left alone.
    application.BecomeActive();
    Note("active again: pause %d, score saved %d", GetPlayerPauseState(), SavedOnDisk("score"));
    shell.Tick();
    Note("tick: frames %d, presented %d", shell.Frames(), shell.Presented());

    // With neither the bounds nor the resolution changed, the round trip rebuilds nothing, so the
    // frame count stays at 4 and the engine is not left paused.
    application.EnterBackground();
    application.EnterForeground();
    application.ReceiveMemoryWarning();
    Note("back: pause %d, frames %d", GetPlayerPauseState(), shell.Frames());
    EndScenario();
}

TEST_F(AppControllerTest, ResigningPausesTheEngineAndSavesPreferencesUntilActiveAgain)
{
    // Asked in the parent, before the child process is started, because a skip has to be recorded
    // in the process that reports the results.
    if (!HasDemoData())
        GTEST_SKIP() << "no demo data in " << DemoDataFolder();
    EXPECT_EXIT(PauseAndResume(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Observations(), "running: pause 0, frames 3, presented 2\n"
                              "resigned: pause 2, shell paused 1, level saved 1\n"
                              "paused tick: frames 3, presented 2, callbacks 2, input frame +0\n"
                              "active: pause 0, shell paused 0\n"
                              "active again: pause 0, score saved 0\n"
                              "tick: frames 4, presented 3\n"
                              "back: pause 0, frames 4\n");
    // Both resigns and both activations are logged, including the repeated ones that change
    // nothing, so each has its own entry here.
    EXPECT_TRUE(HasLinesInOrder(Console(), {"-> applicationWillResignActive()", "-> applicationWillResignActive()",
                                            "-> applicationDidBecomeActive()", "-> applicationDidBecomeActive()",
                                            "-> applicationDidEnterBackground()", "-> applicationWillEnterForeground()",
                                            "WARNING -> applicationDidReceiveMemoryWarning()"}))
        << Console();
}

void QuitFromAScript()
{
    ShellRun shell(ShellRun::kDemoData);
    shell.Launch();
    shell.RunStart();
    // The child's preferences path is passed on as a note because the parent opens that file
    // itself once the child has ended.
    Note("prefs %s", GetUserDefaultsFilePath().c_str());
    PlayerPrefs::SetInt("quitting", 1);
    // The request just sets a flag, so the count noted next is still 2. The flag is acted on in
    // the following tick, after that tick's frame has run.
    GetInputManager().SetShouldQuit(true);
    Note("quit asked at frame %d", shell.Frames());
    shell.Tick();
    Note("after the tick: terminating %d, frames %d", PlatformApplication::Shared().IsTerminating(), shell.Frames());
    // No later tick runs a frame; the platform application's run ends with the terminate step.
    shell.Tick();
    Note("next tick: frames %d", shell.Frames());
    // The scenario steps the shell by hand, so the terminate step is called here directly. It has
    // to come after the ticks because it shuts the engine down and saves the preferences.
    shell.Controller().WillTerminate();
    EndScenario();
}

TEST_F(AppControllerTest, AScriptsQuitTerminatesTheApplicationWhichSavesPreferencesOnShutDown)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no demo data in " << DemoDataFolder();
    // The frame of the tick runs, then the application is told to terminate; its terminate step
    // shuts the engine down.
    EXPECT_EXIT(QuitFromAScript(), testing::ExitedWithCode(0), "");
    const std::vector<std::string> notes = SplitLines(Observations());
    // Asserted rather than expected, because the lines below index the notes and would read past
    // the end if the child had stopped early.
    ASSERT_EQ(notes.size(), 4u) << Observations();
    EXPECT_EQ(notes[1], "quit asked at frame 2");
    EXPECT_EQ(notes[2], "after the tick: terminating 1, frames 3");
    EXPECT_EQ(notes[3], "next tick: frames 3");
    EXPECT_TRUE(HasLinesInOrder(Console(), {"-> quit requested by a script", "-> applicationWillTerminate()"})) << Console();
    // Drops the first six characters, the word \"prefs\" and its space, and leaves the path.
    const std::string prefsPath = notes[0].substr(6);
    UserDefaults stored(prefsPath, GetUserDefaultsApplicationIdentifier());
    UserDefaultsValue value;
    // The key must be present before its value is read. Finding it in a file opened by another
    // process shows that the shutdown wrote it to disk.
    ASSERT_TRUE(stored.ObjectForKey("quitting", &value)) << prefsPath;
    EXPECT_EQ(value.IntValue(), 1);
}

void RotateAndComeBack()
{
    ShellRun shell(ShellRun::kNoData);
    shell.Launch();
    shell.RunStart();
    VezerRenderingSurface* surface = GetMainSurface();
    VezerView* view = GetVezerView();
    int frames = shell.Frames(), presented = shell.Presented();
    // Reports the frames since the previous call and then moves both baselines, so it must be
    // called once per step; a second call in the same step would report +0. The longest text, with
    // two 11-character numbers, takes 44 bytes with its terminator and fits the buffer.
    auto changes = [&] {
        char text[64];
        std::snprintf(text, sizeof(text), "frames +%d, presented +%d", shell.Frames() - frames, shell.Presented() - presented);
        frames = shell.Frames();
        presented = shell.Presented();
        return std::string(text);
    };
    Note("portrait: content %d, surface %ux%u", view->ContentOrientation(), surface->systemW, surface->systemH);

    // Landscape turns the view's bounds: the surface is rebuilt, refilled, and one more frame runs.
    shell.Controller().OnForcedOrientation(3);
    // The bounds go from 64x96 to 96x64, so two frames run: the refill of the new surface, which
    // is not presented, and the extra one, which is. The string from changes() lives until the end
    // of this statement, so its characters may be passed on.
    Note("landscape: content %d, surface %ux%u, target %ux%u, %s", view->ContentOrientation(), surface->systemW, surface->systemH,
         surface->targetW, surface->targetH, changes().c_str());
    // The other landscape keeps the bounds: only the content orientation changes.
    shell.Controller().OnForcedOrientation(4);
    Note("other landscape: content %d, surface %ux%u, %s", view->ContentOrientation(), surface->systemW, surface->systemH,
         changes().c_str());

    // Back in the foreground the surface follows a resolution the engine changed meanwhile.
    GetScreenManagerIPhone()->SetResolutionImmediate(48, 32, true, 60);
    PlatformApplication::Shared().EnterForeground();
    // The rebuild runs its refill frame and nothing more, which gives frames +1 and presented +0.
    Note("foreground: target %ux%u, %s", surface->targetW, surface->targetH, changes().c_str());
    // The surface already has the requested size by now, so a second return to the foreground must
    // neither rebuild it nor run a frame.
    PlatformApplication::Shared().EnterForeground();
    Note("foreground again: %s", changes().c_str());
    EndScenario();
}

TEST_F(AppControllerTest, ARotationThatChangesTheBoundsRebuildsTheSurfaceAndRunsAFrame)
{
    EXPECT_EXIT(RotateAndComeBack(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Observations(), "portrait: content 1, surface 64x96\n"
                              "landscape: content 3, surface 96x64, target 96x64, frames +2, presented +1\n"
                              "other landscape: content 4, surface 96x64, frames +0, presented +0\n"
                              "foreground: target 48x32, frames +1, presented +0\n"
                              "foreground again: frames +0, presented +0\n");
}

void TurnAntiAliasingOnAndOff()
{
    ShellRun shell(ShellRun::kDemoData);
    shell.Launch();
    shell.RunStart();
    const VezerRenderingSurface* surface = GetMainSurface();
    // Notes whether the driver can multisample at all, so that a failure for want of support can
    // be told from one in the rebuild.
    Note("started: samples %d, multisampling available %d", surface->msaaSamples, GetGlesSurfaceFeatures().hasMultisample);
    // The next tick's surface check rebuilds at the quality level's count, at most 4.
    GetQualitySettings().SetAntiAliasing(8);
    // The start gave 2 frames with 1 presented. This tick adds the refill frame and its own,
    // making 4 frames, of which 2 were presented.
    shell.Tick();
    Note("8 asked: samples %d, multisampled framebuffer %d, frames %d, presented %d", surface->msaaSamples, surface->msaaFB != 0,
         shell.Frames(), shell.Presented());
    // Going back to 0 has to remove the multisampled framebuffer as well as reset the sample
    // count, so both are noted after the tick.
    GetQualitySettings().SetAntiAliasing(0);
    shell.Tick();
    Note("0 asked: samples %d, multisampled framebuffer %d", surface->msaaSamples, surface->msaaFB != 0);
    EndScenario();
}

TEST_F(AppControllerTest, TheQualityLevelsAntiAliasingMultisamplesTheSurfaceFromTheNextTick)
{
    if (!HasDemoData())
        GTEST_SKIP() << "no demo data in " << DemoDataFolder();
    EXPECT_EXIT(TurnAntiAliasingOnAndOff(), testing::ExitedWithCode(0), "");
    // The rebuild runs its refill frame before the tick's own frame.
    EXPECT_EQ(Observations(), "started: samples 0, multisampling available 1\n"
                              "8 asked: samples 4, multisampled framebuffer 1, frames 4, presented 2\n"
                              "0 asked: samples 0, multisampled framebuffer 0\n");
}

void RebuildBeforeTheSurfaceStarts()
{
    ShellRun shell(ShellRun::kNoData);
    // There is no RunStart after this launch on purpose: the view exists, but its surface has no
    // framebuffer yet.
    shell.Launch();
    VezerView* view = GetVezerView();
    view->SetBounds(Rectf(0.0f, 0.0f, 48.0f, 32.0f));
    view->LayoutSubviews();
    Note("bounds changed: recreate %d", view->NeedsRecreateView());
    // The rebuild has nothing to recreate at this point. It must still take the mark off, without
    // making a framebuffer or running a frame.
    view->RecreateGLESSurface();
    Note("rebuilt: recreate %d, surface framebuffer %u, frames %d", view->NeedsRecreateView(), GetMainSurface()->systemFB,
         shell.Frames());
    EndScenario();
}

TEST_F(AppControllerTest, BeforeTheSurfaceHasStartedARebuildOnlyClearsTheMark)
{
    EXPECT_EXIT(RebuildBeforeTheSurfaceStarts(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Observations(), "bounds changed: recreate 1\n"
                              "rebuilt: recreate 0, surface framebuffer 0, frames 0\n");
}

void ReadIdentifiers()
{
    // Points into the scenario's folder before the first identifier is computed. The change is
    // made in the child process and ends with it.
    setenv("XDG_DATA_HOME", JoinPath(ScenarioFolder(), "xdg").c_str(), 1);
    const char* unique = ComputeDeviceUniqueIdentifier();
    // The vendor and installation identifiers are compared as text. The last check compares
    // pointers, so a repeated call has to return the same buffer and not just equal characters.
    Note("uuid %d, same as vendor %d, same as installation %d, same again %d", PlatformIsUuidText(unique),
         std::string(unique) == GetVendorIdentifier(), std::string(unique) == SystemInfoGetDeviceUniqueIdentifier(),
         ComputeDeviceUniqueIdentifier() == unique);
    // A null identifier is printed as \"none\", since a null pointer must not be given to %s.
    Note("advertising %s, tracking %d", GetAdvertisingIdentifier() == nullptr ? "none" : GetAdvertisingIdentifier(),
         IsAdvertisingTrackingEnabled());
    EndScenario();
}

TEST_F(AppControllerTest, TheUniqueIdentifierIsTheInstallationsRandomIdentifier)
{
    EXPECT_EXIT(ReadIdentifiers(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Observations(), "uuid 1, same as vendor 1, same as installation 1, same again 1\n"
                              "advertising none, tracking 0\n");
}

// A controller whose hierarchy hook forgets both of its duties.
class ForgetfulController : public VezerAppController
{
public:
    // The empty body leaves both the root view and the root controller unassigned, so
    // CreateViewHierarchy has to report each of them.
    void CreateViewHierarchyImpl() override {}
};

// The system's notification deliveries reach the scripts' lists through the controller.
void NotificationsReachTheReceivedLists()
{
    ShellRun shell(ShellRun::kNoData);
    shell.Launch();
    shell.RunStart();
    LocalNotificationCenter& center = LocalNotificationCenter::Main();
    PlatformLocalNotification due = PlatformLocalNotification::Make();
    due.alertBody = "due";
    // At the start's 30 frames per second a tick covers about 0.033 s. The first tick therefore
    // stays short of the 0.1 s, and the six that follow bring the total to about 0.23 s, past it.
    due.fireDate = center.WallNow() + 0.1;
    center.Schedule(due);
    shell.Tick();
    Note("before the fire date: %d received", NotificationServicesGetLocalNotificationCount());
    for (int i = 0; i < 6; ++i)
        shell.Tick();
    Note("after it: %d received", NotificationServicesGetLocalNotificationCount());

    // The answer is looked for after a tick and is an error here, so the remote notification and
    // the token below are handed to the controller directly.
    NotificationServicesRegisterForRemoteNotificationTypes(7);
    shell.Tick();
    Note("registration error set %d", !GetRemoteNotificationRegistrationError().empty());
    shell.Controller().DidReceiveRemoteNotification(PropertyListValue::MakeDictionary());
    shell.Controller().DidRegisterForRemoteNotificationsWithDeviceToken({1, 2, 3});
    std::vector<uint8_t> token;
    // A missing token is shown as -1, which keeps it apart from a token of zero bytes. The three
    // bytes given above must come back as a size of 3.
    Note("remote %d, token %d", NotificationServicesGetRemoteNotificationCount(),
         GetRemoteNotificationDeviceToken(token) ? int(token.size()) : -1);
    EndScenario();
}

TEST_F(AppControllerTest, NotificationDeliveriesReachTheScriptsLists)
{
    EXPECT_EXIT(NotificationsReachTheReceivedLists(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(Observations(), "before the fire date: 0 received\n"
                              "after it: 1 received\n"
                              "registration error set 1\n"
                              "remote 1, token 3\n");
}

TEST(AppController, AHierarchyHookThatAssignsNothingIsReported)
{
    // Needs no running shell, so it stays in the test process and reads the messages from the
    // captured output.
    ForgetfulController controller;
    testing::internal::CaptureStdout();
    controller.CreateViewHierarchy();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("createViewHierarchyImpl must assign _rootView"), std::string::npos) << printed;
    EXPECT_NE(printed.find("createViewHierarchyImpl must assign _rootController"), std::string::npos) << printed;
    EXPECT_EQ(controller.GetRootView(), nullptr);
}

TEST(AppController, FrameIntervalsFollowTheTargetFrameRate)
{
    struct Case
    {
        int rate;
        int atStart;
        int later;
    };
    // At start a rate of 0 or less means 30 frames per second; later it means 60.
    const Case cases[] = {{0, 2, 1}, {-1, 2, 1}, {120, 1, 1}, {60, 1, 1}, {45, 1, 1}, {30, 2, 2}, {20, 3, 3}, {1, 60, 60}};
    // The interval is 60 divided by the rate in whole numbers and at least 1: 45 gives 1, 20 gives
    // 3, and 120 would give 0 but is held at 1.
    for (const Case& c : cases)
    {
        ApplicationSetTargetFrameRate(c.rate);
        // The start value is worked out from the stored rate after clamping, so the rate has to be
        // set first; the later value takes the rate as an argument.
        EXPECT_EQ(StartupFrameInterval(GetClampedTargetFrameRate()), c.atStart) << c.rate;
        EXPECT_EQ(FrameIntervalForTargetFPS(c.rate), c.later) << c.rate;
    }
    // The target rate is shared by the whole process, so it is set back to -1 for the tests that
    // run after this one.
    ApplicationSetTargetFrameRate(-1);
}

TEST(AppController, RunOptionsComeFromTheCommandLine)
{
    using Shots = std::vector<std::pair<int, std::string>>;
    struct Case
    {
        std::vector<const char*> arguments;
        bool windowed;
        int frameLimit;
        Shots screenshots;
    };
    // The windowed flag decides the limit when -frames is absent or unusable: no limit (0) with a
    // window, the headless default without one. A valid number wins in both modes, and an explicit
    // 0 is valid.
    const Case cases[] = {
        {{"player"}, false, kDefaultHeadlessFrames, {}},
        {{"player"}, true, 0, {}},
        {{"player", "-frames", "7"}, false, 7, {}},
        {{"player", "-frames", "0"}, false, 0, {}},
        {{"player", "-frames", "many"}, true, 0, {}},
        {{"player", "-frames", "-3"}, false, kDefaultHeadlessFrames, {}},
        {{"player", "-screenshot", "4", "shot.png", "-frames", "9"}, false, 9, {{4, "shot.png"}}},
        {{"player", "-screenshot", "0", "shot.png"}, false, kDefaultHeadlessFrames, {}},
        {{"player", "-screenshot", "shot.png"}, false, kDefaultHeadlessFrames, {}},
        // Repeated: kept in frame order, equal frames in the order given, a wrong one left out.
        {{"player", "-screenshot", "30", "c.png", "-Screenshot", "5", "a.png", "-screenshot", "x", "y.png", "-screenshot", "30", "d.png",
          "-screenshot", "5", "b.png"},
         false,
         kDefaultHeadlessFrames,
         {{5, "a.png"}, {5, "b.png"}, {30, "c.png"}, {30, "d.png"}}},
        {{"player", "-frame", "5", "-Frames", "6", "-batchmode"}, false, 6, {}},
    };
    // One capture spans all the cases, so the checks below for a text that must be absent hold for
    // every command line in the table.
    testing::internal::CaptureStdout();
    for (const Case& c : cases)
    {
        StoreCommandLine(int(c.arguments.size()), c.arguments.data());
        const ShellRunOptions options = ReadShellRunOptions(c.windowed);
        EXPECT_EQ(options.frameLimit, c.frameLimit) << c.arguments.size();
        Shots shots;
        for (const ShellScreenshot& shot : options.screenshots)
            shots.emplace_back(shot.frame, shot.file);
        // Pairs are compared in sequence, so this checks the sorting by frame as well as the
        // contents.
        EXPECT_EQ(shots, c.screenshots) << c.arguments.size();
    }
    const std::string warnings = testing::internal::GetCapturedStdout();
    // Clears the process-wide command line so that later tests do not see the last case's
    // switches.
    StoreCommandLine(0, nullptr);
    EXPECT_NE(warnings.find("-frames needs a number of frames (0: no limit), not 'many'"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("-frames needs a number of frames (0: no limit), not '-3'"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("Unknown switch '-frame' on the command line: it is ignored"), std::string::npos) << warnings;
    // The -3 is taken as the value of -frames despite its dash, so it may be reported as a bad
    // number but not as a switch of its own.
    EXPECT_EQ(warnings.find("Unknown switch '-3'"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("Unknown switch '-Frames'"), std::string::npos) << "switch names compare without case";
    EXPECT_EQ(warnings.find("Unknown switch '-batchmode'"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("-screenshot needs a frame number from 1 and a file name"), std::string::npos) << warnings;
}

// Under an input script the run's clock follows its frames: the display link fires without
// sleeping, each frame of a 30-a-second link moves the engine's real time by exactly 1/30 s, and
// background loads complete in their frame; without the switch, and after the unwiring, the device
// clock is back.
TEST(AppController, UnderAnInputScriptTheClockFollowsTheFrames)
{
    PlatformRunLoop& loop = PlatformRunLoop::Main();
    const char* plain[] = {"player", "-frames", "3"};
    StoreCommandLine(3, plain);
    // The first wiring runs without the input script switch and must leave the loading mode alone;
    // the same call is repeated below with the switch present.
    WireFrameClockUnderInputScript();
    EXPECT_FALSE(PreloadScheduler::LoadsCompleteInTheirFrame()) << "nothing without the switch";

    const char* scripted[] = {"player", "-inputScript", "touches.input"};
    StoreCommandLine(3, scripted);
    testing::internal::CaptureStdout();
    WireFrameClockUnderInputScript();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("the clock follows the frames"), std::string::npos);
    EXPECT_TRUE(PreloadScheduler::LoadsCompleteInTheirFrame());
    std::vector<double> times;
    PlatformDisplayLink link([&](PlatformDisplayLink&) { times.push_back(GetRealTimeSourceValue()); });
    // Firing on every second refresh of 60 gives 30 callbacks a second, so the 100 s below must
    // produce 100 * 30 = 3000 entries.
    link.SetFrameInterval(2);
    link.AddToRunLoop(loop, kRunLoopCommonModes);
    // Measured on the wall clock, which the wiring leaves alone, because the loop's own clock
    // moves 100 s whether or not the loop slept.
    const double wallStart = GetTimeSinceStartup();
    loop.RunUntil(loop.Now() + 100.0);
    const double wallSeconds = GetTimeSinceStartup() - wallStart;
    link.Invalidate();
    ASSERT_EQ(times.size(), 3000u);
    // Starts at 1 because each entry is compared with the one before it. The assertion stops at
    // the first bad step instead of printing thousands of failures.
    for (size_t i = 1; i < times.size(); ++i)
        ASSERT_NEAR(times[i] - times[i - 1], 1.0 / 30.0, 1e-9) << "frame " << i;
    EXPECT_LT(wallSeconds, 10.0) << "100 s of frames were waited for instead of stepped through";

    StoreCommandLine(0, nullptr);
    // The clock and the main run loop are shared by the process, so both are put back before the
    // checks below and before any later test uses them.
    UnwireFrameClock();
    loop.Reset();
    EXPECT_FALSE(PreloadScheduler::LoadsCompleteInTheirFrame());
    // The frame clock ran 100 s while less than 10 s of wall time passed, so a clock still wired
    // to the frames would miss the 0.5 s tolerance by far.
    EXPECT_NEAR(GetRealTimeSourceValue(), GetTimeSinceStartup(), 0.5);
    EXPECT_NEAR(loop.Now(), SystemClock().Now(), 0.5);
}
} // namespace
