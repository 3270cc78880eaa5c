/*
 * Counts changes under a mutex: a caller reads the generation, examines its state, then waits with
 * that value, so a Notify in between ends the wait at once.
 */
#include "Runtime/Utilities/ChangeSignal.h"

#include <chrono>

uint64_t ChangeSignal::Generation()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Generation;
}

void ChangeSignal::Notify()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Generation;
    }
    m_Changed.notify_all();
}

void ChangeSignal::WaitForChange(uint64_t seen)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [&] { return m_Generation != seen; });
}

bool ChangeSignal::WaitForChange(uint64_t seen, double timeoutSeconds)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // False when time runs out with the generation still at seen.
    return m_Changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] { return m_Generation != seen; });
}
