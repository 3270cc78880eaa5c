/*
 * Worker threads attach to the scripting runtime, use it and detach, while the test thread checks
 * what they saw. Each worker leaves its results in locals captured by reference, and the
 * expectations read them only after join, which makes those writes visible without a lock.
 * Attachments nest per thread, so a thread stays attached until it has detached as often as it
 * attached.
 */
#include "MonoTestSupport.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingThreads.h"

using ScriptingThreads = ScriptingTest;

TEST_F(ScriptingThreads, SecondThreadUsesTheRuntimeWhileAttached)
{
    // Each flag starts at the opposite of its expected value, so a worker that returns early after
    // a failed attach cannot pass.
    bool attachedBefore = true, attachedDuring = false, attachedAfter = true;
    std::string converted;
    std::string scriptResult;
    std::thread worker([&] {
        attachedBefore = MonoIsCurrentThreadAttached();
        if (AttachScriptingThread(runtime->domain) == nullptr)
            return;
        attachedDuring = MonoIsCurrentThreadAttached();
        // Managed strings may only be made and read between attach and detach. The umlauts and ß
        // take two bytes each in UTF-8, so a conversion that handles ASCII only would show.
        converted = ManagedStringToStdString(NewManagedString("grüße aus dem Faden"));
        void* args[] = {NewManagedString("zurück")};
        MonoObject* exception = nullptr;
        MonoObject* result = mono_runtime_invoke(TestMethod("VezerTests.Calls:RoundTrip(string)"), nullptr, args, &exception);
        scriptResult = exception == nullptr ? ManagedStringToStdString(reinterpret_cast<MonoString*>(result)) : "threw";
        DetachScriptingThread();
        attachedAfter = MonoIsCurrentThreadAttached();
    });
    worker.join();
    EXPECT_FALSE(attachedBefore);
    EXPECT_TRUE(attachedDuring);
    EXPECT_EQ(converted, "grüße aus dem Faden");
    EXPECT_EQ(scriptResult, "zurück");
    EXPECT_FALSE(attachedAfter);
}

TEST_F(ScriptingThreads, NestedAttachmentsDetachOnTheLast)
{
    std::vector<bool> attached;
    bool firstSame = false;
    bool detachWithoutAttach = true, extraDetach = true;
    std::thread worker([&] {
        detachWithoutAttach = DetachScriptingThread();
        MonoThread* first = AttachScriptingThread(runtime->domain);
        MonoThread* second = AttachScriptingThread(runtime->domain);
        firstSame = first != nullptr && first == second;
        attached.push_back(MonoIsCurrentThreadAttached());
        // Two attaches need two detaches: the first leaves the thread attached (true), the second
        // ends it (false).
        attached.push_back(DetachScriptingThread() && MonoIsCurrentThreadAttached());
        attached.push_back(DetachScriptingThread() && MonoIsCurrentThreadAttached());
        extraDetach = DetachScriptingThread();
    });
    worker.join();
    EXPECT_FALSE(detachWithoutAttach);
    EXPECT_TRUE(firstSame);
    EXPECT_EQ(attached, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(extraDetach);
}

// More threads than a fixed table would hold all attach at once.
TEST_F(ScriptingThreads, ManyThreadsAttachAtOnce)
{
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    // Ints rather than bools: vector<bool> packs its elements into shared bits, so unlocked writes
    // from several threads would race.
    std::vector<int> attached(kThreads, 0);
    std::mutex mutex;
    std::condition_variable allAttached;
    int count = 0;
    for (int i = 0; i < kThreads; ++i)
    {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, i] {
            attached[size_t(i)] = AttachScriptingThread(runtime->domain) != nullptr && MonoIsCurrentThreadAttached();
            {
                std::unique_lock<std::mutex> lock(mutex);
                ++count;
                allAttached.notify_all();
                // Waiting releases the mutex so the others can count themselves. The last thread
                // finds the count at 8 and passes straight through, and none detaches before that.
                // A failed attach is counted too, so it cannot block the rest.
                allAttached.wait(lock, [&] { return count == kThreads; });
            }
            DetachScriptingThread();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(attached, std::vector<int>(kThreads, 1));
}
