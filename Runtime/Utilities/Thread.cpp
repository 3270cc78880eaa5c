/*
 * Wraps one pthread with a name, a priority, a cooperative quit flag and a running flag. Start
 * fills in the members before it creates the thread, EntryRoutine reads them on the new thread and
 * clears m_Running at the end, and Join waits and resets the handle. Each successful Start needs a
 * Join before the object is destroyed or started again, even if the entry has long returned.
 */
#include "Runtime/Utilities/Thread.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sched.h>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

// Holds whichever thread runs the static initialisers until RecordMainThread replaces it.
static pthread_t s_MainThread = pthread_self();

pthread_t CurrentThread::Handle() { return pthread_self(); }
bool CurrentThread::IsMainThread() { return pthread_equal(pthread_self(), s_MainThread) != 0; }
void CurrentThread::RecordMainThread() { s_MainThread = pthread_self(); }

// Linux limits a thread name to 15 characters and its terminating zero.
static const size_t kPlatformThreadNameLength = 15;

Thread::Thread()
    : m_Thread(0)
    , m_PriorityAtStart(0)
    , m_Processor(-1)
    , m_UserData(nullptr)
    , m_EntryPoint(nullptr)
    , m_Running(false)
    , m_QuitRequested(false)
    , m_Priority(kNormalPriority)
{
    m_Name[0] = '\0';
}

Thread::~Thread()
{
    // The handle stays set until Join, so a thread that has finished but was not joined is
    // reported too.
    if (m_Running.load() || m_Thread != 0)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "***Thread '%s' was not cleaned up!***", m_Name);
        ErrorString(message);
        // Nobody will join it any more; let the system reclaim it when it ends.
        if (m_Thread != 0)
            pthread_detach(m_Thread);
    }
}

// EntryRoutine passes the name to the system once, so a change made after that shows only in
// m_Name.
void Thread::SetName(const char* name)
{
    std::snprintf(m_Name, sizeof(m_Name), "%s", name ? name : "");
}

void* Thread::EntryRoutine(void* argument)
{
    Thread* thread = static_cast<Thread*>(argument);
    if (thread->m_Name[0] != '\0')
    {
        char platformName[kPlatformThreadNameLength + 1];
        std::strncpy(platformName, thread->m_Name, kPlatformThreadNameLength);
        // strncpy adds no terminator when the name fills the space: "BackgroundWorker1" becomes
        // "BackgroundWorke" plus this zero.
        platformName[kPlatformThreadNameLength] = '\0';
        pthread_setname_np(pthread_self(), platformName);
    }

    // Has to come before the entry function, which may allocate; the matching tear-down follows
    // once the entry has returned and uses nothing of the Thread object.
    SetUpCurrentThreadMemory();
    void* result = thread->m_EntryPoint(thread->m_UserData);
    // The owner may destroy the Thread as soon as it sees the flag clear: no access after this.
    thread->m_Running.store(false);
    TearDownCurrentThreadMemory();
    return result;
}

// With a range of 1 to 99 and a start priority of 50, below normal gives 1 + 49 / 2 = 25. Under
// SCHED_OTHER Linux has 0 as both minimum and maximum, so every level comes out as 0.
int Thread::PlatformPriorityFor(ThreadPriority priority, int minimum, int maximum, int priorityAtStart)
{
    switch (priority)
    {
    case kHighPriority: return maximum;
    case kNormalPriority: return priorityAtStart;
    case kBelowNormalPriority: return minimum + (priorityAtStart - minimum) / 2;
    default: return minimum;
    }
}

void Thread::Start(EntryFunction entry, void* userData, size_t stackSize, int processor)
{
    m_QuitRequested.store(false);
    m_UserData = userData;
    m_EntryPoint = entry;
    // Set before the thread exists: a short entry could otherwise clear the flag first and have it
    // set again afterwards.
    m_Running.store(true);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, stackSize);

    // A new thread inherits the creator's policy and priority, so the priority at start is known
    // before the thread exists. A wanted priority other than normal goes into the attributes: applying
    // it after creation could reach a thread whose entry has already returned.
    int policy = SCHED_OTHER;
    sched_param parameters = {};
    if (pthread_getschedparam(pthread_self(), &policy, &parameters) != 0)
        ErrorString("pthread_getschedparam(m_Thread, &policy, &param)");
    m_PriorityAtStart = parameters.sched_priority;
    m_Processor = processor;

    if (m_Priority != kNormalPriority)
    {
        sched_param wanted = {};
        wanted.sched_priority = PlatformPriorityFor(m_Priority, sched_get_priority_min(policy), sched_get_priority_max(policy), m_PriorityAtStart);
        if (wanted.sched_priority != m_PriorityAtStart)
        {
            // Without this the system ignores the policy and priority in the attributes and uses
            // the creator's.
            pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED);
            pthread_attr_setschedpolicy(&attributes, policy);
            if (pthread_attr_setschedparam(&attributes, &wanted) != 0)
                ErrorString("pthread_setschedparam(m_Thread, policy, &param)");
        }
    }

    int error = pthread_create(&m_Thread, &attributes, &EntryRoutine, this);
    pthread_attr_destroy(&attributes);
    if (error != 0)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Error creating thread: %d", error);
        ErrorString(message);
        // The handle's content is undefined after a failed creation; zero makes Join and the
        // destructor treat the thread as never started.
        m_Thread = 0;
        m_Running.store(false);
    }
}

void Thread::ApplyPlatformPriority(ThreadPriority priority)
{
    int policy = 0;
    sched_param parameters = {};
    if (pthread_getschedparam(m_Thread, &policy, &parameters) != 0)
    {
        ErrorString("pthread_getschedparam(m_Thread, &policy, &param)");
        return;
    }
    // Derived from the priority at start, not the current one, so repeated changes do not add up.
    int target = PlatformPriorityFor(priority, sched_get_priority_min(policy), sched_get_priority_max(policy), m_PriorityAtStart);
    if (target == parameters.sched_priority)
        return;
    parameters.sched_priority = target;
    if (pthread_setschedparam(m_Thread, policy, &parameters) != 0)
        ErrorString("pthread_setschedparam(m_Thread, policy, &param)");
}

void Thread::ApplyPriority(ThreadPriority priority)
{
    // When no thread is running the value is only stored, and the next Start applies it.
    if (m_Running.load() && m_Thread != 0 && priority != m_Priority)
        ApplyPlatformPriority(priority);
    m_Priority = priority;
}

void Thread::Join(bool requestQuit)
{
    // This only raises a flag that the entry function has to look at; the join below waits however
    // long it takes to return.
    if (m_Running.load() && requestQuit)
        m_QuitRequested.store(true);

    if (m_Thread != 0)
    {
        int error = pthread_join(m_Thread, nullptr);
        if (error != 0)
        {
            char message[64];
            std::snprintf(message, sizeof(message), "Error joining threads: %d", error);
            ErrorString(message);
        }
        m_Thread = 0;
    }
    // EntryRoutine clears the flag before it ends, so after a successful join it is expected to be
    // false.
    if (m_Running.load())
        ErrorString("Thread shouldn't be running anymore");
    m_Running.store(false);
}

timespec Thread::SleepTimeForSeconds(double seconds)
{
    timespec time;
    // Rounding down keeps the fraction from 0 to below 1, as tv_nsec requires. 1.25 becomes 1
    // second and 250000 microseconds, or 250000000 nanoseconds; anything finer than a microsecond
    // is cut off.
    double whole = std::floor(seconds);
    time.tv_sec = static_cast<time_t>(whole);
    long microseconds = static_cast<long>((seconds - whole) * 1000000.0);
    time.tv_nsec = microseconds * 1000;
    return time;
}

void Thread::SleepSeconds(double seconds)
{
    // Written as a negation so that NaN returns here as well.
    if (!(seconds > 0.0))
        return;
    timespec remaining = SleepTimeForSeconds(seconds);
    // When a signal interrupts the sleep, nanosleep stores the time left in remaining, so the next
    // turn sleeps only for the rest.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}
