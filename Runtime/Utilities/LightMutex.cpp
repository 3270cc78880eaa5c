#include "Runtime/Utilities/LightMutex.h"

#include "Runtime/Utilities/AtomicOps.h"

void LightMutex::Lock()
{
    if (AtomicIncrement(&m_Counter) != 1)
        m_Semaphore.WaitForSignal();
}

void LightMutex::Unlock()
{
    // Someone queued behind us: hand the lock over.
    if (AtomicDecrement(&m_Counter) != 0)
        m_Semaphore.Signal();
}
