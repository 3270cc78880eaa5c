#pragma once

#include <semaphore.h>

// A kernel counting semaphore (POSIX; waiters are woken first in, first out). Every failing call
// logs "Failed to <open|close|wait on|post to> a semaphore (errno:N)" as an error and is otherwise
// ignored.
class Semaphore
{
public:
    // The count starts at initialCount (0 for every engine semaphore).
    explicit Semaphore(unsigned initialCount = 0);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Blocks until the count is above 0, then takes one.
    void WaitForSignal();
    // The same for at most `seconds` (on the monotonic clock); whether one was taken.
    bool WaitForSignal(double seconds);
    // Adds one, waking one waiter.
    void Signal();
    // Takes one without blocking; false when the count is 0.
    bool TryTake();

private:
    sem_t m_Semaphore;
    bool m_Open;
};
