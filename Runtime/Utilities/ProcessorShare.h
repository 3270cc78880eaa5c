#pragma once

#include <pthread.h>
#include <sched.h>

// Lets a thread that waits on another thread's work lend it its processor: the worker runs on the
// processor the waiter ran on, where the memory the waiter last used is cached, and the waiter,
// held there while it sleeps, wakes on the processor where the worker left its results. Neither
// then fetches the other's memory from another processor's cache.
//
// Begin binds the other thread to the caller's processor, once per share; End gives it its own
// processor mask back (the destructor ends a share still bound), and a Begin after End does
// nothing. The caller is bound only between HoldCaller and ReleaseCaller, around a sleep: code it
// runs unbound starts threads with its own mask, not with the share's one processor. Threads the
// other thread starts while bound inherit the binding. Owned and used by the calling thread; the
// other thread must stay alive until End.
class ProcessorShare
{
public:
    ProcessorShare() = default;
    ~ProcessorShare() { End(); }
    ProcessorShare(const ProcessorShare&) = delete;
    ProcessorShare& operator=(const ProcessorShare&) = delete;

    // Nothing is bound when the platform refuses (the thread is then left as it was).
    void Begin(pthread_t other);
    void End();
    bool IsBound() const { return m_State == kBound; }

    // The caller on the shared processor until released; nothing unless the share is bound.
    void HoldCaller();
    void ReleaseCaller();

private:
    enum State { kUnused, kBound, kEnded };

    State m_State = kUnused;
    bool m_CallerHeld = false;
    int m_Processor = -1;
    pthread_t m_Other{};
    cpu_set_t m_OtherMask;
    cpu_set_t m_CallerMask;
};
