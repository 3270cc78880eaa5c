/*
 * Turns queued work, timers and display links into callbacks, one turn of RunInMode at a time. A
 * turn takes over the posts from other threads and runs one source; if no source matches the mode,
 * it runs one due timer and the due links, and with nothing due it waits for the earliest of them.
 * Posts from other threads collect in a list guarded by a mutex, with an atomic flag that lets the
 * loop look without locking. A display link and its loop point at each other, so whichever goes
 * away first clears the other's pointer.
 */
#include "Platform/PlatformRunLoop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace
{
// Times that differ by less than this are the same instant (refresh times are k / 60 in doubles).
constexpr double kTimeEpsilon = 1e-9;

std::atomic<PlatformRunLoop::WaitWork*> gWaitWork{nullptr};
} // namespace

PlatformRunLoop::WaitWork* PlatformRunLoop::SetWaitWork(WaitWork* work) { return gWaitWork.exchange(work); }

double SystemClock::Now() const
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void SystemClock::WaitUntil(double time)
{
    // Written as a negation so that NaN, which compares false with everything, takes the
    // one-second limit too.
    if (!(time < 1e12)) // never wait "forever": nothing on another thread can wake the loop
        time = Now() + 1.0;
    if (time <= Now())
        return;
    timespec ts;
    // Splits the time for timespec: 12.25 gives 12 s and 250000000 ns. The clamp matters because
    // clock_nanosleep rejects a tv_nsec of one billion or more.
    ts.tv_sec = time_t(std::floor(time));
    ts.tv_nsec = long((time - std::floor(time)) * 1e9);
    if (ts.tv_nsec >= 1000000000L)
        ts.tv_nsec = 999999999L;
    // The time is absolute, so a wait broken by a signal resumes with the same ts and does not
    // grow longer.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
    {
    }
}

PlatformRunLoop& PlatformRunLoop::Main()
{
    static PlatformRunLoop loop;
    return loop;
}

PlatformRunLoop::PlatformRunLoop() : m_SystemClock(new SystemClock) { m_Clock = m_SystemClock.get(); }

PlatformRunLoop::~PlatformRunLoop()
{
    // A link that outlives the loop would otherwise call RemoveLink on a destroyed object from its
    // own destructor.
    for (LinkEntry& entry : m_Links)
        entry.link->m_Loop = nullptr;
}

void PlatformRunLoop::SetClock(PlatformClock* clock) { m_Clock = clock != nullptr ? clock : m_SystemClock.get(); }

void PlatformRunLoop::PostSource(std::function<void()> work, int modes)
{
    if (work)
        m_Sources.push_back(Source{std::move(work), modes});
}

void PlatformRunLoop::PostSourceFromAnyThread(std::function<void()> work, int modes)
{
    if (!work)
        return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_PostedMutex);
        m_Posted.push_back(Source{std::move(work), modes});
        m_HasPosted.store(true);
        // Read under the lock in which waiters count themselves: a waiter is either counted here
        // or finds the new source when it tests its condition.
        wake = m_PostedWaiters > 0;
    }
    if (wake)
        m_PostedSignal.notify_all();
    // The waiter doing the wait work checks for posts before each of its waits: a post from its own
    // thread (the work's results) is seen there, one from another thread must end that wait.
    if (m_WaitWorking.load() && m_WaitWorkThread.load() != std::this_thread::get_id())
        if (WaitWork* waitWork = gWaitWork.load())
            waitWork->EndWaiting();
}

bool PlatformRunLoop::WaitForPostedSource(double seconds)
{
    if (m_HasPosted.load(std::memory_order_acquire))
        return true;
    // The upper cap keeps the later conversion to the clock's integer duration from overflowing;
    // zero, negative and NaN become a plain check without waiting.
    seconds = seconds > 0.0 ? std::min(seconds, 1.0e6) : 0.0;
    WaitWork* waitWork = gWaitWork.load();
    // A wait entered while the wait work already runs for this loop skips it and simply blocks.
    if (waitWork != nullptr && seconds > 0.0 && !m_WaitWorking.load())
    {
        const auto start = std::chrono::steady_clock::now();
        // Stored before the flag, because a poster that sees the flag set goes on to compare its
        // own id with this one.
        m_WaitWorkThread.store(std::this_thread::get_id());
        m_WaitWorking.store(true);
        waitWork->DoWhileWaiting(*this, seconds);
        m_WaitWorking.store(false);
        if (m_HasPosted.load())
            return true;
        // The block below gets only the time left: of 0.5 s asked for, 0.2 s spent on the wait
        // work leaves 0.3 s.
        seconds -= std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds <= 0.0)
            return false;
    }
    std::unique_lock<std::mutex> lock(m_PostedMutex);
    ++m_PostedWaiters;
    const auto limit = std::chrono::duration<double>(seconds);
    m_PostedSignal.wait_for(lock, std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit),
                            [this] { return !m_Posted.empty(); });
    --m_PostedWaiters;
    return !m_Posted.empty();
}

void PlatformRunLoop::TakePostedSources()
{
    // Spares an idle turn the lock. A post that arrives just after this test is taken at the next
    // turn.
    if (!m_HasPosted.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(m_PostedMutex);
    for (Source& source : m_Posted)
        m_Sources.push_back(std::move(source));
    m_Posted.clear();
    m_HasPosted.store(false, std::memory_order_release);
}

void PlatformRunLoop::PerformAfterDelay(std::function<void()> work, double delay, int modes)
{
    if (work)
        m_Timers.push_back(Timer{std::move(work), Now() + (delay > 0.0 ? delay : 0.0), modes, m_TimerOrder++});
}

bool PlatformRunLoop::HasWorkIn(int mode) const
{
    for (const Source& s : m_Sources)
        if (s.modes & mode)
            return true;
    for (const Timer& t : m_Timers)
        if (t.modes & mode)
            return true;
    // A paused link counts as work, so a mode that holds nothing else waits out its time instead
    // of finishing.
    for (const LinkEntry& l : m_Links)
        if (l.modes & mode)
            return true;
    return false;
}

bool PlatformRunLoop::RunOneSource(int mode)
{
    for (size_t i = 0; i < m_Sources.size(); ++i)
    {
        if ((m_Sources[i].modes & mode) == 0)
            continue;
        // Moved out and erased before the call: the work may post sources, which can reallocate
        // m_Sources, or run the loop again, which must not find this source still queued.
        std::function<void()> work = std::move(m_Sources[i].work);
        m_Sources.erase(m_Sources.begin() + ptrdiff_t(i));
        work();
        return true;
    }
    return false;
}

// Runs at most one timer, so that RunInMode gets back to the sources between two timers that are
// due together.
bool PlatformRunLoop::RunDueTimers(int mode)
{
    const double now = Now();
    size_t best = m_Timers.size();
    for (size_t i = 0; i < m_Timers.size(); ++i)
    {
        const Timer& t = m_Timers[i];
        if ((t.modes & mode) == 0 || t.time > now + kTimeEpsilon)
            continue;
        // The earliest time wins, and equal times go by order of registration. With now at 2.0,
        // timers for 1.0 and 0.5 run as 0.5 first and 1.0 on a later call.
        if (best == m_Timers.size() || t.time < m_Timers[best].time ||
            (t.time == m_Timers[best].time && t.order < m_Timers[best].order))
            best = i;
    }
    if (best == m_Timers.size())
        return false;
    std::function<void()> work = std::move(m_Timers[best].work);
    m_Timers.erase(m_Timers.begin() + ptrdiff_t(best));
    work();
    return true;
}

bool PlatformRunLoop::FireDueLinks(int mode)
{
    // Collected first because a callback may add or remove links and so change m_Links. The lookup
    // before each call compares pointers only, so a link that an earlier callback destroyed is not
    // dereferenced.
    std::vector<PlatformDisplayLink*> due;
    const double now = Now();
    for (const LinkEntry& entry : m_Links)
        if ((entry.modes & mode) != 0 && !entry.link->m_Paused && entry.link->NextFireTime() <= now + kTimeEpsilon)
            due.push_back(entry.link);
    bool fired = false;
    for (PlatformDisplayLink* link : due)
    {
        // An earlier callback may have paused or removed it.
        const bool stillHere = std::any_of(m_Links.begin(), m_Links.end(),
                                           [&](const LinkEntry& e) { return e.link == link && (e.modes & mode) != 0; });
        if (!stillHere || link->m_Paused)
            continue;
        link->Fire();
        fired = true;
    }
    return fired;
}

// Sources play no part, as the loop asks only after finding none for the mode. With a deadline of
// 10, a timer at 4 and a link whose next refresh is 210 (3.5 s), the result is 3.5.
double PlatformRunLoop::NextWakeTime(int mode, double deadline) const
{
    double next = deadline;
    for (const Timer& t : m_Timers)
        if ((t.modes & mode) != 0)
            next = std::min(next, t.time);
    for (const LinkEntry& entry : m_Links)
        if ((entry.modes & mode) != 0 && !entry.link->m_Paused)
            next = std::min(next, entry.link->NextFireTime());
    return next;
}

int PlatformRunLoop::RunInMode(int mode, double seconds, bool returnAfterSourceHandled)
{
    const double deadline = Now() + (seconds > 0.0 ? seconds : 0.0);
    TakePostedSources();
    if (!HasWorkIn(mode))
        return kRunLoopRunFinished;
    for (;;)
    {
        // Cleared as it is consumed, so one Stop ends one run: a nested run takes it and the run
        // around it goes on.
        if (m_StopRequested)
        {
            m_StopRequested = false;
            return kRunLoopRunStopped;
        }
        TakePostedSources();
        if (RunOneSource(mode))
        {
            if (returnAfterSourceHandled)
                return kRunLoopRunHandledSource;
            continue;
        }
        bool any = RunDueTimers(mode);
        // The call stands on the left so that links fire even when a timer ran; with any first,
        // the short circuit would skip them.
        any = FireDueLinks(mode) || any;
        if (any)
            continue;
        if (!HasWorkIn(mode))
            return kRunLoopRunFinished;
        // Tested only after a turn that found nothing due, so a run of zero seconds still handles
        // what is already due.
        if (Now() >= deadline - kTimeEpsilon)
            return kRunLoopRunTimedOut;
        const double wake = NextWakeTime(mode, deadline);
        // On the system clock the wait goes through the posted-source signal, at most one second
        // at a time before the loop looks again. Another clock does its own waiting; a ManualClock
        // jumps straight to wake.
        if (m_Clock == m_SystemClock.get())
            WaitForPostedSource(std::min(wake - Now(), 1.0)); // a post from another thread ends the wait early
        else
            m_Clock->WaitUntil(wake);
    }
}

void PlatformRunLoop::Run()
{
    for (;;)
    {
        const int result = RunInMode(kRunLoopDefaultMode, 1.0e10, false);
        if (result == kRunLoopRunStopped || result == kRunLoopRunFinished)
            return;
    }
}

int PlatformRunLoop::RunUntil(double time) { return RunInMode(kRunLoopDefaultMode, time - Now(), false); }

void PlatformRunLoop::Reset()
{
    // Detached links see a null m_Loop, so their later Invalidate returns at once.
    for (LinkEntry& entry : m_Links)
        entry.link->m_Loop = nullptr;
    m_Links.clear();
    m_Sources.clear();
    m_Timers.clear();
    {
        std::lock_guard<std::mutex> lock(m_PostedMutex);
        m_Posted.clear();
        m_HasPosted.store(false);
    }
    m_StopRequested = false;
}

void PlatformRunLoop::RemoveLink(PlatformDisplayLink* link)
{
    m_Links.erase(std::remove_if(m_Links.begin(), m_Links.end(), [&](const LinkEntry& e) { return e.link == link; }),
                  m_Links.end());
}

PlatformDisplayLink::PlatformDisplayLink(Callback callback) : m_Callback(std::move(callback)) {}

PlatformDisplayLink::~PlatformDisplayLink() { Invalidate(); }

int64_t PlatformDisplayLink::RefreshAtOrAfter(double time, bool strict)
{
    // The 1e-7 of a refresh absorbs rounding in the product. At 0.5 s x is 30, which gives 31 when
    // strict and 30 otherwise; at 0.51 s x is 30.6 and both give 31.
    const double x = time * PlatformRunLoop::kRefreshRate;
    if (strict)
        return int64_t(std::floor(x + 1e-7)) + 1;
    return int64_t(std::ceil(x - 1e-7));
}

// Resuming only ever moves the next refresh forward: if 120 was chosen, it stays 120 at refresh
// 118 and becomes 125 at refresh 125.
void PlatformDisplayLink::SetPaused(bool paused)
{
    if (m_Paused == paused)
        return;
    m_Paused = paused;
    // Refreshes that passed while paused are not made up for.
    if (!paused && m_Loop != nullptr)
        m_NextRefresh = std::max(m_NextRefresh, RefreshAtOrAfter(m_Loop->Now(), false));
}

void PlatformDisplayLink::AddToRunLoop(PlatformRunLoop& loop, int modes)
{
    // A link is listed at most once, so it leaves the loop that holds it before it is added.
    // Adding it again to the same loop replaces its modes and restarts its phase.
    if (m_Loop != nullptr && m_Loop != &loop)
        m_Loop->RemoveLink(this);
    if (m_Loop == &loop)
        loop.RemoveLink(this);
    m_Loop = &loop;
    loop.m_Links.push_back(PlatformRunLoop::LinkEntry{this, modes});
    m_NextRefresh = RefreshAtOrAfter(loop.Now(), true);
}

void PlatformDisplayLink::Invalidate()
{
    if (m_Loop == nullptr)
        return;
    m_Loop->RemoveLink(this);
    m_Loop = nullptr;
}

void PlatformDisplayLink::Fire()
{
    // The planned time of the refresh, not the clock's reading: refresh 90 gives 1.5 even when the
    // loop gets to it late.
    m_Timestamp = NextFireTime();
    ++m_CallbackCount;
    // The next refresh is chosen before the callback, so that a pause and resume inside it keeps
    // the phase.
    m_NextRefresh += m_FrameInterval;
    m_Callback(*this);
    // The callback may have invalidated the link, which leaves no loop to ask for the time.
    if (m_Loop == nullptr)
        return;
    const double now = m_Loop->Now();
    // Skips what a slow callback missed. With interval 2, a link fired at refresh 60 has 62 next
    // (about 1.033 s); if the callback ends at 1.1 s, 66 is taken instead.
    if (NextFireTime() < now - kTimeEpsilon)
        m_NextRefresh = RefreshAtOrAfter(now, false);
}
