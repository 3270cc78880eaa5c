#include "Runtime/Utilities/SpinThenWaitMutex.h"

namespace
{
    // About a microsecond of spinning: longer than the critical sections this lock is made for, short
    // against a time slice.
    constexpr int kSpinCount = 128;

    inline void PauseForSpin()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
        __asm__ __volatile__("yield");
#endif
    }
}

void SpinThenWaitMutex::LockContended()
{
    for (int spin = 0; spin < kSpinCount; ++spin)
    {
        PauseForSpin();
        int expected = 0;
        if (m_State.load(std::memory_order_relaxed) == 0 &&
            m_State.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            return;
    }
    // From here the state says 2 whenever this thread may sleep, so the holder's release wakes one
    // sleeper. A thread that takes the lock this way leaves 2 behind: its own release then wakes a
    // possible further sleeper (at worst one needless wake).
    while (m_State.exchange(2, std::memory_order_acquire) != 0)
        m_State.wait(2, std::memory_order_relaxed);
}

void SpinThenWaitMutex::WakeOne() { m_State.notify_one(); }
