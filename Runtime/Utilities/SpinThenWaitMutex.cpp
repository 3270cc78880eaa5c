#include "Runtime/Utilities/SpinThenWaitMutex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace
{
    // About a microsecond of spinning: longer than the critical sections this lock is made for, short
    // against a time slice.
    constexpr int kSpinCount = 128;
    // The longest a sleeper waits for a wake-up that its holder may have missed.
    constexpr long kSleepTimeoutNanoseconds = 100 * 1000;

    inline void PauseForSpin()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
        __asm__ __volatile__("yield");
#endif
    }

    int* FutexWord(std::atomic<int>& word) { return reinterpret_cast<int*>(&word); }
}

void SpinThenWaitMutex::LockContended()
{
    for (;;)
    {
        for (int spin = 0; spin < kSpinCount; ++spin)
        {
            int expected = 0;
            if (m_Locked.load(std::memory_order_relaxed) == 0 &&
                m_Locked.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
                return;
            PauseForSpin();
        }
        // Registered before the last look at the flag, so a release after that look sees the sleeper.
        m_Sleepers.fetch_add(1, std::memory_order_seq_cst);
        if (m_Locked.exchange(1, std::memory_order_acquire) == 0)
        {
            m_Sleepers.fetch_sub(1, std::memory_order_relaxed);
            return;
        }
        timespec timeout = {0, kSleepTimeoutNanoseconds};
        // Returns at once when the flag is no longer 1; a wake-up, a timeout or a signal all lead back
        // to trying again.
        syscall(SYS_futex, FutexWord(m_Locked), FUTEX_WAIT_PRIVATE, 1, &timeout, nullptr, 0);
        m_Sleepers.fetch_sub(1, std::memory_order_relaxed);
    }
}

void SpinThenWaitMutex::WakeOne() { syscall(SYS_futex, FutexWord(m_Locked), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0); }
