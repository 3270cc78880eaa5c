#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// Lets threads wait for shared state to change without polling and without losing a wake-up. The
// state keeps its own locks; the signal only counts changes. A waiter takes the generation before
// it looks at the state and, when the state gives it nothing to do, waits until the generation has
// moved on; a thread that changes the state calls Notify after the change. A wait may also return
// when something else changed: the waiter looks at the state again either way.
class ChangeSignal
{
public:
    ChangeSignal() = default;
    ChangeSignal(const ChangeSignal&) = delete;
    ChangeSignal& operator=(const ChangeSignal&) = delete;

    uint64_t Generation();
    // Counts a change and wakes every waiter.
    void Notify();
    // Returns once the generation differs from seen.
    void WaitForChange(uint64_t seen);
    // The same, giving up after the timeout; false when it ran out.
    bool WaitForChange(uint64_t seen, double timeoutSeconds);

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    uint64_t m_Generation = 0;
};
