#pragma once

#include "Runtime/Utilities/AtomicOps.h"
#include "Runtime/Utilities/LightMutex.h"
#include "Runtime/Utilities/Semaphore.h"
#include "Runtime/Utilities/dynamic_array.h"

class Thread;

// Runs short jobs on a pool of worker threads named "VezerWorker". A caller opens a job group for
// the number of jobs it will add, adds at most that many, and finishes the group on the same thread:
// the finish helps run the group's jobs and returns when all are done, after which their results are
// readable. Adding a job is a record write and a release store (a kernel call only while a worker
// sleeps); claiming jobs is lock-free (a thread takes a share of the waiting jobs at once). The light
// mutex guards only which group each worker is attached to and the hint group that workers look at
// first: a worker whose group has nothing to claim yet stays attached without the lock while no
// other group has work, and detaches before it sleeps. A worker that runs dry spins for a bounded
// time (not a count of pauses, whose length differs between processors by more than tenfold), only
// while an open group has jobs to claim or still to be added, and only while fewer workers spin than
// the process has processors to spare, so that spinning workers never take a processor from the
// thread whose serial work they wait for.
class JobScheduler
{
public:
    using JobFunction = void* (*)(void* userData);
    using JobGroupID = int;

    // workerCount 0 runs every job on the adding thread, at once.
    JobScheduler(int workerCount, int groupCount);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // A free group opened for jobCount jobs, or -1 (logged) when every group is in use: the caller
    // then runs its work itself.
    JobGroupID OpenGroup(int jobCount);
    // Queues function(userData); its result goes to *result (when not null) before the job counts as
    // done. False for a bad group number or a job beyond the count the group was opened for.
    bool AddJob(JobGroupID group, JobFunction function, void* userData, void** result = nullptr);
    // Runs the group's unclaimed jobs on the calling thread, waits for the rest, frees the group.
    void FinishGroup(JobGroupID group);

    int GetWorkerCount() const { return m_WorkerCount; }
    int GetGroupCount() const { return m_GroupCount; }
    // Workers that found nothing to do and wait for AddJob to wake them. A job added while a worker
    // is between its last search and going to sleep does not wake it; the finishing owner runs it.
    int GetSleepingWorkerCount() const { return AtomicLoad(&m_SleepingWorkers); }

private:
    struct JobInfo
    {
        JobFunction function;
        void* userData;
        void** result;
    };

    struct JobGroup
    {
        JobGroup() : pendingCount(-1), jobsAdded(0), jobsOpened(0), nextJob(0), attachedWorkers(0), jobs(kMemDynamicArray) {}
        // -1 while free; otherwise 1 for the owner plus 1 per job it was opened for that has not
        // run (the owner's finish takes away the jobs it never added). Dropped by every thread that
        // ran jobs.
        alignas(64) volatile int pendingCount;
        // Written by the owner alone (a release store per job), read by the claimers.
        alignas(64) volatile int jobsAdded;
        // The job count the group was opened for (written by OpenGroup): idle workers spin only
        // while some open group has jobs to claim or still to be added.
        volatile int jobsOpened;
        // Claimed by the workers: kept off the adding thread's cache line.
        alignas(64) volatile int nextJob;
        alignas(64) volatile int attachedWorkers;
        alignas(64) dynamic_array<JobInfo> jobs;
        // Signalled when the pending count reaches 0.
        Semaphore doneSemaphore;
    };

    // Consecutive jobs of one group claimed together.
    struct JobRange
    {
        int group;
        int first;
        int count;
    };

    static void* WorkerLoop(void* scheduler);
    bool ClaimJobs(int group, JobRange& range);
    bool FindJobs(int& currentGroup, JobRange& range);
    void RunJobs(const JobRange& range);
    bool HasUnclaimedJobs() const;
    // Whether some open group has jobs to claim or jobs its owner has still to add; read without
    // the lock, so it may be stale for a moment (it only decides whether to go on spinning).
    bool MayGetJobsToClaim() const;
    // An idle worker's bounded spin; true when some group got jobs to claim meanwhile.
    bool SpinForJobs();
    void Detach(int& currentGroup);
    bool IsValidGroup(JobGroupID group) const { return group >= 0 && group < m_GroupCount; }

    JobGroup* m_Groups;
    int m_GroupCount;
    int m_WorkerCount;
    Thread* m_Workers;
    volatile int m_Quit;
    volatile int m_HintGroup;
    LightMutex m_Lock;
    Semaphore m_AwakeSemaphore;
    // Idle workers that may spin at once: the processors this process may run on, less one for the
    // thread that adds and finishes groups (at least 0). Set at construction.
    int m_SpinLimit;
    // Read by every AddJob, written only as workers go to sleep or are woken: a line of its own.
    alignas(64) volatile int m_SleepingWorkers;
    // Idle workers spinning now (at most m_SpinLimit): written only as workers run dry.
    alignas(64) volatile int m_SpinningWorkers;
};

// The engine's scheduler: workerCount workers (clamped to 0..128), 4 job groups. Made at engine
// start and destroyed at engine end, on the main thread; a second create keeps the first scheduler.
void CreateJobScheduler(int workerCount);
void DestroyJobScheduler();
JobScheduler& GetJobScheduler();
// Whether the engine's scheduler exists (between CreateJobScheduler and DestroyJobScheduler).
bool HasJobScheduler();
