#pragma once

#include <atomic>
#include <cstddef>
#include <pthread.h>
#include <time.h>

// The main thread is the thread that runs the static initialisers; engine start records it again.
namespace CurrentThread
{
    pthread_t Handle();
    bool IsMainThread();
    void RecordMainThread();
}

// Scheduling priorities of engine threads, mapped onto the range of the thread's scheduling policy.
enum ThreadPriority
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

// A started function with a priority and a running flag. The entry runs between
// SetUpCurrentThreadMemory and TearDownCurrentThreadMemory, so engine threads have their own
// temporary stack. A Thread is started and joined by one owner thread.
class Thread
{
public:
    using EntryFunction = void* (*)(void* userData);

    Thread();
    // Logs "***Thread '<name>' was not cleaned up!***" when the thread still runs or was not joined.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts entry(userData) on a new platform thread. stackSize 0 takes the platform default;
    // the processor number is stored only: the thread is not bound to it.
    void Start(EntryFunction entry, void* userData, size_t stackSize = 0, int processor = -1);
    // Waits for the entry to return; with requestQuit the quit flag is raised first for an entry that
    // polls IsQuitSignaled. Joining a thread that was never started does nothing.
    void Join(bool requestQuit = true);

    // Stores the priority and, on a running thread whose priority changes, applies it to the platform.
    void ApplyPriority(ThreadPriority priority);
    ThreadPriority GetPriority() const { return m_Priority; }
    // The platform scheduling priority the thread had when it started.
    int GetPriorityAtStart() const { return m_PriorityAtStart; }

    bool IsRunning() const { return m_Running.load(); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(); }
    void SignalQuit() { m_QuitRequested.store(true); }

    // The name shows in messages and, cut to the system's 15 characters, as the platform thread name.
    void SetName(const char* name);
    const char* GetName() const { return m_Name; }
    int GetProcessor() const { return m_Processor; }
    // Null (0) when not started or joined.
    pthread_t GetHandle() const { return m_Thread; }

    // Sleeps whole seconds plus the fraction in whole microseconds.
    static void SleepSeconds(double seconds);
    static timespec SleepTimeForSeconds(double seconds);

    // The platform priority for an engine priority within [minimum, maximum] of the thread's policy:
    // the maximum for high, the priority at start for normal, halfway from the minimum to the priority
    // at start for below normal, the minimum otherwise.
    static int PlatformPriorityFor(ThreadPriority priority, int minimum, int maximum, int priorityAtStart);

private:
    static void* EntryRoutine(void* thread);
    void ApplyPlatformPriority(ThreadPriority priority);

    pthread_t m_Thread;
    int m_PriorityAtStart;
    int m_Processor;
    void* m_UserData;
    EntryFunction m_EntryPoint;
    std::atomic<bool> m_Running;
    std::atomic<bool> m_QuitRequested;
    ThreadPriority m_Priority;
    char m_Name[64];
};
