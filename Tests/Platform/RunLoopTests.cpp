// The run loop and the display link on a manual clock: frames at 60 Hz divided by the frame
// interval, pauses that drop refreshes, the nested tracking-mode run of a frame, and timers.
#include "Platform/PlatformRunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{
class RunLoopTest : public testing::Test
{
protected:
    void SetUp() override { m_Loop.SetClock(&m_Clock); }
    ManualClock m_Clock;
    PlatformRunLoop m_Loop;
};
} // namespace

TEST_F(RunLoopTest, DisplayLinkFiresEveryIntervalRefreshes)
{
    for (int interval : {1, 2, 3, 4})
    {
        std::vector<double> stamps;
        PlatformDisplayLink link([&](PlatformDisplayLink& l) { stamps.push_back(l.GetTimestamp()); });
        link.SetFrameInterval(interval);
        const double start = m_Clock.Now();
        link.AddToRunLoop(m_Loop, kRunLoopCommonModes);
        EXPECT_EQ(m_Loop.RunUntil(start + 1.0), kRunLoopRunTimedOut);
        EXPECT_EQ(int(stamps.size()), 60 / interval) << interval;
        for (size_t i = 1; i < stamps.size(); ++i)
            EXPECT_NEAR(stamps[i] - stamps[i - 1], interval / 60.0, 1e-9) << interval;
        link.Invalidate();
    }
}

TEST_F(RunLoopTest, IntervalBelowOneCountsAsOne)
{
    PlatformDisplayLink link([](PlatformDisplayLink&) {});
    link.SetFrameInterval(0);
    EXPECT_EQ(link.GetFrameInterval(), 1);
}

TEST_F(RunLoopTest, PausedLinkDropsRefreshesAndResumesOnTheNextOne)
{
    int frames = 0;
    PlatformDisplayLink link([&](PlatformDisplayLink&) { ++frames; });
    link.AddToRunLoop(m_Loop, kRunLoopCommonModes);
    m_Loop.RunUntil(0.5);
    EXPECT_EQ(frames, 30);
    link.SetPaused(true);
    m_Loop.RunUntil(1.0 + 0.5 / 60.0);
    EXPECT_EQ(frames, 30);
    link.SetPaused(false);
    m_Loop.RunUntil(1.0 + 0.9 / 60.0); // no burst of the missed ones
    EXPECT_EQ(frames, 30);
    m_Loop.RunUntil(1.0 + 1.0 / 60.0);
    EXPECT_EQ(frames, 31);
}

// A frame pauses its link, runs the loop in tracking mode 1 ms at a time while each run handles a
// source, and resumes: events that arrived meanwhile (common modes) are handled inside the frame,
// default-mode work waits for the outer loop, and the frame rhythm is kept.
TEST_F(RunLoopTest, NestedTrackingRunHandlesQueuedEventsInsideTheFrame)
{
    std::vector<std::string> log;
    std::vector<int> results;
    PlatformDisplayLink link([&](PlatformDisplayLink& l) {
        log.push_back("frame");
        l.SetPaused(true);
        if (l.GetCallbackCount() == 1)
        {
            m_Loop.PostSource([&] { log.push_back("touch"); });
            m_Loop.PostSource([&] { log.push_back("default-mode work"); }, kRunLoopDefaultMode);
            m_Loop.PostSource([&] { log.push_back("touch"); });
        }
        int result;
        while ((result = m_Loop.RunInMode(kRunLoopTrackingMode, 0.001, true)) == kRunLoopRunHandledSource)
            results.push_back(result);
        results.push_back(result);
        l.SetPaused(false);
    });
    link.AddToRunLoop(m_Loop, kRunLoopCommonModes);
    m_Loop.RunUntil(2.5 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "touch", "touch", "default-mode work", "frame"}));
    EXPECT_EQ(results, (std::vector<int>{kRunLoopRunHandledSource, kRunLoopRunHandledSource, kRunLoopRunTimedOut,
                                         kRunLoopRunTimedOut}));
    EXPECT_EQ(link.GetCallbackCount(), 2u);
    EXPECT_NEAR(link.GetTimestamp(), 2.0 / 60.0, 1e-9);
}

TEST_F(RunLoopTest, TrackingRunReportsEachHandledSource)
{
    std::vector<std::string> log;
    m_Loop.PostSource([&] { log.push_back("a"); });
    m_Loop.PostSource([&] { log.push_back("b"); });
    EXPECT_EQ(m_Loop.RunInMode(kRunLoopTrackingMode, 0.001, true), kRunLoopRunHandledSource);
    EXPECT_EQ(m_Loop.RunInMode(kRunLoopTrackingMode, 0.001, true), kRunLoopRunHandledSource);
    EXPECT_EQ(m_Loop.RunInMode(kRunLoopTrackingMode, 0.001, true), kRunLoopRunFinished);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RunLoopTest, DelayedWorkRunsOnALaterTurnAtItsTimeAndStopEndsRun)
{
    std::vector<std::string> log;
    m_Loop.PerformAfterDelay([&] { log.push_back("late"); }, 0.5);
    m_Loop.PerformAfterDelay([&] {
        log.push_back("now");
        m_Loop.PerformAfterDelay([&] { log.push_back("next turn"); }, 0.0);
    }, 0.0);
    m_Loop.PerformAfterDelay([&] { log.push_back("tracking only"); }, 0.0, kRunLoopTrackingMode);
    m_Loop.RunUntil(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "next turn"}));
    m_Loop.PerformAfterDelay([&] { m_Loop.Stop(); }, 0.5);
    m_Loop.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"now", "next turn", "late"}));
    EXPECT_NEAR(m_Clock.Now(), 0.75, 1e-9);
}

TEST_F(RunLoopTest, SystemClockWaitsForRealTime)
{
    SystemClock clock;
    const double start = clock.Now();
    clock.WaitUntil(start + 0.002);
    EXPECT_GE(clock.Now() - start, 0.002);
}

// A post from another thread ends both waits at once: the caller's wait for posted work, and a
// run on the system clock waiting for a far timer; with nothing posted the wait runs its time out.
TEST(RunLoopPostedWaitTest, APostFromAnotherThreadEndsTheWaits)
{
    PlatformRunLoop loop;
    SystemClock clock;
    double start = clock.Now();
    EXPECT_FALSE(loop.WaitForPostedSource(0.02));
    EXPECT_GE(clock.Now() - start, 0.02);

    bool ran = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.PostSourceFromAnyThread([&] { ran = true; }, kRunLoopDefaultMode);
    });
    start = clock.Now();
    EXPECT_TRUE(loop.WaitForPostedSource(30.0));
    EXPECT_LT(clock.Now() - start, 10.0);
    poster.join();
    EXPECT_TRUE(loop.WaitForPostedSource(0.0)); // still waiting to be taken
    EXPECT_EQ(loop.RunInMode(kRunLoopDefaultMode, 0.0, false), kRunLoopRunFinished);
    EXPECT_TRUE(ran);

    ran = false;
    loop.PerformAfterDelay([] {}, 30.0);
    std::thread second([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.PostSourceFromAnyThread([&] { ran = true; }, kRunLoopDefaultMode);
    });
    start = clock.Now();
    EXPECT_EQ(loop.RunInMode(kRunLoopDefaultMode, 30.0, true), kRunLoopRunHandledSource);
    EXPECT_LT(clock.Now() - start, 10.0);
    EXPECT_TRUE(ran);
    second.join();
}

// The wait work runs on the waiting thread first: work that posts to the loop ends the wait with
// its source; work with nothing to do leaves the rest of the time to the blocking wait, which a
// post from another thread still ends. Only a post from another thread ends the work early.
TEST(RunLoopPostedWaitTest, TheWaitWorkRunsOnTheWaitingThreadFirst)
{
    struct Work : PlatformRunLoop::WaitWork
    {
        std::thread::id waiter;
        int calls = 0;
        bool posts = false;
        bool blocks = false; // until ended
        std::atomic<int> ended{0};
        bool DoWhileWaiting(PlatformRunLoop& loop, double seconds) override
        {
            waiter = std::this_thread::get_id();
            ++calls;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (blocks && ended.load() == 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (blocks)
                return true;
            if (!posts)
                return false;
            loop.PostSourceFromAnyThread([] {}, kRunLoopDefaultMode);
            return true;
        }
        void EndWaiting() override { ++ended; }
    } work;
    PlatformRunLoop::WaitWork* const before = PlatformRunLoop::SetWaitWork(&work);
    PlatformRunLoop loop;

    work.posts = true;
    EXPECT_TRUE(loop.WaitForPostedSource(30.0));
    EXPECT_EQ(work.calls, 1);
    EXPECT_EQ(work.waiter, std::this_thread::get_id());
    EXPECT_EQ(work.ended.load(), 0) << "the waiter's own post needs no wake-up";
    EXPECT_EQ(loop.RunInMode(kRunLoopDefaultMode, 0.0, false), kRunLoopRunFinished);

    work.posts = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(loop.WaitForPostedSource(0.02));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20)) << "the blocking wait had the rest";
    EXPECT_EQ(work.calls, 2);

    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.PostSourceFromAnyThread([] {}, kRunLoopDefaultMode);
    });
    EXPECT_TRUE(loop.WaitForPostedSource(30.0));
    poster.join();
    EXPECT_EQ(work.ended.load(), 0) << "no wait work was running";
    EXPECT_EQ(loop.RunInMode(kRunLoopDefaultMode, 0.0, false), kRunLoopRunFinished);

    work.blocks = true;
    std::thread during([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.PostSourceFromAnyThread([] {}, kRunLoopDefaultMode);
    });
    const auto blocked = std::chrono::steady_clock::now();
    EXPECT_TRUE(loop.WaitForPostedSource(30.0));
    EXPECT_LT(std::chrono::steady_clock::now() - blocked, std::chrono::seconds(5));
    EXPECT_EQ(work.ended.load(), 1) << "the other thread's post ended the work";
    during.join();
    PlatformRunLoop::SetWaitWork(before);
}
