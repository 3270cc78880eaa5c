/*
 * Tests the thread wrapper with its names, priorities and quit flag, together with a recursive
 * mutex, a light mutex and a counting semaphore. Small entry functions run on the started threads
 * and write what they saw into records on the test's stack. Where a test reads such a record it
 * joins the thread first, because that ends the entry and makes its plain writes visible. Where
 * silence or a message is expected, standard output is captured around the calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <sched.h>
#include <string>
#include <vector>

#include "Runtime/Utilities/LightMutex.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Semaphore.h"
#include "Runtime/Utilities/Thread.h"

using testing::HasSubstr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
struct EntryRecord
{
    std::atomic<int> calls{0};
    // Starts as the wrong answer, so an entry that never ran fails the check.
    bool onMainThread = true;
    // Linux wants room for at least 16 bytes when a thread's name is read.
    char platformName[32] = {};
};

void* RecordEntry(void* data)
{
    EntryRecord* record = static_cast<EntryRecord*>(data);
    record->onMainThread = CurrentThread::IsMainThread();
    pthread_getname_np(pthread_self(), record->platformName, sizeof(record->platformName));
    record->calls++;
    return nullptr;
}

void* WaitForQuit(void* data)
{
    // The thread is handed itself as data so that the entry can poll its own quit flag.
    Thread* self = static_cast<Thread*>(data);
    while (!self->IsQuitSignaled())
        Thread::SleepSeconds(0.001);
    return nullptr;
}

void* WaitOnSemaphore(void* data)
{
    static_cast<Semaphore*>(data)->WaitForSignal();
    return nullptr;
}
}

TEST(Thread, RunsEntryOnAnotherNamedThreadAndJoinClearsIt)
{
    EntryRecord record;
    Thread thread;
    thread.SetName("VezerWorker");
    thread.Start(&RecordEntry, &record);
    thread.Join(false);

    EXPECT_EQ(record.calls.load(), 1);
    EXPECT_FALSE(record.onMainThread);
    EXPECT_TRUE(CurrentThread::IsMainThread());
    EXPECT_STREQ(record.platformName, "VezerWorker");
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetHandle(), pthread_t(0));
}

TEST(Thread, LongNamesAreCutToThePlatformLimit)
{
    EntryRecord record;
    Thread thread;
    thread.SetName("ScreenshotWriterThread");
    thread.Start(&RecordEntry, &record);
    thread.Join(false);
    // Linux allows 16 bytes for a thread name with its terminator, so 15 of the 22 characters
    // reach the platform. The object keeps the full name.
    EXPECT_STREQ(record.platformName, "ScreenshotWrite");
    EXPECT_STREQ(thread.GetName(), "ScreenshotWriterThread");
}

TEST(Thread, JoinRaisesTheQuitFlagThatTheEntryPolls)
{
    Thread thread;
    thread.Start(&WaitForQuit, &thread);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
    CaptureStdout();
    // Passing true raises the quit flag before waiting; without it this entry would poll for ever
    // and Join would not return.
    thread.Join(true);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_FALSE(thread.IsRunning());

    // A restart clears the flag again; an explicit SignalQuit also ends the entry.
    thread.Start(&WaitForQuit, &thread);
    EXPECT_FALSE(thread.IsQuitSignaled());
    thread.SignalQuit();
    // The flag is already up, so a plain join is enough.
    thread.Join(false);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, JoiningANeverStartedThreadDoesNothing)
{
    Thread thread;
    CaptureStdout();
    thread.Join(true);
    EXPECT_EQ(GetCapturedStdout(), "");
    // Even though true was passed, a thread that was never started does not get its flag raised.
    EXPECT_FALSE(thread.IsQuitSignaled());
}

TEST(Thread, DestroyingAnUnjoinedThreadReportsIt)
{
    CaptureStdout();
    {
        // Declared before the thread and so destroyed after it, which keeps the entry's data alive
        // longer than the thread object.
        EntryRecord record;
        Thread thread;
        thread.SetName("Forgotten");
        thread.Start(&RecordEntry, &record);
        // IsRunning falls when the entry returns, not only at a join, so the destructor meets a
        // thread that is finished but was never joined.
        while (thread.IsRunning())
            sched_yield();
    }
    EXPECT_THAT(GetCapturedStdout(), HasSubstr("***Thread 'Forgotten' was not cleaned up!***"));
}

TEST(Thread, PlatformPriorityForEachEnginePriority)
{
    struct Case { ThreadPriority priority; int minimum, maximum, atStart, expected; };
    // High gives the maximum, normal the value at the start and low the minimum. Below normal lies
    // halfway between minimum and start: 15 + (31 - 15) / 2 = 23, and 1 when both are 1. The raw
    // value 3 in the last row gives the minimum too.
    const Case cases[] = {
        {kBelowNormalPriority, 15, 47, 31, 23},
        {kBelowNormalPriority, 1, 99, 1, 1},
        {kHighPriority, 15, 47, 31, 47},
        {kNormalPriority, 15, 47, 31, 31},
        {kLowPriority, 15, 47, 31, 15},
        {ThreadPriority(3), 15, 47, 31, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Thread::PlatformPriorityFor(c.priority, c.minimum, c.maximum, c.atStart), c.expected)
            << "priority " << c.priority;
}

TEST(Thread, PriorityIsStoredAndAppliedWithoutErrorsUnderTheDefaultPolicy)
{
    // The entry waits on this, so the thread is still running while the priorities change.
    Semaphore release;
    Thread thread;
    EXPECT_EQ(thread.GetPriority(), kNormalPriority);
    thread.ApplyPriority(kLowPriority); // not running: stored only
    EXPECT_EQ(thread.GetPriority(), kLowPriority);

    CaptureStdout();
    thread.Start(&WaitOnSemaphore, &release);
    for (ThreadPriority p : {kHighPriority, kBelowNormalPriority, kNormalPriority})
    {
        thread.ApplyPriority(p);
        EXPECT_EQ(thread.GetPriority(), p);
    }
    release.Signal();
    thread.Join(false);
    EXPECT_EQ(GetCapturedStdout(), "");
}

// Under a real-time policy the priorities spread over its range. Needs the right to use one; skipped
// where the process has none.
TEST(Thread, PriorityMovesThePlatformPriorityUnderARealTimePolicy)
{
    sched_param saved = {};
    int savedPolicy = 0;
    // The test changes the scheduling of its own thread, so it first saves what to go back to.
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &savedPolicy, &saved), 0);
    sched_param realTime = {};
    realTime.sched_priority = 31;
    // The new threads take over the policy and priority of the thread that starts them, so this
    // one has to become real-time first.
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &realTime) != 0)
        GTEST_SKIP() << "no permission for a real-time policy";

    Semaphore release;
    Thread thread;
    thread.Start(&WaitOnSemaphore, &release);
    Thread startedHigh; // a priority chosen before the start is applied by the start
    startedHigh.ApplyPriority(kHighPriority);
    startedHigh.Start(&WaitOnSemaphore, &release);
    // Put back as soon as both threads have started; they keep what they inherited.
    pthread_setschedparam(pthread_self(), savedPolicy, &saved);
    EXPECT_EQ(thread.GetPriorityAtStart(), 31);
    // The value at the start is the inherited 31, although the high priority was chosen before: it
    // is noted apart from the priority then applied.
    EXPECT_EQ(startedHigh.GetPriorityAtStart(), 31);

    int policy = 0;
    sched_param now = {};
    thread.ApplyPriority(kBelowNormalPriority);
    pthread_getschedparam(thread.GetHandle(), &policy, &now);
    EXPECT_EQ(policy, SCHED_RR);
    // With Linux's range of 1 to 99 this is 1 + (31 - 1) / 2 = 16.
    EXPECT_EQ(now.sched_priority, sched_get_priority_min(SCHED_RR) + (31 - sched_get_priority_min(SCHED_RR)) / 2);

    thread.ApplyPriority(kHighPriority);
    pthread_getschedparam(thread.GetHandle(), &policy, &now);
    EXPECT_EQ(now.sched_priority, sched_get_priority_max(SCHED_RR));

    thread.ApplyPriority(kNormalPriority);
    pthread_getschedparam(thread.GetHandle(), &policy, &now);
    // Normal means the value at the start, not the middle of the range.
    EXPECT_EQ(now.sched_priority, 31);

    int highPolicy = 0;
    sched_param high = {};
    pthread_getschedparam(startedHigh.GetHandle(), &highPolicy, &high);
    EXPECT_EQ(highPolicy, SCHED_RR);
    EXPECT_EQ(high.sched_priority, sched_get_priority_max(SCHED_RR));

    // Both threads wait on the same semaphore and each takes one count, so it needs two signals.
    release.Signal();
    release.Signal();
    thread.Join(false);
    startedHigh.Join(false);
}

TEST(Thread, SleepSplitsSecondsIntoWholeSecondsAndMicroseconds)
{
    struct Case { double seconds; time_t wholeSeconds; long nanoseconds; };
    // 0.0000019 seconds are 1.9 microseconds; the fraction is cut, not rounded, which leaves 1000
    // nanoseconds.
    const Case cases[] = {{1.5, 1, 500000000}, {0.0000019, 0, 1000}, {2.0, 2, 0}, {0.25, 0, 250000000}};
    for (const Case& c : cases)
    {
        timespec t = Thread::SleepTimeForSeconds(c.seconds);
        EXPECT_EQ(t.tv_sec, c.wholeSeconds) << c.seconds;
        EXPECT_EQ(t.tv_nsec, c.nanoseconds) << c.seconds;
    }

    timespec before, after;
    clock_gettime(CLOCK_MONOTONIC, &before);
    Thread::SleepSeconds(0.01);
    clock_gettime(CLOCK_MONOTONIC, &after);
    double elapsed = double(after.tv_sec - before.tv_sec) + double(after.tv_nsec - before.tv_nsec) * 1e-9;
    // A sleep may run longer than asked, so only the lower bound is checked.
    EXPECT_GE(elapsed, 0.01);
}

namespace
{
struct LockProbe
{
    Mutex* mutex;
    bool lockedSeen = false;
    bool tryLockTaken = false;
};

// The mutex is recursive, so its holder could always lock it again; only another thread can see it
// as taken. A lock won here is released here, since a mutex must be unlocked by the thread that
// holds it.
void* ProbeMutex(void* data)
{
    LockProbe* probe = static_cast<LockProbe*>(data);
    probe->lockedSeen = probe->mutex->IsLocked();
    probe->tryLockTaken = probe->mutex->TryLock();
    if (probe->tryLockTaken)
        probe->mutex->Unlock();
    return nullptr;
}
}

TEST(Mutex, IsRecursiveAndLockedToOtherThreadsUntilFullyReleased)
{
    Mutex mutex;
    auto probeFromAnotherThread = [&mutex] {
        LockProbe probe{&mutex};
        Thread thread;
        thread.Start(&ProbeMutex, &probe);
        thread.Join(false);
        return probe;
    };

    mutex.Lock();
    mutex.Lock(); // the same thread may lock again
    // This is the third level; the two unlocks below leave one, and the mutex must still look
    // locked to others.
    EXPECT_TRUE(mutex.TryLock());
    mutex.Unlock();
    mutex.Unlock();
    LockProbe held = probeFromAnotherThread();
    EXPECT_TRUE(held.lockedSeen);
    EXPECT_FALSE(held.tryLockTaken);

    // The last level goes, and only now may another thread take the mutex.
    mutex.Unlock();
    LockProbe released = probeFromAnotherThread();
    EXPECT_FALSE(released.lockedSeen);
    EXPECT_TRUE(released.tryLockTaken);
    EXPECT_FALSE(mutex.IsLocked()); // IsLocked leaves a free mutex free
    EXPECT_TRUE(mutex.TryLock());
    mutex.Unlock();
}

namespace
{
struct Contention
{
    LightMutex lock;
    long counter = 0; // plain on purpose: only the lock keeps the increments whole
    std::vector<int> order;
};

const int kContentionThreads = 6;
const int kContentionRounds = 20000;

void* IncrementUnderLightMutex(void* data)
{
    Contention* c = static_cast<Contention*>(data);
    for (int i = 0; i < kContentionRounds; ++i)
    {
        LightMutex::AutoLock lock(c->lock);
        // Reading and writing in separate steps, at times with a yield between them, widens the
        // gap in which a lock that let two threads in would lose an increment.
        long value = c->counter;
        // True for i = 0, 256, up to 19968: 79 times per thread.
        if ((i & 255) == 0)
            sched_yield(); // hold the lock across a reschedule now and then, so waiters really sleep
        c->counter = value + 1;
    }
    return nullptr;
}
}

TEST(LightMutex, KeepsEveryIncrementUnderContention)
{
    Contention contention;
    Thread threads[kContentionThreads];
    for (Thread& t : threads)
        t.Start(&IncrementUnderLightMutex, &contention);
    for (Thread& t : threads)
        t.Join(false);
    EXPECT_EQ(contention.counter, long(kContentionThreads) * kContentionRounds);

    // Free again afterwards: an uncontended lock and unlock pair still works.
    contention.lock.Lock();
    contention.lock.Unlock();
}

TEST(Semaphore, SignalsAreCountedAndWakeAWaiter)
{
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.WaitForSignal();
    semaphore.WaitForSignal(); // both taken without blocking

    Thread waiter;
    waiter.Start(&WaitOnSemaphore, &semaphore);
    // The signal may come before or after the waiter starts to wait; since it is counted, either
    // order lets the waiter through.
    semaphore.Signal();
    waiter.Join(false);
    EXPECT_FALSE(waiter.IsRunning());
}

TEST(Semaphore, TimedWaitTakesACountOrGivesUpAfterItsTime)
{
    Semaphore semaphore;
    semaphore.Signal();
    // The ten seconds are only an upper limit: with a count present the wait returns without using
    // them.
    EXPECT_TRUE(semaphore.WaitForSignal(10.0)) << "a count is taken at once";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(semaphore.WaitForSignal(0.02));
    // One millisecond less than the wait leaves room for small differences between clocks.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19)) << "no count: the whole time";
    EXPECT_FALSE(semaphore.TryTake()) << "the timed-out wait took nothing";

    Thread signaller;
    signaller.Start([](void* data) -> void* {
        static_cast<Semaphore*>(data)->Signal();
        return nullptr;
    }, &semaphore);
    // Whether the signal comes before or during the wait, it must end it well before the limit.
    EXPECT_TRUE(semaphore.WaitForSignal(10.0)) << "another thread's signal wakes the wait";
    signaller.Join(false);
}

TEST(Semaphore, FailingCallsAreLoggedWithTheSystemError)
{
    CaptureStdout();
    {
        // The count starts at its largest value, so one more post fails with EOVERFLOW.
        Semaphore full(SEM_VALUE_MAX);
        full.Signal(); // past the largest count
    }
    {
        // A start value above the limit makes opening fail with EINVAL, and the post that follows
        // is expected to report EINVAL as well.
        Semaphore invalid(unsigned(SEM_VALUE_MAX) + 1u);
        invalid.Signal();
    }
    std::string text = GetCapturedStdout();
    EXPECT_THAT(text, HasSubstr("Failed to post to a semaphore (errno:" + std::to_string(EOVERFLOW) + ")\n"));
    EXPECT_THAT(text, HasSubstr("Failed to open a semaphore (errno:" + std::to_string(EINVAL) + ")\n"));
    EXPECT_THAT(text, HasSubstr("Failed to post to a semaphore (errno:" + std::to_string(EINVAL) + ")\n"));
}
