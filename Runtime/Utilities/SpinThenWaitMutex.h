#pragma once

#include <atomic>

// A non-recursive lock for short critical sections on hot paths. Uncontended, taking it is one
// swap and releasing it a plain store, with no kernel call; a thread that finds it taken
// spins briefly (the holder is expected to be done within a few hundred instructions) and then
// sleeps until the holder releases it.
//
// The release stores before it looks for sleepers and has no barrier between the two, so it can miss a
// sleeper that registered at that very moment: sleepers therefore wake after a short timeout at the
// latest and try again. Mutual exclusion rests on the flag alone; the wake-ups only save time.
class SpinThenWaitMutex
{
public:
    SpinThenWaitMutex() = default;
    SpinThenWaitMutex(const SpinThenWaitMutex&) = delete;
    SpinThenWaitMutex& operator=(const SpinThenWaitMutex&) = delete;

    void Lock()
    {
        if (!TryLock())
            LockContended();
    }

    void Unlock()
    {
        if (UnlockWithoutWaking())
            WakeOne();
    }

    // Lock and Unlock in two steps each, for a caller whose uncommon turns continue in another
    // function: TryLock swaps once and LockContended (after a failed TryLock) waits for the lock;
    // UnlockWithoutWaking releases it and tells whether WakeOne must follow.
    // A swap needs no expected value: finding 1 only rewrites the holder's 1.
    bool TryLock() { return m_Locked.exchange(1, std::memory_order_acquire) == 0; }
    void LockContended();
    bool UnlockWithoutWaking()
    {
        m_Locked.store(0, std::memory_order_release);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        return m_Sleepers.load(std::memory_order_relaxed) != 0;
    }
    void WakeOne();

    class AutoLock
    {
    public:
        explicit AutoLock(SpinThenWaitMutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
        ~AutoLock() { m_Mutex.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;
    private:
        SpinThenWaitMutex& m_Mutex;
    };

private:
    // 1 while taken.
    std::atomic<int> m_Locked{0};
    // Threads that are about to sleep or sleeping on m_Locked.
    std::atomic<int> m_Sleepers{0};
};
