#pragma once

#include "Runtime/Utilities/Semaphore.h"

// A non-recursive lock that makes no kernel call while uncontended: the counter holds the number of
// threads that hold or want the lock; only the ones that find it taken sleep on the semaphore.
class LightMutex
{
public:
    LightMutex() : m_Counter(0) {}
    LightMutex(const LightMutex&) = delete;
    LightMutex& operator=(const LightMutex&) = delete;

    void Lock();
    void Unlock();

    class AutoLock
    {
    public:
        explicit AutoLock(LightMutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
        ~AutoLock() { m_Mutex.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;
    private:
        LightMutex& m_Mutex;
    };

private:
    volatile int m_Counter;
    Semaphore m_Semaphore;
};
