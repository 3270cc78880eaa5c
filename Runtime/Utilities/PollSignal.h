#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// The sleep between two checks of a polling loop, cut short when another thread reports a change.
// A poller reads Generation() before it checks its condition and, when the condition does not
// hold, calls WaitSince with that generation: the wait ends after the seconds, or at once when
// Notify ran since the generation was read. The condition is always checked again, so a loop with
// this sleep does what the plain sleep did, only without waiting for a change already made.
class PollSignal
{
public:
    uint64_t Generation()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Generation;
    }

    void Notify()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_Generation;
        }
        m_Changed.notify_all();
    }

    void WaitSince(uint64_t generation, double seconds)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_Generation != generation; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    uint64_t m_Generation = 0;
};
