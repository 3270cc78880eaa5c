// Opening a URL from a script hands its text to the application object, which records it here.
#include "Runtime/ExportGenerated/ApplicationBindings.h"

#include <gtest/gtest.h>

#include "Common/ScopedEnv.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"

TEST_F(ScriptingTest, OpenURLHandsTheTextToTheApplication)
{
    // Recorded only, whatever desktop runs the tests.
    ScopedEnv headless("VEZER_HEADLESS", "1");
    // The application object is shared by the process, so the list is cleared before the calls and
    // again at the end; otherwise URLs of one test would show up in another.
    PlatformApplication& application = PlatformApplication::Shared();
    application.ClearOpenedURLs();
    // The two bytes C3 A9 are one character in UTF-8. They must survive the way into a managed
    // UTF-16 string and back unchanged.
    Application_OpenURL(NewManagedString("https://example.test/a?b=1&c=\xC3\xA9"));
    Application_OpenURL(NewManagedString("mailto:someone@example.test"));
    // A null string leaves no entry: three calls, two recorded URLs.
    Application_OpenURL(nullptr);
    EXPECT_EQ((std::vector<std::string>{"https://example.test/a?b=1&c=\xC3\xA9", "mailto:someone@example.test"}), application.GetOpenedURLs());
    application.ClearOpenedURLs();
}

// Application and AsyncOperation from scripts -----------------------------------------------------

#include <csignal>
#include <unistd.h>

#include "Platform/ApplicationFolders.h"
#include "Platform/DeviceInfo.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ExportGenerated/AsyncOperationBindings.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerControl.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Common/QuietApplicationShell.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "Runtime/Serialize/PreloadManager.h"

namespace
{
// Runs each test with the scripted player control installed and the user authorization reset on
// both sides, since both are global and would otherwise carry answers from one test into the next.
class ScriptApplicationTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be asked for here before going on with a host that did not start.
        if (HasFatalFailure())
            return;
        SetPlayerControl(&GetScriptedPlayerControl());
        GetUserAuthorizationManager().Reset();
    }
    void TearDown() override
    {
        // Undone before the script host goes down, in the reverse order of SetUp.
        GetUserAuthorizationManager().Reset();
        SetPlayerControl(nullptr);
        ScriptHostTest::TearDown();
    }
    // For script methods without parameters, hence the null argument list; the answer comes back
    // as one string to compare.
    std::string Call(const char* method) { return InvokeForString((std::string("VezerTests.ApplicationCalls:") + method).c_str(), nullptr); }
};

// An operation a test finishes by hand.
class ManualOperation : public AsyncOperation
{
public:
    // The flag lives in the test and must outlive the operation. The destructor writes it, so the
    // test can tell that the object is gone without touching the freed pointer.
    explicit ManualOperation(bool* deleted) : m_Deleted(deleted) {}
    ~ManualOperation() override { *m_Deleted = true; }
    bool IsDone() override { return done; }
    // 0.25 until done is set, a value the tests can recognise when it comes back through the
    // managed property.
    float GetProgress() override { return done ? 1.0f : 0.25f; }
    int GetPriority() override { return priority; }
    void SetPriority(int value) override { priority = value; }

    bool done = false;
    int priority = 3;

private:
    bool* m_Deleted;
};
} // namespace

TEST_F(ScriptApplicationTest, ExternalCallLogsOneLineOfJavaScriptLiterals)
{
    {
        ConsoleOutput console;
        InvokeStatic("VezerTests.ApplicationCalls:ExternalCall()", nullptr);
        EXPECT_EQ(console.Count("External Call: "), 1) << console.Text();
        EXPECT_TRUE(console.Contains("External Call: f(1, \"a \\\"quoted\\\" \\\\ line\\n<\\/script>\\u2028\");\n")) << console.Text();
    }
    {
        ConsoleOutput console;
        InvokeStatic("VezerTests.ApplicationCalls:ExternalCallOfEveryKind()", nullptr);
        // Text is quoted, numbers and true are bare, a null argument becomes the word null, and an
        // array becomes a bracketed list that may hold another array, as in [1, "x", [2]].
        EXPECT_TRUE(console.Contains("External Call: g(null, \"c\", \"\\\"\", -2, 3, 4, true, 1.5, 0.1, [1, \"x\", [2]], \"sb\");\n")) << console.Text();
    }
    // A script without a final semicolon gets one and a script that has one is left alone, so
    // "go()" and "go();" log the same line.
    const struct
    {
        const char* script;
        const char* logged;
    } evals[] = {{"go()", "External Call: go();\n"}, {"go();", "External Call: go();\n"}, {"", "External Call: \n"}};
    for (const auto& c : evals)
    {
        ConsoleOutput console;
        void* args[] = {NewManagedString(c.script)};
        InvokeStatic("VezerTests.ApplicationCalls:ExternalEval(string)", args);
        EXPECT_TRUE(console.Contains(c.logged)) << c.script << ": " << console.Text();
    }
}

TEST_F(ScriptApplicationTest, LevelsComeFromTheBuildSettingsAndUnknownLevelsLoadNothing)
{
    // The control is set again after the reset, so that it is in place whatever the reset leaves
    // behind.
    ResetPlayerStateForTests();
    SetPlayerControl(&GetScriptedPlayerControl());
    // The settings the slot held are kept so that the ones made here can stand in for them and be
    // taken out again.
    Object* saved = GetManagerInSlot(kBuildSettingsSlot);
    auto* settings = static_cast<BuildSettings*>(NewTestObject(kClassBuildSettings));
    settings->levels = {"Assets/First.scene", "Assets/Second.scene"};
    settings->AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetManagerInSlot(kBuildSettingsSlot, settings);

    // The third field, 2, is the number of names put into the settings above; it reads 0 at the
    // end of the test, once there is no player.
    EXPECT_EQ(Call("Levels()"), "-1||2|False|0,1,0,1|True,False,True,False|0");
    {
        ConsoleOutput console;
        EXPECT_EQ(Call("LoadUnknownLevel()"), "True,True");
        // A level asked for by an unknown name is reported with the index -1. One asked for by an
        // index outside the list, 7 here, is reported with that index and no name.
        EXPECT_EQ(console.Count("Level 'Nope' (-1) couldn't be loaded because it has not been added to the build settings.\n"
                                "To add a level to the build settings use the menu File->Build Settings..."),
                  2);
        EXPECT_EQ(console.Count("Level '' (7) couldn't be loaded"), 1);
    }
    // Only the first two fields, the level's index and name, are compared: neither failed load
    // moved them.
    EXPECT_EQ(Call("Levels()").substr(0, 4), "-1||") << "the current level keeps running";

    // The slot gets its old object back before the test's settings are destroyed, so it never
    // points at a deleted object.
    SetManagerInSlot(kBuildSettingsSlot, saved);
    DestroyObjectNow(settings);
    SetPlayerControl(nullptr);
    EXPECT_EQ(Call("Levels()"), "-1||0|False|0,0,0,1|False,False,False,False|0") << "without a player there are no levels";
}

TEST_F(ScriptApplicationTest, PlatformVersionAndFolders)
{
    // The last field is computed on the running machine, so the expectation does not depend on its
    // language.
    EXPECT_EQ(Call("Platform()"), "8|True|False|False|4.2.0f4|4208004|False|0|" + std::to_string(int(GetSystemLanguage())));
    EXPECT_EQ(Call("Folders()"), DataFolderPath() + "|" + DataFolderPath() + "/Raw|" + GetPersistentDataPath() + "|" + GetTemporaryCachePath());
    void* rate[] = {nullptr};
    int value = 20;
    rate[0] = &value;
    InvokeStatic("VezerTests.ApplicationCalls:SetTargetFrameRate(int)", rate);
    EXPECT_EQ(InvokeForInt("VezerTests.ApplicationCalls:TargetFrameRate()", nullptr), 20);
    // The frame rate is kept by the application, not by the fixture, so it is put back to -1 for
    // the tests that follow.
    ApplicationSetTargetFrameRate(-1);
    int high = 4;
    void* priority[] = {&high};
    EXPECT_EQ(InvokeForString("VezerTests.ApplicationCalls:BackgroundLoadingPriority(int)", priority), "4");
}

// A shell that records what the application's members ask of it.
class RecordingShell : public QuietApplicationShell
{
public:
    bool RequestScreenshot(const char* fileName, int superSize) override
    {
        // The name and the size are joined as they arrive, before any clamping, so the test sees
        // exactly what the binding passed on. Returning true reports the request as taken.
        screenshots.push_back(std::string(fileName) + ":" + std::to_string(superSize));
        return true;
    }
    void SetFrameIntervalFromTargetFPS(int rate) override { rates.push_back(rate); }

    std::vector<std::string> screenshots;
    std::vector<int> rates;
};

TEST_F(ScriptApplicationTest, ScreenshotsAndTheFrameRateGoToTheShell)
{
    RecordingShell shell;
    // The test's shell lives on the stack while the application keeps a plain pointer to it. The
    // previous shell must be back in place before this function ends.
    ApplicationShell* previous = GetApplicationShell();
    SetApplicationShell(&shell);
    int superSize = 40;
    void* args[] = {NewManagedString("shot.png"), &superSize};
    InvokeStatic("VezerTests.ApplicationCalls:CaptureScreenshot(string,int)", args);
    InvokeStatic("VezerTests.ApplicationCalls:CaptureScreenshotPlain(string)", args);
    int rate = 15;
    void* rateArgs[] = {&rate};
    InvokeStatic("VezerTests.ApplicationCalls:SetTargetFrameRate(int)", rateArgs);
    // The order matters: with the recording shell still installed, setting the rate to -1 could
    // add a second entry to shell.rates and break the comparison with {15}.
    SetApplicationShell(previous);
    ApplicationSetTargetFrameRate(-1);
    // 40 arrives unchanged and the overload without a size passes 0, so a range check has no place
    // in the binding itself.
    EXPECT_EQ(shell.screenshots, (std::vector<std::string>{"shot.png:40", "shot.png:0"})) << "the shell clamps and checks the name";
    EXPECT_EQ(shell.rates, std::vector<int>{15});
}

// The operation's members, its one reference given back by the finaliser's release, and the
// empty NullReferenceException of an object the engine never filled.
TEST_F(ScriptApplicationTest, OperationMembersAndTheReleaseOfTheManagedReference)
{
    bool deleted = false;
    auto* operation = new ManualOperation(&deleted);
    // This reference is the test's own. It keeps the operation alive after the managed side lets
    // go, so the count can still be read then.
    operation->Retain();
    MonoObject* managed = NewManagedAsyncOperation(operation);
    ASSERT_NE(managed, nullptr);
    EXPECT_EQ(operation->GetRetainCount(), 2);
    {
        ConsoleOutput console;
        int negative = -5;
        void* args[] = {managed, &negative};
        // The priority reads back as 0, not -5: a negative value is logged and replaced by zero.
        // The 0.25 is ManualOperation's progress, which shows that the managed properties reach
        // the native overrides.
        EXPECT_EQ(InvokeForString("VezerTests.ApplicationCalls:Priority(VezerEngine.AsyncOperation,int)", args), "0|True|False|0.25");
        EXPECT_EQ(console.Count("Priority can't be set to negative value"), 1);
        int seven = 7;
        args[1] = &seven;
        EXPECT_EQ(InvokeForString("VezerTests.ApplicationCalls:Priority(VezerEngine.AsyncOperation,int)", args), "7|True|False|0.25");
        // The same console covers both calls, so a count that stays at 1 means that setting 7
        // logged nothing.
        EXPECT_EQ(console.Count("Priority can't be set"), 1);
    }
    // The first call gives the reference back and clears the pointer in the managed object. The
    // second finds nothing to release; were it to release again, the test's own reference would be
    // lost and the count below would read freed memory.
    AsyncOperation_InternalDestroy(managed);
    AsyncOperation_InternalDestroy(managed);
    EXPECT_EQ(ManagedAsyncOperation(managed), nullptr);
    EXPECT_EQ(operation->GetRetainCount(), 1) << "one release however often the managed side lets go";
    EXPECT_FALSE(deleted);
    // The last reference: the operation is deleted inside this call, and from here on only the
    // flag may be read.
    operation->Release();
    EXPECT_TRUE(deleted);

    EXPECT_EQ(Call("EmptyOperation()"), "System.NullReferenceException|;System.NullReferenceException|");
    EXPECT_EQ(NewManagedAsyncOperation(nullptr), nullptr);
}

// A request already open answers a finished operation (logged); a reply grants the requested bits
// and finishes the open one.
TEST_F(ScriptApplicationTest, UserAuthorizationRequests)
{
    // 3 is the two lowest bits together, and no reply is needed for them. The 4 and 8 used further
    // on have to be granted by one.
    int granted = 3;
    void* grantedArgs[] = {&granted};
    MonoObject* done = InvokeStatic("VezerTests.ApplicationCalls:RequestUserAuthorization(int)", grantedArgs);
    void* doneArgs[] = {done};
    EXPECT_TRUE(InvokeForBool("VezerTests.ApplicationCalls:IsDone(VezerEngine.AsyncOperation)", doneArgs)) << "granted from the start";

    int camera = 4;
    void* cameraArgs[] = {&camera};
    MonoObject* pending = InvokeStatic("VezerTests.ApplicationCalls:RequestUserAuthorization(int)", cameraArgs);
    // The handle keeps the operation from being collected while the request is open; it must be
    // freed at the end of the test.
    uint32_t handle = mono_gchandle_new(pending, false);
    void* pendingArgs[] = {pending};
    EXPECT_FALSE(InvokeForBool("VezerTests.ApplicationCalls:IsDone(VezerEngine.AsyncOperation)", pendingArgs));
    // The mode is the set of bits being asked for: 4 while the request is open, 0 once it has been
    // answered.
    EXPECT_EQ(InvokeForInt("VezerTests.ApplicationCalls:RequestMode()", nullptr), 4);
    {
        ConsoleOutput console;
        MonoObject* second = InvokeStatic("VezerTests.ApplicationCalls:RequestUserAuthorization(int)", cameraArgs);
        void* secondArgs[] = {second};
        EXPECT_TRUE(InvokeForBool("VezerTests.ApplicationCalls:IsDone(VezerEngine.AsyncOperation)", secondArgs));
        EXPECT_EQ(console.Count("A RequestUserAuthorization is already pending."), 1);
    }
    // The second operation was done at once, yet nothing is granted. Done says only that the
    // operation ended; the permission has to be asked for separately.
    EXPECT_FALSE(InvokeForBool("VezerTests.ApplicationCalls:HasUserAuthorization(int)", cameraArgs));
    bool yes = true;
    void* reply[] = {&yes};
    InvokeStatic("VezerTests.ApplicationCalls:Reply(bool)", reply);
    EXPECT_TRUE(InvokeForBool("VezerTests.ApplicationCalls:HasUserAuthorization(int)", cameraArgs));
    EXPECT_TRUE(InvokeForBool("VezerTests.ApplicationCalls:IsDone(VezerEngine.AsyncOperation)", pendingArgs));
    EXPECT_EQ(InvokeForInt("VezerTests.ApplicationCalls:RequestMode()", nullptr), 0);
    mono_gchandle_free(handle);
}

// A coroutine yielding an operation resumes when it completes; a second coroutine yielding the same
// operation is told so and goes on the next frame.
TEST_F(ScriptApplicationTest, AnOperationIsYieldedByOneCoroutineOnly)
{
    int microphone = 8;
    void* args[] = {&microphone};
    MonoObject* pending = InvokeStatic("VezerTests.ApplicationCalls:RequestUserAuthorization(int)", args);
    // The script class finds the operation in this static field. Static fields are roots for the
    // collector, so the operation needs no handle here, but the field must be cleared at the end
    // or it would stay reachable in later tests.
    mono_field_static_set_value(mono_class_vtable(mono_domain_get(), TestClass("OperationWaiter")),
                                mono_class_get_field_from_name(TestClass("OperationWaiter"), "shared"), pending);
    GameObject& gameObject = NewGameObject("Waiter");
    MonoBehaviour* waiter = AddScript(gameObject, Script("OperationWaiter"));
    ConsoleOutput console;
    RunFrames(1);
    // The expected journal is written relative to this frame, so the test does not depend on how
    // many frames ran before it.
    const int frame = InvokeForInt("VezerTests.ApplicationCalls:FrameCount()", nullptr);
    CallMethodOf(*waiter, "StartBoth");
    RunFrames(2);
    EXPECT_EQ(console.Count("This asynchronous operation is already being yielded from another coroutine. An asynchronous operation can only be yielded once."),
              1);
    const std::string f = std::to_string(frame);
    const std::string g = std::to_string(frame + 1);
    // With frame = 10, both coroutines yield in 10 and the second, refused the wait, goes on in 11
    // with the operation still not done. The first does not appear: it is still waiting after
    // frame 12.
    EXPECT_EQ(TakeJournal(), "first:yield@" + f + "|second:yield@" + f + "|second:resumed@" + g + " done=False");
    // No frame is run between the reply and the next look at the journal, so the first coroutine
    // must resume within this call, in frame + 2.
    GetUserAuthorizationManager().FinishUserAuthorization(true);
    EXPECT_EQ(TakeJournal(), "first:resumed@" + std::to_string(frame + 2) + " done=True") << "resumed by the reply itself";
    RunFrames(1);
    // The journal is emptied by each reading, so an empty one after another frame shows that
    // neither coroutine resumed a second time.
    EXPECT_EQ(TakeJournal(), "");
    mono_field_static_set_value(mono_class_vtable(mono_domain_get(), TestClass("OperationWaiter")),
                                mono_class_get_field_from_name(TestClass("OperationWaiter"), "shared"), nullptr);
}

// Each mode in a process of its own: 0 ends by SIGSEGV after its line (a real fault, left to the
// default action here: the sanitizer build's handler would end it with an exit status), 2 by
// SIGABRT, others return.
TEST(CommitSuicideDeathTest, ModesEndTheProcessOrDoNothing)
{
    // In this style the child starts the test binary afresh and runs this test up to its own
    // statement, instead of continuing from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is matched against the child's stderr, so the child first points its
    // stdout there with dup2; a line printed to stdout would otherwise not be seen.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            std::signal(SIGSEGV, SIG_DFL);
            Application_CommitSuicide(0);
        },
        testing::KilledBySignal(SIGSEGV), "Committing suicide -- Intentionally Dereferencing NULL pointer\n");
    EXPECT_EXIT(Application_CommitSuicide(2), testing::KilledBySignal(SIGABRT), "");
    // Exit code 7 can only come from the last statement, which proves that modes 3 and -1 both
    // returned. _Exit leaves at once, without running exit handlers or static destructors.
    EXPECT_EXIT(
        {
            Application_CommitSuicide(3);
            Application_CommitSuicide(-1);
            std::_Exit(7);
        },
        testing::ExitedWithCode(7), "");
    // Mode 1 returns, so it can run in the test process itself, where its message is captured.
    ConsoleOutput console;
    Application_CommitSuicide(1);
    EXPECT_TRUE(console.Contains("Intentionally caused fatal error")) << "mode 1 only logs, as a fatal error";
}
