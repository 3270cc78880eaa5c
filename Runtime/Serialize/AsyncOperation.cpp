/*
 * Counts the holders of an operation, keeps the one party waiting on it and signals across threads
 * that the work is finished. The completion slot is emptied either by resuming the party or by
 * cancelling, and both ways hand the user data to the release function. MarkDone and IsDone work
 * as a pair: a release store answered by an acquire load.
 */
#include "Runtime/Serialize/AsyncOperation.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/AtomicOps.h"

void AsyncOperation::Retain()
{
    AtomicIncrement(&m_RefCount);
}

void AsyncOperation::Release()
{
    if (AtomicDecrement(&m_RefCount) == 0)
        delete this;
}

int AsyncOperation::GetRetainCount() const
{
    return AtomicLoad(&m_RefCount);
}

void AsyncOperation::SetCompletionCallback(ContinueFunction continueFunction, Object* waitingObject, void* userData, ReleaseFunction releaseFunction)
{
    m_ContinueFunction = continueFunction;
    m_WaitingInstanceID = waitingObject != nullptr ? waitingObject->GetInstanceID() : 0;
    m_UserData = userData;
    m_ReleaseFunction = releaseFunction;
}

void AsyncOperation::InvokeCompletion()
{
    if (m_ContinueFunction == nullptr)
        return;
    // The slot is freed before the party runs: resuming it may wait on an operation again.
    ContinueFunction continueFunction = m_ContinueFunction;
    ReleaseFunction releaseFunction = m_ReleaseFunction;
    void* userData = m_UserData;
    const int waitingInstanceID = m_WaitingInstanceID;
    // Clearing the function pointer is enough, because it alone marks the slot as taken; the other
    // fields may keep old values.
    m_ContinueFunction = nullptr;

    // The object may have gone since the wait began; then nothing is resumed, but the user data is
    // still released below.
    if (Object* waiting = DereferencePPtr(waitingInstanceID))
        continueFunction(waiting, userData);
    if (releaseFunction != nullptr)
        releaseFunction(userData);
}

void AsyncOperation::CancelCompletion()
{
    if (m_ContinueFunction == nullptr)
        return;
    ReleaseFunction releaseFunction = m_ReleaseFunction;
    void* userData = m_UserData;
    m_ContinueFunction = nullptr;
    if (releaseFunction != nullptr)
        releaseFunction(userData);
}

bool PreloadManagerOperation::IsDone()
{
    const uint8_t done = __atomic_load_n(&m_Done, __ATOMIC_ACQUIRE);
    return (done & 1) != 0;
}

void PreloadManagerOperation::MarkDone()
{
    m_Progress.store(1.0f, std::memory_order_relaxed);
    VezerMemoryBarrier();
    __atomic_store_n(&m_Done, uint8_t(m_Done | 1), __ATOMIC_RELEASE);
}
