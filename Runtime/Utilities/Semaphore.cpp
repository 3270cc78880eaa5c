/*
 * Wraps an unnamed sem_t shared by the threads of one process and logs failed opens, waits, posts
 * and closes. m_Open records whether sem_init worked, and the other methods test it before they
 * touch the handle.
 */
#include "Runtime/Utilities/Semaphore.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "Runtime/Utilities/LogAssert.h"

static void ReportSemaphoreError(const char* action, int error)
{
    char message[96];
    std::snprintf(message, sizeof(message), "Failed to %s a semaphore (errno:%d)\n", action, error);
    ErrorString(message);
}

Semaphore::Semaphore(unsigned initialCount)
{
    m_Open = sem_init(&m_Semaphore, 0, initialCount) == 0;
    if (!m_Open)
        ReportSemaphoreError("open", errno);
}

Semaphore::~Semaphore()
{
    if (m_Open && sem_destroy(&m_Semaphore) != 0)
        ReportSemaphoreError("close", errno);
}

void Semaphore::WaitForSignal()
{
    // No system call has failed here to set errno, so EINVAL is given. The caller carries on
    // without having waited.
    if (!m_Open)
    {
        ReportSemaphoreError("wait on", EINVAL);
        return;
    }
    // A signal delivered to the thread interrupts the wait without taking the count; wait again.
    int result;
    do
        result = sem_wait(&m_Semaphore);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ReportSemaphoreError("wait on", errno);
}

bool Semaphore::WaitForSignal(double seconds)
{
    if (!m_Open)
    {
        ReportSemaphoreError("wait on", EINVAL);
        return false;
    }
    // The deadline is absolute, so a retry after an interruption waits only for the time left.
    timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    // Zero or negative seconds make the deadline now: an available count is still taken, otherwise
    // the wait times out at once.
    const long long nanoseconds = seconds > 0.0 ? (long long)(seconds * 1e9) : 0;
    until.tv_sec += time_t(nanoseconds / 1000000000);
    until.tv_nsec += long(nanoseconds % 1000000000);
    // tv_nsec must stay below one second: 700000000 plus 600000000 gives 1300000000, carried as
    // one second and 300000000.
    if (until.tv_nsec >= 1000000000)
    {
        until.tv_nsec -= 1000000000;
        ++until.tv_sec;
    }
    int result;
    do
        result = sem_clockwait(&m_Semaphore, CLOCK_MONOTONIC, &until);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    // Running out of time is an ordinary answer and is not logged.
    if (errno != ETIMEDOUT)
        ReportSemaphoreError("wait on", errno);
    return false;
}

void Semaphore::Signal()
{
    if (!m_Open)
    {
        ReportSemaphoreError("post to", EINVAL);
        return;
    }
    if (sem_post(&m_Semaphore) != 0)
        ReportSemaphoreError("post to", errno);
}

bool Semaphore::TryTake()
{
    return m_Open && sem_trywait(&m_Semaphore) == 0;
}
