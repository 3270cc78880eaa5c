/*
 * Tests a scheduler in which an owner opens a group for a stated number of jobs, adds them, and
 * finishes the group, after which the results may be read. The jobs are small functions that
 * return a number inside a pointer, so a lost job leaves a recognisable gap. Covered are real work
 * on the workers, the limits on groups and jobs, running without workers, several owners at once,
 * and the engine-wide scheduler with its create and destroy calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <vector>

#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/Thread.h"

using testing::HasSubstr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
// The argument is a number stored in the pointer itself, so no memory has to outlive the job. A
// null pointer is simply 0.
void* Square(void* data)
{
    intptr_t value = reinterpret_cast<intptr_t>(data);
    return reinterpret_cast<void*>(value * value);
}

// Jobs of one batch: each records which thread ran it; the first blocks (bounded) until some other
// thread has run a job too, so a batch cannot finish on the owner alone while workers are around.
struct Batch
{
    // Counts jobs run by threads other than the owner. Atomic because several workers raise it
    // while job 0 may be polling it.
    std::atomic<int> ranOffOwner{0};
    std::atomic<int> ranOnWorkerNamed{0};
    pthread_t owner;
};

// Each job has its own record, so output needs no lock.
struct BatchJob
{
    Batch* batch;
    int index;
    int output;
};

void* RunBatchJob(void* data)
{
    BatchJob* job = static_cast<BatchJob*>(data);
    Batch* batch = job->batch;
    if (!pthread_equal(pthread_self(), batch->owner))
    {
        char name[32] = {};
        // The name is read from the running thread, so the test sees that helpers really are the
        // scheduler's workers and not some other thread.
        pthread_getname_np(pthread_self(), name, sizeof(name));
        if (std::strcmp(name, "VezerWorker") == 0)
            batch->ranOnWorkerNamed++;
        batch->ranOffOwner++;
    }
    if (job->index == 0)
    {
        // Bounded to 20000 sleeps of 0.1 ms, at least 2 seconds, so a scheduler whose workers
        // never run fails the test rather than hanging it. If a worker runs job 0, the count was
        // already raised above and the loop ends at once.
        for (int spin = 0; spin < 20000 && batch->ranOffOwner.load() == 0; ++spin)
            Thread::SleepSeconds(0.0001);
    }
    job->output = job->index * 3 + 1; // plain write, published by the finish
    return reinterpret_cast<void*>(intptr_t(job->index));
}
}

TEST(JobScheduler, RunsAGroupOnTheWorkersAndResultsAreVisibleAfterFinish)
{
    JobScheduler scheduler(3, 4);
    ASSERT_EQ(scheduler.GetWorkerCount(), 3);

    const int kJobs = 600;
    for (int round = 0; round < 3; ++round)
    {
        // Once every worker sleeps, the first jobs added are sure to wake one.
        for (int wait = 0; wait < 50000 && scheduler.GetSleepingWorkerCount() < 3; ++wait)
            Thread::SleepSeconds(0.0001);
        ASSERT_EQ(scheduler.GetSleepingWorkerCount(), 3);

        Batch batch;
        batch.owner = pthread_self();
        // Sized in full beforehand, because the jobs keep pointers to the elements and a growing
        // vector would move them.
        std::vector<BatchJob> jobs(kJobs);
        std::vector<void*> results(kJobs, nullptr);

        int group = scheduler.OpenGroup(kJobs);
        ASSERT_GE(group, 0);
        for (int i = 0; i < kJobs; ++i)
        {
            jobs[i] = {&batch, i, -1};
            ASSERT_TRUE(scheduler.AddJob(group, &RunBatchJob, &jobs[i], &results[i]));
        }
        // The records and the batch live on this stack frame, so they may be read or go out of
        // scope only after this returns.
        scheduler.FinishGroup(group);

        for (int i = 0; i < kJobs; ++i)
        {
            ASSERT_EQ(jobs[i].output, i * 3 + 1) << "job " << i;
            ASSERT_EQ(results[i], reinterpret_cast<void*>(intptr_t(i))) << "job " << i;
        }
        EXPECT_GT(batch.ranOffOwner.load(), 0);
        // Equal counts mean that each job run off the owner ran on a thread with the worker name.
        EXPECT_EQ(batch.ranOnWorkerNamed.load(), batch.ranOffOwner.load());
    }
}

TEST(JobScheduler, AFifthGroupIsRefusedUntilOneIsFinished)
{
    JobScheduler scheduler(2, 4);
    int groups[4];
    for (int i = 0; i < 4; ++i)
    {
        groups[i] = scheduler.OpenGroup(1);
        // Free groups are handed out from the lowest number up, which the later checks by number
        // rely on.
        ASSERT_EQ(groups[i], i);
    }
    CaptureStdout();
    EXPECT_EQ(scheduler.OpenGroup(1), -1);
    EXPECT_THAT(GetCapturedStdout(), HasSubstr("JobScheduler: too many job groups"));

    void* result = nullptr;
    ASSERT_TRUE(scheduler.AddJob(groups[2], &Square, reinterpret_cast<void*>(intptr_t(7)), &result));
    scheduler.FinishGroup(groups[2]);
    EXPECT_EQ(result, reinterpret_cast<void*>(intptr_t(49)));

    // Group 2 is the only free one now, so it must be the one returned.
    EXPECT_EQ(scheduler.OpenGroup(1), groups[2]);
    for (int g = 0; g < 4; ++g)
        scheduler.FinishGroup(g); // groups opened for jobs they never got are freed without waiting
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(scheduler.OpenGroup(0), 0);
    for (int g = 0; g < 4; ++g)
        scheduler.FinishGroup(g);
}

TEST(JobScheduler, BadGroupNumbersAreRefused)
{
    JobScheduler scheduler(1, 4);
    // With four groups the valid numbers are 0 to 3, so 4 is the first one past the end.
    for (int bad : {4, 5, -1})
    {
        CaptureStdout();
        EXPECT_FALSE(scheduler.AddJob(bad, &Square, nullptr, nullptr)) << bad;
        scheduler.FinishGroup(bad);
        std::string text = GetCapturedStdout();
        size_t first = text.find("Invalid job group ID");
        ASSERT_NE(first, std::string::npos) << bad;
        // The second search starts behind the first hit, so both calls, AddJob and FinishGroup,
        // must have logged the message.
        EXPECT_NE(text.find("Invalid job group ID", first + 1), std::string::npos) << bad;
    }
}

TEST(JobScheduler, RefusesMoreJobsThanTheGroupWasOpenedFor)
{
    JobScheduler scheduler(2, 4);
    void* results[3] = {};
    int group = scheduler.OpenGroup(2);
    ASSERT_GE(group, 0);
    EXPECT_TRUE(scheduler.AddJob(group, &Square, reinterpret_cast<void*>(intptr_t(2)), &results[0]));
    EXPECT_TRUE(scheduler.AddJob(group, &Square, reinterpret_cast<void*>(intptr_t(3)), &results[1]));
    CaptureStdout();
    EXPECT_FALSE(scheduler.AddJob(group, &Square, reinterpret_cast<void*>(intptr_t(4)), &results[2]));
    EXPECT_THAT(GetCapturedStdout(), HasSubstr("JobScheduler: more jobs added than the group was opened for"));
    scheduler.FinishGroup(group);
    EXPECT_EQ(results[0], reinterpret_cast<void*>(intptr_t(4)));
    EXPECT_EQ(results[1], reinterpret_cast<void*>(intptr_t(9)));
    // The refused job must not have run: its result would be 16, but the slot is still null.
    EXPECT_EQ(results[2], nullptr);

    // A group never opened has room for no job.
    CaptureStdout();
    EXPECT_FALSE(scheduler.AddJob(3, &Square, nullptr, nullptr));
    // Ends the capture; the text is dropped, since only the refusal matters here.
    GetCapturedStdout();
}

TEST(JobScheduler, WithoutWorkersJobsRunAtOnceOnTheAddingThread)
{
    JobScheduler scheduler(0, 4);
    EXPECT_EQ(scheduler.GetWorkerCount(), 0);
    Batch batch;
    batch.owner = pthread_self();
    // Index 5 and not 0, because job 0 waits for another thread to run something, and without
    // workers there is none. The output is 5 * 3 + 1 = 16.
    BatchJob job = {&batch, 5, -1};
    void* result = nullptr;

    int group = scheduler.OpenGroup(1);
    ASSERT_GE(group, 0);
    ASSERT_TRUE(scheduler.AddJob(group, &RunBatchJob, &job, &result));
    EXPECT_EQ(job.output, 16); // before the finish
    EXPECT_EQ(result, reinterpret_cast<void*>(intptr_t(5)));
    EXPECT_EQ(batch.ranOffOwner.load(), 0);
    scheduler.FinishGroup(group);
    EXPECT_EQ(scheduler.OpenGroup(0), group); // free again
    scheduler.FinishGroup(group);
}

namespace
{
// Each owner thread has its own record, so the plain fields need no atomics; the test reads them
// after joining the threads.
struct OwnerWork
{
    JobScheduler* scheduler;
    long sum = 0;
    int refusedOpens = 0;
};

void* OpenFillAndFinishRepeatedly(void* data)
{
    OwnerWork* work = static_cast<OwnerWork*>(data);
    const int kJobs = 40;
    void* results[kJobs];
    for (int round = 0; round < 150; ++round)
    {
        int group = work->scheduler->OpenGroup(kJobs);
        if (group < 0)
        {
            // A refused round adds nothing to the sum, so it is counted separately to tell a
            // refusal from lost jobs.
            work->refusedOpens++;
            continue;
        }
        for (int i = 0; i < kJobs; ++i)
        {
            // The array is used again each round. Without the reset, a job that never ran would
            // show the right square from the round before.
            results[i] = nullptr;
            work->scheduler->AddJob(group, &Square, reinterpret_cast<void*>(intptr_t(i)), &results[i]);
        }
        work->scheduler->FinishGroup(group);
        for (int i = 0; i < kJobs; ++i)
            work->sum += reinterpret_cast<intptr_t>(results[i]);
    }
    return nullptr;
}
}

TEST(JobScheduler, SeveralOwnersShareTheWorkersWithoutLosingJobs)
{
    JobScheduler scheduler(3, 4);
    const int kOwners = 4; // as many owners as groups: no open is ever refused
    OwnerWork work[kOwners];
    Thread owners[kOwners];
    for (int i = 0; i < kOwners; ++i)
    {
        work[i].scheduler = &scheduler;
        owners[i].Start(&OpenFillAndFinishRepeatedly, &work[i]);
    }
    for (Thread& owner : owners)
        owner.Join(false);

    long perRound = 0;
    for (int i = 0; i < 40; ++i)
        perRound += i * i;
    // The squares of 0 to 39 add up to 20540, so each owner must reach 20540 * 150 = 3081000; one
    // missing job makes the sum smaller.
    for (const OwnerWork& w : work)
    {
        EXPECT_EQ(w.refusedOpens, 0);
        EXPECT_EQ(w.sum, perRound * 150);
    }
}

TEST(JobScheduler, EngineSchedulerTakesTheCallersWorkerCountWithinItsLimits)
{
    // The engine's start asks for one worker per processor but one; at most 128 are made.
    const struct
    {
        // Values outside 0 to 128 are clamped: -1 becomes 0 and 129 becomes 128.
        int requested;
        int expected;
    } cases[] = {{7, 7},
                 {0, 0},
                 {-1, 0},
                 {3, 3},
                 {129, 128}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.requested);
        CreateJobScheduler(c.requested);
        EXPECT_EQ(GetJobScheduler().GetWorkerCount(), c.expected);
        EXPECT_EQ(GetJobScheduler().GetGroupCount(), 4);

        void* result = nullptr;
        int group = GetJobScheduler().OpenGroup(1);
        ASSERT_GE(group, 0);
        // With 0 workers the job runs inside this call, otherwise by the end of the finish. The
        // result is read after the finish, so both cases pass.
        GetJobScheduler().AddJob(group, &Square, reinterpret_cast<void*>(intptr_t(12)), &result);
        GetJobScheduler().FinishGroup(group);
        EXPECT_EQ(result, reinterpret_cast<void*>(intptr_t(144)));
        // Needed in each pass, because a create while a scheduler exists keeps the old one and its
        // worker count.
        DestroyJobScheduler();
    }
}

TEST(JobScheduler, SecondEngineCreateKeepsTheFirstScheduler)
{
    CreateJobScheduler(1);
    JobScheduler* first = &GetJobScheduler();
    CreateJobScheduler(2);
    // Both the address and the worker count are checked: the count of 1 shows that the second
    // request did not resize the existing scheduler.
    EXPECT_EQ(&GetJobScheduler(), first);
    EXPECT_EQ(GetJobScheduler().GetWorkerCount(), 1);
    DestroyJobScheduler();
}
