#pragma once

// The main thread's run loop and the display link that drives frames from it.
//
// A run loop handles, in the modes it is run in: sources (one-shot work posted by event producers
// such as touches and notifications; handling one is "a source handled"), timers (work due at a
// time) and display links (callbacks at the display's 60 Hz refresh divided by the link's frame
// interval). Time comes from a clock: the system's monotonic clock with real waiting, or a manual
// clock whose waits only move its time forward, so that headless runs are deterministic and never
// sleep. Main thread only, but for PostSourceFromAnyThread.

#include <cstdint>
#include <functional>
#include <atomic>
#include <thread>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// Modes are bits; a source, timer or link added for kRunLoopCommonModes runs in both.
enum PlatformRunLoopMode
{
    kRunLoopDefaultMode = 1,
    kRunLoopTrackingMode = 2, // while the user interface tracks a touch
    kRunLoopCommonModes = 3,
};

enum PlatformRunLoopResult
{
    kRunLoopRunFinished = 1,      // nothing to wait for in the mode
    kRunLoopRunStopped = 2,       // Stop was called
    kRunLoopRunTimedOut = 3,      // the time ran out
    kRunLoopRunHandledSource = 4, // a source was handled and the caller asked to return after one
};

class PlatformClock
{
public:
    virtual ~PlatformClock() = default;
    // Seconds on a monotonic scale.
    virtual double Now() const = 0;
    // Returns when Now() has reached time (at once when it has already).
    virtual void WaitUntil(double time) = 0;
};

// The monotonic system clock; waits sleep.
class SystemClock : public PlatformClock
{
public:
    double Now() const override;
    void WaitUntil(double time) override;
};

// A clock that stands still until waited on or advanced; waiting moves it to the awaited time.
class ManualClock : public PlatformClock
{
public:
    explicit ManualClock(double start = 0.0) : m_Time(start) {}
    double Now() const override { return m_Time; }
    void WaitUntil(double time) override
    {
        if (time > m_Time)
            m_Time = time;
    }
    void Advance(double seconds) { m_Time += seconds > 0.0 ? seconds : 0.0; }

private:
    double m_Time;
};

class PlatformDisplayLink;

class PlatformRunLoop
{
public:
    // The display refresh the links count, in hertz; refresh k happens at time k / 60.
    static constexpr double kRefreshRate = 60.0;

    // The main thread's loop, on the system clock until SetClock.
    static PlatformRunLoop& Main();

    PlatformRunLoop();
    ~PlatformRunLoop();
    PlatformRunLoop(const PlatformRunLoop&) = delete;
    PlatformRunLoop& operator=(const PlatformRunLoop&) = delete;

    // The clock is not owned; null goes back to the system clock.
    void SetClock(PlatformClock* clock);
    PlatformClock& GetClock() const { return *m_Clock; }
    double Now() const { return m_Clock->Now(); }

    // Work handled once, in order, by a run in one of the modes.
    void PostSource(std::function<void()> work, int modes = kRunLoopCommonModes);
    // PostSource from any thread (worker threads hand results to the main thread this way); the
    // work joins the sources at the loop's next turn, in the order posted.
    void PostSourceFromAnyThread(std::function<void()> work, int modes = kRunLoopCommonModes);
    // Blocks until a source posted from another thread is waiting to be taken, or at most seconds
    // of real time (posts come from real threads, whatever the loop's clock); true when one is.
    // A caller waiting for another thread's result (a download's events) waits here instead of
    // spinning the loop, which would take the core from the thread it waits for.
    // When work that posts here (the URL loader's transfers) is registered with SetWaitWork, the
    // waiting thread first does that work itself for the wait, instead of sleeping until another
    // thread has done it and handed the result over.
    bool WaitForPostedSource(double seconds);
    // Whether a source posted from another thread is waiting to be taken. Any thread.
    bool HasPostedSource() const { return m_HasPosted.load(); }

    // Work another thread normally does and posts the results of to a loop, which a thread about to
    // block in WaitForPostedSource may do itself for the wait.
    class WaitWork
    {
    public:
        virtual ~WaitWork() = default;
        // Does the work on the calling thread until the loop has a posted source, the time runs out
        // or nothing is left to do; false when it could not take the work up at all. The waiter
        // blocks as usual for what remains of its time unless a source was posted.
        virtual bool DoWhileWaiting(PlatformRunLoop& loop, double seconds) = 0;
        // Any thread: a source was posted to a loop whose waiter is in DoWhileWaiting; ends it soon.
        virtual void EndWaiting() = 0;
    };
    // The one wait work of the process (null: none); not owned. Returns the one before.
    static WaitWork* SetWaitWork(WaitWork* work);
    // Work run once when the clock reaches now + delay, in a run of one of the modes (a delay of 0
    // runs it at the next turn of the loop, after the current work has returned).
    void PerformAfterDelay(std::function<void()> work, double delay, int modes = kRunLoopDefaultMode);

    // Runs the loop in one mode for at most seconds: sources first (returning after the first when
    // returnAfterSourceHandled), then due timers, then due display links, waiting on the clock for
    // the next of them when nothing is due (on the system clock a post from another thread ends that
    // wait early). Re-entrant: a callback may run the loop in another mode.
    int RunInMode(int mode, double seconds, bool returnAfterSourceHandled);
    // Runs the default mode until Stop (or until nothing is left to wait for). On a manual clock a
    // wait with nothing due moves the clock far ahead: step such clocks with RunUntil instead.
    void Run();
    // Runs the default mode until the clock reaches the time (or until Stop).
    int RunUntil(double time);
    // Makes the innermost run return kRunLoopRunStopped.
    void Stop() { m_StopRequested = true; }

    // Drops every source, timer and link (for tests); the clock stays.
    void Reset();

private:
    friend class PlatformDisplayLink;
    struct Source
    {
        std::function<void()> work;
        int modes;
    };
    struct Timer
    {
        std::function<void()> work;
        double time;
        int modes;
        uint64_t order;
    };
    struct LinkEntry
    {
        PlatformDisplayLink* link;
        int modes;
    };
    bool HasWorkIn(int mode) const;
    void TakePostedSources();
    bool RunOneSource(int mode);
    bool RunDueTimers(int mode);
    bool FireDueLinks(int mode);
    double NextWakeTime(int mode, double deadline) const;
    void RemoveLink(PlatformDisplayLink* link);

    PlatformClock* m_Clock;
    std::unique_ptr<SystemClock> m_SystemClock;
    std::vector<Source> m_Sources;
    std::vector<Timer> m_Timers;
    std::vector<LinkEntry> m_Links;
    uint64_t m_TimerOrder = 0;
    bool m_StopRequested = false;
    std::mutex m_PostedMutex;
    std::vector<Source> m_Posted; // guarded by m_PostedMutex
    std::atomic<bool> m_HasPosted{false};
    std::condition_variable m_PostedSignal; // with m_PostedMutex: a post or the end of a wait
    int m_PostedWaiters = 0;                // guarded by m_PostedMutex
    // The thread in the wait work's DoWhileWaiting for this loop; a post from another one ends it.
    std::atomic<bool> m_WaitWorking{false};
    std::atomic<std::thread::id> m_WaitWorkThread{};
};

// Calls its callback once every frame-interval refreshes of the display while it is not paused
// and its run loop runs in one of the link's modes. A refresh missed because the loop was busy is
// dropped, not made up for.
class PlatformDisplayLink
{
public:
    using Callback = std::function<void(PlatformDisplayLink&)>;

    explicit PlatformDisplayLink(Callback callback);
    ~PlatformDisplayLink();
    PlatformDisplayLink(const PlatformDisplayLink&) = delete;
    PlatformDisplayLink& operator=(const PlatformDisplayLink&) = delete;

    // Refreshes per callback; values below 1 become 1. Set inside a callback, it applies from the
    // gap after the next one (the coming refresh is chosen when a callback starts).
    void SetFrameInterval(int interval) { m_FrameInterval = interval < 1 ? 1 : interval; }
    int GetFrameInterval() const { return m_FrameInterval; }
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }

    // The first callback comes at the first refresh after now.
    void AddToRunLoop(PlatformRunLoop& loop, int modes);
    // Leaves the run loop for good.
    void Invalidate();

    // The time of the refresh of the current (or last) callback.
    double GetTimestamp() const { return m_Timestamp; }
    uint64_t GetCallbackCount() const { return m_CallbackCount; }

private:
    friend class PlatformRunLoop;
    double NextFireTime() const { return double(m_NextRefresh) / PlatformRunLoop::kRefreshRate; }
    // The first refresh index at or after the time (strictly after when strict).
    static int64_t RefreshAtOrAfter(double time, bool strict);
    void Fire();

    Callback m_Callback;
    PlatformRunLoop* m_Loop = nullptr;
    int m_FrameInterval = 1;
    bool m_Paused = false;
    int64_t m_NextRefresh = 0;
    double m_Timestamp = 0.0;
    uint64_t m_CallbackCount = 0;
};
