/*
 * Puts another thread on the caller's current processor by replacing its affinity mask, keeping
 * the old mask so that End can restore it. HoldCaller and ReleaseCaller do the same for the
 * calling thread around a sleep. m_State never returns to unused, so one object binds at most
 * once.
 */
#include "Runtime/Utilities/ProcessorShare.h"

namespace
{
cpu_set_t OnlyProcessor(int processor)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    CPU_SET(processor, &mask);
    return mask;
}
} // namespace

void ProcessorShare::Begin(pthread_t other)
{
    if (m_State != kUnused)
        return;
    // Set before the checks, so a Begin that gives up still uses up the share.
    m_State = kEnded;
    const int processor = sched_getcpu();
    if (processor < 0 || processor >= CPU_SETSIZE || pthread_equal(pthread_self(), other))
        return;
    if (pthread_getaffinity_np(other, sizeof(m_OtherMask), &m_OtherMask) != 0)
        return;
    const cpu_set_t one = OnlyProcessor(processor);
    if (pthread_setaffinity_np(other, sizeof(one), &one) != 0)
        return;
    m_Other = other;
    m_Processor = processor;
    m_State = kBound;
}

void ProcessorShare::End()
{
    ReleaseCaller();
    if (m_State == kBound)
        pthread_setaffinity_np(m_Other, sizeof(m_OtherMask), &m_OtherMask);
    m_State = kEnded;
}

void ProcessorShare::HoldCaller()
{
    if (m_State != kBound || m_CallerHeld)
        return;
    if (pthread_getaffinity_np(pthread_self(), sizeof(m_CallerMask), &m_CallerMask) != 0)
        return;
    const cpu_set_t one = OnlyProcessor(m_Processor);
    // Held only if the mask really changed, so ReleaseCaller has nothing to undo after a refusal.
    m_CallerHeld = pthread_setaffinity_np(pthread_self(), sizeof(one), &one) == 0;
}

void ProcessorShare::ReleaseCaller()
{
    if (!m_CallerHeld)
        return;
    pthread_setaffinity_np(pthread_self(), sizeof(m_CallerMask), &m_CallerMask);
    m_CallerHeld = false;
}
