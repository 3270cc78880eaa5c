/*
 * Checks processor affinity by reading the masks of two real threads: the test's own and a parked
 * one that only waits. A share moves through begin, hold, release and end, and both masks are
 * compared after each step, so a change to the wrong thread shows up as well. Masks recorded at
 * the start serve as the reference for what must be restored.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <sched.h>
#include <thread>

#include "Runtime/Utilities/ProcessorShare.h"

namespace
{
cpu_set_t MaskOf(pthread_t thread)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    // A fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(pthread_getaffinity_np(thread, sizeof(mask), &mask), 0);
    return mask;
}

// A thread that waits until it is released.
class Parked
{
public:
    Parked()
        : m_Thread([this] {
              std::unique_lock<std::mutex> lock(m_Mutex);
              // The predicate covers both spurious wake-ups and a release that comes before the
              // thread starts waiting.
              m_Condition.wait(lock, [this] { return m_Released; });
          })
    {
    }
    // The flag is set under the mutex so that the waiting thread cannot miss it. The join is
    // required, because destroying a joinable std::thread terminates the process.
    ~Parked()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Released = true;
        }
        m_Condition.notify_all();
        m_Thread.join();
    }
    pthread_t Handle() { return m_Thread.native_handle(); }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Released = false;
    // Declared last so that the mutex, condition and flag exist before the thread starts using
    // them.
    std::thread m_Thread;
};
} // namespace

TEST(ProcessorShareTest, BindsTheOtherThreadOnceHoldsTheCallerOnlyWhenAskedAndGivesBothTheirMasksBack)
{
    // Declared before any share, so the thread is still alive when a share's destructor restores
    // its mask.
    Parked other;
    // The other thread starts from a mask of its own, which it must get back unchanged.
    const cpu_set_t callerBefore = MaskOf(pthread_self());
    cpu_set_t otherBefore = callerBefore;
    // Dropping the lowest processor makes the two masks differ, for example 0-3 for the caller and
    // 1-3 for the other thread, so mixing them up is noticed. With a single processor the result
    // would be an empty mask, which cannot be set.
    if (CPU_COUNT(&callerBefore) > 1)
    {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &otherBefore))
            {
                CPU_CLR(cpu, &otherBefore);
                break;
            }
        ASSERT_EQ(pthread_setaffinity_np(other.Handle(), sizeof(otherBefore), &otherBefore), 0);
    }
    auto expectMasks = [&](const cpu_set_t& caller, const cpu_set_t& bound, const char* when) {
        const cpu_set_t callerNow = MaskOf(pthread_self());
        const cpu_set_t otherNow = MaskOf(other.Handle());
        EXPECT_TRUE(CPU_EQUAL(&callerNow, &caller)) << when;
        EXPECT_TRUE(CPU_EQUAL(&otherNow, &bound)) << when;
    };
    {
        ProcessorShare share;
        share.Begin(other.Handle());
        ASSERT_TRUE(share.IsBound());
        const cpu_set_t one = MaskOf(other.Handle());
        ASSERT_EQ(CPU_COUNT(&one), 1);
        expectMasks(callerBefore, one, "bound: the caller runs free");

        share.HoldCaller();
        expectMasks(one, one, "held");
        // The caller's mask now holds one processor, so it must already be running there.
        EXPECT_TRUE(CPU_ISSET(sched_getcpu(), &one));
        share.ReleaseCaller();
        expectMasks(callerBefore, one, "released");

        share.End();
        EXPECT_FALSE(share.IsBound());
        expectMasks(callerBefore, otherBefore, "ended");

        // Once per share: a second Begin, and a hold after the end, bind nothing.
        share.Begin(other.Handle());
        share.HoldCaller();
        EXPECT_FALSE(share.IsBound());
        expectMasks(callerBefore, otherBefore, "begun again");
    }
    {
        // The destructor ends a share still bound, with the caller still held.
        ProcessorShare share;
        share.Begin(other.Handle());
        share.HoldCaller();
        EXPECT_TRUE(share.IsBound());
    }
    // Checked outside the block, once the destructor has run.
    expectMasks(callerBefore, otherBefore, "destroyed");
}

TEST(ProcessorShareTest, SharingWithItselfBindsNothing)
{
    const cpu_set_t before = MaskOf(pthread_self());
    ProcessorShare share;
    // Caller and other thread are the same here, so Begin binds nothing and the hold that follows
    // must leave the mask alone too.
    share.Begin(pthread_self());
    share.HoldCaller();
    EXPECT_FALSE(share.IsBound());
    const cpu_set_t after = MaskOf(pthread_self());
    EXPECT_TRUE(CPU_EQUAL(&after, &before));
}
