#include <gtest/gtest.h>

#include <atomic>
#include <time.h>

#include "Runtime/Utilities/SpinThenWaitMutex.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
    void SleepMicroseconds(long microseconds)
    {
        timespec pause = {0, microseconds * 1000};
        nanosleep(&pause, nullptr);
    }

    struct Contention
    {
        SpinThenWaitMutex lock;
        long counter = 0; // plain on purpose: only the lock keeps the increments whole
    };

    constexpr int kThreads = 6;
    constexpr int kRounds = 20000;

    void* IncrementUnderLock(void* data)
    {
        Contention* c = static_cast<Contention*>(data);
        for (int i = 0; i < kRounds; ++i)
        {
            SpinThenWaitMutex::AutoLock lock(c->lock);
            long value = c->counter;
            // Now and then hold the lock past the waiters' spinning, so that they sleep.
            if ((i & 1023) == 0)
                SleepMicroseconds(300);
            c->counter = value + 1;
        }
        return nullptr;
    }

    struct Waiter
    {
        SpinThenWaitMutex* lock;
        std::atomic<bool> entered{false};
    };

    void* LockOnce(void* data)
    {
        Waiter* w = static_cast<Waiter*>(data);
        w->lock->Lock();
        w->entered.store(true);
        w->lock->Unlock();
        return nullptr;
    }
}

TEST(SpinThenWaitMutex, KeepsEveryIncrementWhileWaitersSpinAndSleep)
{
    Contention contention;
    Thread threads[kThreads];
    for (Thread& t : threads)
        t.Start(&IncrementUnderLock, &contention);
    for (Thread& t : threads)
        t.Join(false);
    EXPECT_EQ(contention.counter, long(kThreads) * kRounds);

    contention.lock.Lock();
    contention.lock.Unlock();
}

TEST(SpinThenWaitMutex, AWaiterGetsTheLockOnlyAfterTheHolderReleasesIt)
{
    SpinThenWaitMutex lock;
    Waiter waiter{&lock};
    lock.Lock();
    Thread thread;
    thread.Start(&LockOnce, &waiter);
    // Long enough for the waiter to give up spinning and sleep, several times over its timeout.
    SleepMicroseconds(20000);
    EXPECT_FALSE(waiter.entered.load());
    lock.Unlock();
    thread.Join(false);
    EXPECT_TRUE(waiter.entered.load());
}
