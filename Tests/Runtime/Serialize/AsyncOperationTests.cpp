/*
 * Checks how an asynchronous operation tells a waiting party that it is done, and how long the
 * operation itself lives. A waiter consists of a resume function, an object, user data and a
 * release function. Completion resumes it if its object is still alive and then releases it, while
 * cancelling only releases it; either way it is forgotten afterwards. The functions here write
 * their calls into a Waiter, so that the tests can compare the order. The last test runs a loading
 * operation on a second thread and reads its result from the first.
 */
#include "SerializeTestSupport.h"

#include <thread>

#include "Runtime/Serialize/AsyncOperation.h"

namespace
{
// Counts its destructions; done and progress as set by hand.
class TestOperation : public AsyncOperation
{
public:
    // The counter belongs to the test, because it is read after the operation has deleted itself.
    explicit TestOperation(int* destroyed) : m_Destroyed(destroyed) {}
    ~TestOperation() override { ++*m_Destroyed; }
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.5f; }
    bool done = false;

private:
    int* m_Destroyed;
};

// Finishes on the loading thread: writes its result, then marks itself done.
class TestLoadingOperation : public PreloadManagerOperation
{
public:
    void RunOnLoadingThread() override
    {
        SetProgress(0.5f);
        // Written before MarkDone, as the main thread reads this plain integer without a lock as
        // soon as it sees the operation done.
        result = 42;
        MarkDone();
    }
    void FinishOnMainThread() override {}
    // With no step left for the main thread, MarkDone alone makes the operation count as done.
    bool NeedsMainThreadFinish() override { return false; }
    int result = 0;
};

// What the completion functions saw.
struct Waiter
{
    // One list for both functions, so that their order can be checked as well as their number.
    std::vector<std::string> calls;
    Object* resumedWith = nullptr;
    AsyncOperation* operation = nullptr;
    bool releaseOperationOnResume = false;
};

// Can drop a reference to the operation that is calling it, which is how a resumed party lets go
// of an operation it has finished with.
void Resume(Object* object, void* userData)
{
    Waiter& waiter = *static_cast<Waiter*>(userData);
    waiter.calls.push_back("continue");
    waiter.resumedWith = object;
    if (waiter.releaseOperationOnResume)
        waiter.operation->Release();
}

void ReleaseWaiter(void* userData)
{
    static_cast<Waiter*>(userData)->calls.push_back("release");
}

// Each test destroys the object itself, since the moment of its destruction decides whether the
// waiter is resumed.
Object* MakeWaitingObject()
{
    return CreateObjectOfClass(kClassSerializeTestObject, 0, kMemBaseObject, kCreateObjectDefault);
}
} // namespace

TEST(AsyncOperationTest, WithNoWaitingPartyCompletionCallsNothing)
{
    int destroyed = 0;
    TestOperation* operation = new TestOperation(&destroyed);
    EXPECT_FALSE(operation->HasCompletionCallback());
    operation->InvokeCompletion();
    operation->CancelCompletion();

    // Set, then cleared with all four null: nothing is called.
    Waiter waiter;
    Object* object = MakeWaitingObject();
    operation->SetCompletionCallback(Resume, object, &waiter, ReleaseWaiter);
    // Clearing does not call the release function, so the user data stays with the caller.
    operation->SetCompletionCallback(nullptr, nullptr, nullptr, nullptr);
    operation->InvokeCompletion();
    EXPECT_TRUE(waiter.calls.empty());
    operation->Release();
    EXPECT_EQ(destroyed, 1);
    DestroyObjectNow(object);
}

TEST(AsyncOperationTest, CompletionResumesALiveWaiterOnceThenReleasesIt)
{
    int destroyed = 0;
    TestOperation* operation = new TestOperation(&destroyed);
    Waiter waiter;
    Object* object = MakeWaitingObject();
    operation->SetCompletionCallback(Resume, object, &waiter, ReleaseWaiter);
    EXPECT_TRUE(operation->HasCompletionCallback());

    // The order matters: the release function may free the user data that the resume function
    // still needs.
    operation->InvokeCompletion();
    EXPECT_EQ(waiter.calls, (std::vector<std::string>{"continue", "release"}));
    EXPECT_EQ(waiter.resumedWith, object);
    EXPECT_FALSE(operation->HasCompletionCallback());
    // The waiter was cleared by the first completion, so neither a second one nor a cancel may
    // release it twice.
    operation->InvokeCompletion();
    operation->CancelCompletion();
    EXPECT_EQ(waiter.calls.size(), 2u);

    operation->Release();
    DestroyObjectNow(object);
}

TEST(AsyncOperationTest, AWaiterDestroyedBeforeCompletionIsOnlyReleased)
{
    int destroyed = 0;
    TestOperation* operation = new TestOperation(&destroyed);
    Waiter waiter;
    Object* object = MakeWaitingObject();
    operation->SetCompletionCallback(Resume, object, &waiter, ReleaseWaiter);
    // Destroyed while the operation still has it as a waiter. Resuming would hand over a dead
    // object, but the user data still has to be released.
    DestroyObjectNow(object);

    operation->InvokeCompletion();
    EXPECT_EQ(waiter.calls, std::vector<std::string>{"release"});
    operation->Release();
}

TEST(AsyncOperationTest, CancellingOnlyReleasesTheWaiter)
{
    int destroyed = 0;
    TestOperation* operation = new TestOperation(&destroyed);
    Waiter waiter;
    Object* object = MakeWaitingObject();
    operation->SetCompletionCallback(Resume, object, &waiter, ReleaseWaiter);
    operation->CancelCompletion();
    // The cancel has already used up the waiter, so completing afterwards adds no second release.
    operation->InvokeCompletion();
    EXPECT_EQ(waiter.calls, std::vector<std::string>{"release"});
    operation->Release();
    DestroyObjectNow(object);
}

TEST(AsyncOperationTest, TheLastReferenceDroppedInsideCompletionWaitsForTheSchedulersReference)
{
    int destroyed = 0;
    TestOperation* operation = new TestOperation(&destroyed);
    // The creator holds the first reference from construction, which makes two.
    operation->Retain(); // the scheduler's
    EXPECT_EQ(operation->GetRetainCount(), 2);

    Waiter waiter;
    waiter.operation = operation;
    waiter.releaseOperationOnResume = true; // the creator's reference goes while resuming
    Object* object = MakeWaitingObject();
    operation->SetCompletionCallback(Resume, object, &waiter, ReleaseWaiter);
    // The creator's reference goes in the middle of this call, yet the operation still has the
    // release function to run. Only the scheduler's reference keeps it alive until then.
    operation->InvokeCompletion();
    EXPECT_EQ(waiter.calls, (std::vector<std::string>{"continue", "release"}));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(operation->GetRetainCount(), 1);

    operation->Release();
    EXPECT_EQ(destroyed, 1);
    DestroyObjectNow(object);
}

TEST(AsyncOperationTest, PlainOperationsKeepTheDefaultPriorityAndActivation)
{
    int destroyed = 0;
    TestOperation* operation = new TestOperation(&destroyed);
    EXPECT_EQ(operation->GetPriority(), 0);
    operation->SetPriority(7);
    // The plain operation accepts the call and ignores it; only loading operations store a
    // priority.
    EXPECT_EQ(operation->GetPriority(), 0);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->SetAllowSceneActivation(false);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->Release();
}

TEST(AsyncOperationTest, LoadingOperationsStorePriorityAndReportDoneOnlyOnceFinished)
{
    TestLoadingOperation* operation = new TestLoadingOperation();
    EXPECT_EQ(operation->GetPriority(), 0);
    operation->SetPriority(3);
    EXPECT_EQ(operation->GetPriority(), 3);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    EXPECT_FALSE(operation->MustCompleteNow());
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 0.0f);

    // The main thread polls without a lock and, once it sees the operation done, sees its result.
    std::thread loading([&] { operation->RunOnLoadingThread(); });
    // Ends only once MarkDone has run, and by then the result must be visible here as well.
    while (!operation->IsDone())
        std::this_thread::yield();
    EXPECT_EQ(operation->result, 42);
    // The loading thread set only 0.5; being done is what brings it to 1.
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    // The loading thread may still be inside the operation after it is seen as done, so the join
    // has to come before the release that deletes it.
    loading.join();
    operation->Release();
}
