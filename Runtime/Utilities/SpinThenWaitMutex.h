#pragma once

#include <atomic>

// A non-recursive lock for short critical sections on hot paths. Uncontended, taking it is one
// compare-and-swap and releasing it one exchange, with no kernel call; a thread that finds it taken
// spins briefly (the holder is expected to be done within a few hundred instructions) and then
// sleeps until the holder releases it.
//
// State: 0 free, 1 taken, 2 taken and a thread may be sleeping on it.
class SpinThenWaitMutex
{
public:
    SpinThenWaitMutex() = default;
    SpinThenWaitMutex(const SpinThenWaitMutex&) = delete;
    SpinThenWaitMutex& operator=(const SpinThenWaitMutex&) = delete;

    void Lock()
    {
        int expected = 0;
        if (!m_State.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            LockContended();
    }

    void Unlock()
    {
        if (m_State.exchange(0, std::memory_order_release) == 2)
            WakeOne();
    }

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
    void LockContended();
    void WakeOne();

    std::atomic<int> m_State{0};
};
