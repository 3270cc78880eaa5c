/*
 * Wraps a pthread mutex of the recursive kind: the thread that holds it may lock again and must
 * unlock once for each lock.
 */
#include "Runtime/Utilities/Mutex.h"

Mutex::Mutex()
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_Handle, &attr);
    pthread_mutexattr_destroy(&attr);
}

Mutex::~Mutex() { pthread_mutex_destroy(&m_Handle); }
void Mutex::Lock() { pthread_mutex_lock(&m_Handle); }
void Mutex::Unlock() { pthread_mutex_unlock(&m_Handle); }
bool Mutex::TryLock() { return pthread_mutex_trylock(&m_Handle) == 0; }

bool Mutex::IsLocked()
{
    // The holding thread's own try-lock succeeds, so that thread gets false.
    if (!TryLock())
        return true;
    Unlock();
    return false;
}
