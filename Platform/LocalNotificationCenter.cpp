/*
 * Keeps scheduled notifications and delivers them through one-shot run loop timers. Schedule
 * stores a copy with a fresh generation, and Arm posts a timer carrying the identity and that
 * generation; Fire delivers only if it still finds the pair. Cancelling just removes entries, and
 * their timers later match nothing. m_Scheduled and m_Generations are parallel, so every insertion
 * and removal must touch both at the same index.
 */
#include "Platform/LocalNotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "Platform/PlatformRunLoop.h"

namespace
{
// Seconds from 1970-01-01 to 2001-01-01.
const double kSecondsFrom1970To2001 = 978307200.0;

double RepeatSeconds(int unit)
{
    switch (unit)
    {
    case kCalendarUnitMinute: return 60.0;
    case kCalendarUnitHour: return 3600.0;
    case kCalendarUnitDay: return 86400.0;
    case kCalendarUnitWeek: return 7 * 86400.0;
    default: return 0.0; // other units (months, years) deliver once
    }
}
} // namespace

PlatformLocalNotification PlatformLocalNotification::Make()
{
    // Counting starts at 1, so the default identity 0 is never handed out.
    static std::atomic<uint64_t> next{1};
    PlatformLocalNotification notification;
    notification.identity = next++;
    return notification;
}

double SystemWallSecondsSince2001()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() - kSecondsFrom1970To2001;
}

LocalNotificationCenter& LocalNotificationCenter::Main()
{
    static LocalNotificationCenter center;
    return center;
}

LocalNotificationCenter::LocalNotificationCenter() { SetWallClockAnchor(SystemWallSecondsSince2001(), PlatformRunLoop::Main().Now()); }

void LocalNotificationCenter::SetWallClockAnchor(double wallSeconds, double clockTime)
{
    m_WallAtAnchor = wallSeconds;
    m_ClockAtAnchor = clockTime;
}

// With an anchor of wall 1000 at clock 50, clock 53 gives 1003.
double LocalNotificationCenter::WallNow() const { return m_WallAtAnchor + (PlatformRunLoop::Main().Now() - m_ClockAtAnchor); }

void LocalNotificationCenter::Schedule(const PlatformLocalNotification& notification)
{
    // Scheduling the same notification twice makes two entries, told apart only by generation.
    const uint64_t generation = m_NextGeneration++;
    m_Scheduled.push_back(notification);
    m_Generations.push_back(generation);
    Arm(notification.identity, generation, notification.fireDate);
}

void LocalNotificationCenter::Arm(uint64_t identity, uint64_t generation, double fireDate)
{
    const double delay = std::max(0.0, fireDate - WallNow());
    PlatformRunLoop::Main().PerformAfterDelay([this, identity, generation] { Fire(identity, generation); }, delay,
                                              kRunLoopCommonModes);
}

void LocalNotificationCenter::Fire(uint64_t identity, uint64_t generation)
{
    for (size_t i = 0; i < m_Scheduled.size(); ++i)
    {
        if (m_Scheduled[i].identity != identity || m_Generations[i] != generation)
            continue;
        // Copied before the entry is moved on or erased, so the handler sees the fire date that
        // was due.
        const PlatformLocalNotification delivered = m_Scheduled[i];
        const double repeat = RepeatSeconds(delivered.repeatInterval);
        if (repeat > 0.0)
        {
            // The next occurrence after now, however many were missed.
            PlatformLocalNotification& next = m_Scheduled[i];
            const double now = WallNow();
            // With a fire date of 100, a repeat of 60 and now at 230, this steps to 160, 220 and
            // 280: one delivery covers the missed ones.
            while (next.fireDate <= now)
                next.fireDate += repeat;
            m_Generations[i] = m_NextGeneration++;
            Arm(identity, m_Generations[i], next.fireDate);
        }
        else
        {
            m_Scheduled.erase(m_Scheduled.begin() + i);
            m_Generations.erase(m_Generations.begin() + i);
        }
        // The handler runs after the schedule is updated and just before the return, so it may
        // schedule or cancel without upsetting the loop.
        if (m_Handler)
            m_Handler(delivered);
        return;
    }
}

void LocalNotificationCenter::PresentNow(const PlatformLocalNotification& notification)
{
    // Never enters m_Scheduled, so Cancel does not reach it; the handler used is the one set when
    // the source runs.
    PlatformRunLoop::Main().PostSource([this, notification] {
        if (m_Handler)
            m_Handler(notification);
    });
}

void LocalNotificationCenter::Cancel(const PlatformLocalNotification& notification)
{
    // Walks backwards so that erasing an entry does not shift those still to be checked.
    for (size_t i = m_Scheduled.size(); i-- > 0;)
        if (m_Scheduled[i].identity == notification.identity)
        {
            m_Scheduled.erase(m_Scheduled.begin() + i);
            m_Generations.erase(m_Generations.begin() + i);
        }
}

void LocalNotificationCenter::CancelAll()
{
    m_Scheduled.clear();
    m_Generations.clear();
}

void LocalNotificationCenter::Reset()
{
    // m_NextGeneration is not restarted, so a timer left from before cannot match an entry
    // scheduled later.
    CancelAll();
    m_Handler = nullptr;
    SetWallClockAnchor(SystemWallSecondsSince2001(), PlatformRunLoop::Main().Now());
}
