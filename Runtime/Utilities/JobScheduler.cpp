#include "Runtime/Utilities/JobScheduler.h"

#include <new>
#include <sched.h>
#include <time.h>

#include "Runtime/Utilities/AtomicOps.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Thread.h"

static const int kEngineJobGroupCount = 4;
static const int kMaxWorkerCount = 128;
// Job arrays grow in steps of this many records, so that refilling a group rarely allocates.
static const int kJobReserveStep = 256;
// At most this many jobs are claimed at once.
static const int kMaxClaim = 16;
// Nanoseconds an idle worker spins before it sleeps: jobs are often added one by one just after a
// worker ran dry, and a sleep and a wake-up cost more than this.
static const long long kIdleSpinNanoseconds = 20000;
// Nanoseconds a finishing owner spins, waiting for the workers' last claims, before it sleeps on the
// group's semaphore.
static const long long kFinishSpinNanoseconds = 5000;
// Pauses between two reads of the clock or of the groups while spinning.
static const int kPausesPerCheck = 16;

static inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    __asm__ __volatile__("yield");
#endif
}

static inline long long MonotonicNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The processors the calling thread may run on (its affinity mask), at least 1.
static int UsableProcessorCount()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof(mask), &mask) != 0)
        return 1;
    int count = CPU_COUNT(&mask);
    return count > 0 ? count : 1;
}

JobScheduler::JobScheduler(int workerCount, int groupCount)
    : m_Groups(nullptr)
    , m_GroupCount(groupCount)
    , m_WorkerCount(workerCount > 0 ? workerCount : 0)
    , m_Workers(nullptr)
    , m_Quit(0)
    , m_HintGroup(0)
    , m_SpinLimit(UsableProcessorCount() - 1)
    , m_SleepingWorkers(0)
    , m_SpinningWorkers(0)
{
    m_Groups = static_cast<JobGroup*>(VEZER_MALLOC_ALIGNED(kMemThread, sizeof(JobGroup) * groupCount, alignof(JobGroup)));
    for (int i = 0; i < groupCount; ++i)
        new (m_Groups + i) JobGroup();

    if (m_WorkerCount > 0)
    {
        m_Workers = static_cast<Thread*>(VEZER_MALLOC_ALIGNED(kMemThread, sizeof(Thread) * m_WorkerCount, alignof(Thread)));
        for (int i = 0; i < m_WorkerCount; ++i)
        {
            Thread* worker = new (m_Workers + i) Thread();
            worker->SetName("VezerWorker");
            worker->Start(&WorkerLoop, this);
        }
    }
}

JobScheduler::~JobScheduler()
{
    if (m_WorkerCount > 0)
    {
        AtomicStore(&m_Quit, 1);
        for (int i = 0; i < m_WorkerCount; ++i)
            m_AwakeSemaphore.Signal();
        for (int i = 0; i < m_WorkerCount; ++i)
        {
            m_Workers[i].Join(true);
            m_Workers[i].~Thread();
        }
        VEZER_FREE(kMemThread, m_Workers);
    }
    for (int i = 0; i < m_GroupCount; ++i)
        m_Groups[i].~JobGroup();
    VEZER_FREE(kMemThread, m_Groups);
}

JobScheduler::JobGroupID JobScheduler::OpenGroup(int jobCount)
{
    if (jobCount < 0)
        jobCount = 0;
    LightMutex::AutoLock lock(m_Lock);
    // First a free group no worker is attached to; then any free group, waiting for its workers.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int g = 0; g < m_GroupCount; ++g)
        {
            JobGroup& group = m_Groups[g];
            if (AtomicLoad(&group.pendingCount) != -1)
                continue;
            if (pass == 0 && AtomicLoad(&group.attachedWorkers) != 0)
                continue;

            AtomicStore(&group.pendingCount, 1 + jobCount);
            // Attached workers leave once they see nothing left to claim; they detach under the lock.
            while (AtomicLoad(&group.attachedWorkers) != 0)
            {
                m_Lock.Unlock();
                sched_yield();
                m_Lock.Lock();
            }
            AtomicStore(&group.nextJob, 0);
            AtomicStore(&group.jobsAdded, 0);
            AtomicStore(&group.jobsOpened, jobCount);
            size_t reserved = (size_t(jobCount) + kJobReserveStep - 1) / kJobReserveStep * kJobReserveStep;
            group.jobs.reserve(reserved);
            group.jobs.resize_uninitialized(jobCount);
            return g;
        }
    }
    ErrorString("JobScheduler: too many job groups");
    return -1;
}

bool JobScheduler::AddJob(JobGroupID g, JobFunction function, void* userData, void** result)
{
    if (m_WorkerCount == 0)
    {
        void* value = function(userData);
        if (result)
            *result = value;
        return true;
    }
    if (!IsValidGroup(g))
    {
        ErrorString("Invalid job group ID");
        return false;
    }

    JobGroup& group = m_Groups[g];
    // Only this thread writes the count.
    const int index = group.jobsAdded;
    // The job array was sized for the count the group was opened with.
    if (index >= static_cast<int>(group.jobs.size()))
    {
        ErrorString("JobScheduler: more jobs added than the group was opened for");
        return false;
    }

    JobInfo& job = group.jobs[index];
    job.function = function;
    job.userData = userData;
    job.result = result;
    // Publishes the record to the claimers.
    AtomicStoreRelease(&group.jobsAdded, index + 1);

    // One sleeper woken per job added while any sleep; the wake is the only kernel call here.
    if (AtomicLoadAcquire(&m_SleepingWorkers) > 0)
    {
        if (AtomicDecrement(&m_SleepingWorkers) < 0)
            AtomicIncrement(&m_SleepingWorkers);
        else
            m_AwakeSemaphore.Signal();
    }
    return true;
}

bool JobScheduler::ClaimJobs(int g, JobRange& range)
{
    JobGroup& group = m_Groups[g];
    for (;;)
    {
        int next = AtomicLoad(&group.nextJob);
        int added = AtomicLoadAcquire(&group.jobsAdded);
        if (next >= added)
            return false;
        // Take a share of what is waiting, so that short jobs do not cost a claim each while the
        // last ones still spread over every thread.
        int count = (added - next) / (2 * (m_WorkerCount + 1));
        count = count < 1 ? 1 : (count > kMaxClaim ? kMaxClaim : count);
        if (AtomicCompareExchange(&group.nextJob, next + count, next))
        {
            range.group = g;
            range.first = next;
            range.count = count;
            return true;
        }
    }
}

void JobScheduler::RunJobs(const JobRange& range)
{
    JobGroup& group = m_Groups[range.group];
    for (int i = range.first; i < range.first + range.count; ++i)
    {
        const JobInfo& job = group.jobs[i];
        void* value = job.function(job.userData);
        if (job.result)
            *job.result = value;
    }
    // A full barrier: the results are visible to the owner once it sees the count drop.
    if (AtomicAdd(&group.pendingCount, -range.count) == 0)
        group.doneSemaphore.Signal();
}

bool JobScheduler::HasUnclaimedJobs() const
{
    for (int g = 0; g < m_GroupCount; ++g)
    {
        const JobGroup& group = m_Groups[g];
        if (AtomicLoad(&group.pendingCount) > 0 && AtomicLoad(&group.nextJob) < AtomicLoad(&group.jobsAdded))
            return true;
    }
    return false;
}

bool JobScheduler::MayGetJobsToClaim() const
{
    for (int g = 0; g < m_GroupCount; ++g)
    {
        const JobGroup& group = m_Groups[g];
        if (AtomicLoad(&group.pendingCount) <= 0)
            continue;
        const int added = AtomicLoad(&group.jobsAdded);
        if (added < AtomicLoad(&group.jobsOpened) || AtomicLoad(&group.nextJob) < added)
            return true;
    }
    return false;
}

bool JobScheduler::FindJobs(int& currentGroup, JobRange& range)
{
    if (currentGroup >= 0 && currentGroup == AtomicLoad(&m_HintGroup))
    {
        if (ClaimJobs(currentGroup, range))
            return true;
        // The group's owner has not added more yet: stay attached, without the lock, while no
        // group has anything to claim.
        if (!HasUnclaimedJobs())
            return false;
    }

    LightMutex::AutoLock lock(m_Lock);
    if (currentGroup >= 0)
        AtomicDecrement(&m_Groups[currentGroup].attachedWorkers);
    int start = AtomicLoad(&m_HintGroup);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        int g = (start + i) % m_GroupCount;
        if (ClaimJobs(g, range))
        {
            AtomicIncrement(&m_Groups[g].attachedWorkers);
            AtomicStore(&m_HintGroup, g);
            currentGroup = g;
            return true;
        }
    }
    currentGroup = -1;
    return false;
}

void JobScheduler::Detach(int& currentGroup)
{
    if (currentGroup < 0)
        return;
    LightMutex::AutoLock lock(m_Lock);
    AtomicDecrement(&m_Groups[currentGroup].attachedWorkers);
    currentGroup = -1;
}

void* JobScheduler::WorkerLoop(void* argument)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(argument);
    int currentGroup = -1;
    while (!AtomicLoad(&scheduler->m_Quit))
    {
        JobRange range;
        if (scheduler->FindJobs(currentGroup, range))
        {
            scheduler->RunJobs(range);
            continue;
        }
        if (scheduler->SpinForJobs() || AtomicLoad(&scheduler->m_Quit))
            continue;
        // A group with an attached worker cannot be opened again; a sleeper holds none.
        scheduler->Detach(currentGroup);
        AtomicIncrement(&scheduler->m_SleepingWorkers);
        scheduler->m_AwakeSemaphore.WaitForSignal();
    }
    scheduler->Detach(currentGroup);
    return nullptr;
}

bool JobScheduler::SpinForJobs()
{
    // Past the limit a spinner would only take a processor from a thread with work: sleep at once.
    if (AtomicIncrement(&m_SpinningWorkers) > m_SpinLimit)
    {
        AtomicDecrement(&m_SpinningWorkers);
        return false;
    }
    bool found = false;
    const long long until = MonotonicNanoseconds() + kIdleSpinNanoseconds;
    while (!found && !AtomicLoad(&m_Quit))
    {
        for (int i = 0; i < kPausesPerCheck; ++i)
            CpuRelax();
        found = HasUnclaimedJobs();
        // Every open group's jobs are added and claimed: only a new group brings more, and the
        // thread that opens it is better left the processor.
        if (!found && (MonotonicNanoseconds() >= until || !MayGetJobsToClaim()))
            break;
    }
    AtomicDecrement(&m_SpinningWorkers);
    return found;
}

void JobScheduler::FinishGroup(JobGroupID g)
{
    if (!IsValidGroup(g))
    {
        ErrorString("Invalid job group ID");
        return;
    }
    JobGroup& group = m_Groups[g];
    const int neverAdded = static_cast<int>(group.jobs.size()) - AtomicLoad(&group.jobsAdded);
    if (AtomicAdd(&group.pendingCount, -(1 + neverAdded)) > 0)
    {
        AtomicStore(&m_HintGroup, g);
        JobRange range;
        while (ClaimJobs(g, range))
            RunJobs(range);
        // The workers' last claims are short: wait for them awake, then take the signal (at once).
        const long long until = MonotonicNanoseconds() + kFinishSpinNanoseconds;
        while (AtomicLoad(&group.pendingCount) > 0 && MonotonicNanoseconds() < until)
        {
            for (int i = 0; i < kPausesPerCheck && AtomicLoad(&group.pendingCount) > 0; ++i)
                CpuRelax();
        }
        group.doneSemaphore.WaitForSignal();
    }
    AtomicDecrement(&group.pendingCount);
}

static JobScheduler* s_JobScheduler = nullptr;

void CreateJobScheduler(int workerCount)
{
    if (s_JobScheduler != nullptr)
        return;
    int workers = workerCount > kMaxWorkerCount ? kMaxWorkerCount : workerCount;
    s_JobScheduler = VEZER_NEW(JobScheduler, kMemThread)(workers, kEngineJobGroupCount);
}

void DestroyJobScheduler()
{
    VEZER_DELETE(s_JobScheduler, kMemThread);
    s_JobScheduler = nullptr;
}

JobScheduler& GetJobScheduler() { return *s_JobScheduler; }

bool HasJobScheduler() { return s_JobScheduler != nullptr; }
