/*
 * Runs script coroutines frame by frame and compares the journal the scripts write with the order
 * expected. A coroutine's first step runs inside the call that starts it; later steps fall at a
 * point of the frame that depends on what was yielded. The recorder's Update and LateUpdate
 * entries mark those points, and TakeJournal hands over what was written and empties the journal,
 * so each check covers only what happened since the last one. Tests about lifetime compare the
 * count of live coroutines with the count taken at their start.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/ExportGenerated/CoroutineBindings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/Coroutine.h"
#include "ScriptHostTestSupport.h"

namespace
{
// A host behaviour and a recorder whose Update and LateUpdate mark the frame's passes.
class CoroutineTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so the failure has to be
        // asked for here before the script host is used.
        if (HasFatalFailure())
            return;
        gameObject = &NewGameObject("Host");
        // The label has to be set before the recorder is added; its journal entries then begin
        // with "r". TearDown clears it so that recorders of later tests do not take it.
        SetStaticString("LifeRecorder", "nextLabel", "r");
        AddScript(*gameObject, Script("LifeRecorder"));
        host = AddScript(*gameObject, Script("CoroutineHost"));
        ASSERT_NE(host, nullptr);
        // Lets the entries of the scripts' start pass, so that afterwards a frame adds exactly "r
        // Update" and "r LateUpdate".
        RunFrames(2);
        TakeJournal();
    }
    void TearDown() override
    {
        SetStaticString("LifeRecorder", "nextLabel", "");
        ScriptHostTest::TearDown();
    }

    GameObject* gameObject = nullptr;
    MonoBehaviour* host = nullptr;
};
}

TEST_F(CoroutineTest, YieldNullResumesAfterTheUpdatePassOfTheNextFrame)
{
    // The entry "null 0" is there before any frame has run, because starting the coroutine runs it
    // up to its first yield.
    EXPECT_NE(CallMethodOf(*host, "YieldNull"), nullptr);
    EXPECT_EQ(TakeJournal(), "null 0");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "r Update|null 1|r LateUpdate");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "r Update|r LateUpdate");
}

TEST_F(CoroutineTest, WaitForSecondsResumesInTheFirstFrameAtOrAfterTheTime)
{
    CallMethodOf(*host, "Seconds");
    EXPECT_EQ(TakeJournal(), "seconds start");
    // Seven frames of 1/30 s are still short of the time and the eighth is past it. The wait ends
    // in that frame, between the Update and the LateUpdate pass, and not at the exact time.
    RunFrames(7);  // 0.233 s
    EXPECT_EQ(TakeJournal().find("seconds done"), std::string::npos);
    RunFrames(1);  // 0.267 s
    EXPECT_EQ(TakeJournal(), "r Update|seconds done|r LateUpdate");
}

TEST_F(CoroutineTest, WaitForFixedUpdateResumesInTheNextFixedStep)
{
    AddScript(*gameObject, Script("FixedRecorder"));
    TakeJournal();
    CallMethodOf(*host, "Fixed");
    EXPECT_EQ(TakeJournal(), "fixed start");
    RunFrames(1);
    // Tests only how the journal begins: the fixed step comes first in the frame, and the
    // coroutine resumes right after the FixedUpdate calls.
    EXPECT_EQ(TakeJournal().rfind("FixedUpdate|fixed resumed|", 0), 0u);
}

TEST_F(CoroutineTest, WaitForEndOfFrameResumesAfterTheFramesPasses)
{
    CallMethodOf(*host, "EndOfFrame");
    EXPECT_EQ(TakeJournal(), "end start");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "r Update|r LateUpdate|end resumed");
}

TEST_F(CoroutineTest, NestedCoroutineResumesTheOuterOneWhenItEnds)
{
    CallMethodOf(*host, "BeginOuter");
    EXPECT_EQ(TakeJournal(), "outer start|inner start");
    // The inner coroutine's end resumes the outer one on the spot, with no further frame in
    // between.
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "r Update|inner end|outer after inner|r LateUpdate");
}

TEST_F(CoroutineTest, YieldOfAFinishedCoroutineContinuesAtOnce)
{
    CallMethodOf(*host, "StartShort");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "r Update|short done|r LateUpdate");
    // The coroutine waited for is already over, so both entries are written within this call,
    // without a frame.
    CallMethodOf(*host, "BeginWaitingForKept");
    EXPECT_EQ(TakeJournal(), "before kept|after kept");
}

TEST_F(CoroutineTest, OnlyOneCoroutineMayWaitForAnother)
{
    ConsoleOutput console;
    // The second waiter is turned away with the message and is not resumed in the two frames
    // below; the first one goes on as usual.
    CallMethodOf(*host, "BeginTwoWaiters");
    EXPECT_NE(console.Text().find("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for another coroutine!"),
              std::string::npos);
    EXPECT_EQ(TakeJournal(), "inner start");
    RunFrames(2);
    EXPECT_EQ(TakeJournal(), "r Update|inner end|first resumed|r LateUpdate|r Update|r LateUpdate");
}

TEST_F(CoroutineTest, StopCoroutineStopsOnlyCoroutinesStartedByThatName)
{
    CallMethodOf(*host, "StartBoth");
    EXPECT_EQ(TakeJournal(), "tick|count");
    CallMethodOf(*host, "StopForever");
    // "tick" no longer appears while "count" goes on, so the stop by name left the other coroutine
    // of the same behaviour alone.
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "r Update|count|r LateUpdate");
}

TEST_F(CoroutineTest, StopAllCoroutinesInsideAStepEndsThatCoroutineAfterTheStep)
{
    const int live = GetLiveCoroutineCount();
    // The step that stops everything still runs to its end, so "inside" is written. The coroutine
    // is over by the time the start returns, hence the null result.
    EXPECT_EQ(CallMethodOf(*host, "StopsAllInside"), nullptr);
    EXPECT_EQ(TakeJournal(), "inside");
    RunFrames(2);
    EXPECT_EQ(TakeJournal(), "r Update|r LateUpdate|r Update|r LateUpdate");
    EXPECT_EQ(GetLiveCoroutineCount(), live);
}

TEST_F(CoroutineTest, CoroutineFinishingInItsFirstStepLeavesNothingBehind)
{
    const int live = GetLiveCoroutineCount();
    EXPECT_EQ(CallForString(*host, "StartFinishedReturnsNull"), "null");
    EXPECT_EQ(TakeJournal(), "finishes");
    EXPECT_EQ(GetLiveCoroutineCount(), live);
    // The coroutine must be gone from the behaviour's list as well as from the live count.
    EXPECT_TRUE(host->GetCoroutineList().Empty());
}

TEST_F(CoroutineTest, ExceptionEndsTheCoroutineAndTheOneWaitingForItIsNotResumed)
{
    CallMethodOf(*host, "BeginWaitingForFailure");
    EXPECT_EQ(TakeJournal(), "throws start|waiting");
    ConsoleOutput console;
    // The exception comes up in a frame, outside any call from the test, so it is looked for in
    // the log. Three frames give the waiting coroutine ample chance to resume, and it must not.
    RunFrames(3);
    EXPECT_NE(console.Text().find("InvalidOperationException: coroutine failed"), std::string::npos) << console.Text();
    EXPECT_EQ(TakeJournal(), "r Update|r LateUpdate|r Update|r LateUpdate|r Update|r LateUpdate");
}

TEST_F(CoroutineTest, DeactivatingTheGameObjectStopsItsCoroutines)
{
    CallMethodOf(*host, "StartBoth");
    TakeJournal();
    SetActiveRecursively(*gameObject, false);
    // Activating the object again must not bring the coroutines back. The entries of the switch
    // itself are thrown away before the frames are checked.
    SetActiveRecursively(*gameObject, true);
    TakeJournal();
    RunFrames(2);
    EXPECT_EQ(TakeJournal(), "r Update|r LateUpdate|r Update|r LateUpdate");
    EXPECT_TRUE(host->GetCoroutineList().Empty());
}

TEST_F(CoroutineTest, ReleasingTheManagedCoroutineWhileItRunsOnlyClearsItsReference)
{
    const int live = GetLiveCoroutineCount();
    Coroutine* coroutine = host->StartCoroutineByName("Forever", nullptr);
    ASSERT_NE(coroutine, nullptr);
    EXPECT_EQ(TakeJournal(), "tick");
    MonoObject* managed = NewManagedCoroutine(coroutine);
    ASSERT_NE(managed, nullptr);
    // The managed object counts as one reference to the native record. Releasing it while the
    // coroutine runs lowers the count but leaves the record, which goes only when the coroutine is
    // stopped.
    EXPECT_EQ(coroutine->managedReference, 1);
    Coroutine_ReleaseCoroutine(managed);  // what the object's finaliser calls
    EXPECT_EQ(coroutine->managedReference, 0);
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "r Update|tick|r LateUpdate");
    host->StopAllCoroutines();
    EXPECT_EQ(GetLiveCoroutineCount(), live);
}

// The finaliser thread's release and the main thread's end of the coroutine meet under one lock:
// whichever comes second frees the record, exactly once.
TEST_F(CoroutineTest, FinaliserReleaseRacingTheEndOfTheCoroutineFreesTheRecordOnce)
{
    const int live = GetLiveCoroutineCount();
    // Many rounds, because which thread comes first differs from one to the next. The join ends
    // each round, so both sides are through with the record before the next round and before the
    // count is compared.
    for (int i = 0; i < 200; ++i)
    {
        Coroutine* coroutine = host->StartCoroutineByName("Forever", nullptr);
        ASSERT_NE(coroutine, nullptr);
        MonoObject* managed = NewManagedCoroutine(coroutine);
        ASSERT_NE(managed, nullptr);
        std::thread finaliser([managed] { Coroutine_ReleaseCoroutine(managed); });
        host->StopAllCoroutines();
        finaliser.join();
    }
    TakeJournal();
    EXPECT_EQ(GetLiveCoroutineCount(), live);
}

TEST_F(CoroutineTest, CoroutinesDoNotStartOnInactiveGameObjectsOrFromUnknownMethods)
{
    ConsoleOutput console;
    EXPECT_EQ(host->StartCoroutineByName("NoSuchMethod", nullptr), nullptr);
    SetActiveRecursively(*gameObject, false);
    EXPECT_EQ(host->StartCoroutineByName("YieldNull", nullptr), nullptr);
    MonoObject* enumerator = nullptr;
    {
        ScriptingMethod* method = Method(*host, "Forever");
        MonoObject* exception = nullptr;
        // Calling an iterator method only creates the enumerator; its body waits for the first
        // step. So "Forever" writes no "tick" here, and the final journal holds nothing but the
        // recorder's OnDisable.
        enumerator = host->CallMethodWithArgument(method, nullptr, &exception);
    }
    // The enumerator brings no method name with it, so the message for this refusal has none,
    // unlike the one for "YieldNull".
    EXPECT_EQ(host->StartCoroutineFromEnumerator(enumerator), nullptr);
    const std::string text = console.Text();
    EXPECT_NE(text.find("Coroutine 'NoSuchMethod' couldn't be started!"), std::string::npos) << text;
    EXPECT_NE(text.find("Coroutine 'YieldNull' couldn't be started because the the game object 'Host' is inactive!"), std::string::npos) << text;
    EXPECT_NE(text.find("Coroutine couldn't be started because the the game object 'Host' is inactive!"), std::string::npos) << text;
    EXPECT_EQ(TakeJournal(), "r OnDisable");
}

TEST_F(CoroutineTest, StartingFromANullEnumeratorRaisesInTheScript)
{
    EXPECT_EQ(CallForString(*host, "StartNull"), "(null)");
}

TEST_F(CoroutineTest, YieldingAnyOtherValueWaitsOneFrame)
{
    CallMethodOf(*host, "Other");
    // One frame is enough, and the step falls between Update and LateUpdate, just as after a yield
    // of null.
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "r Update|other resumed|r LateUpdate");
}
