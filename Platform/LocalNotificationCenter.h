#pragma once

// Local notifications of this host: scheduled notifications are delivered to the application's
// handler ("didReceiveLocalNotification") when the main run loop's clock, mapped to wall time,
// passes their fire date. Wall time is seconds since 2001-01-01 00:00:00 UTC; the mapping is
// fixed when the centre is made (wall now = wall at anchor + clock now - clock at anchor), so a
// manual clock steps delivery in tests. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/PropertyListValue.h"

// Calendar units a notification may repeat by (the platform's values).
enum NotificationCalendarUnit
{
    kCalendarUnitNone = 0,
    kCalendarUnitWeek = 256,
    kCalendarUnitDay = 16,
    kCalendarUnitHour = 32,
    kCalendarUnitMinute = 64,
};

struct PlatformLocalNotification
{
    uint64_t identity = 0;   // the same for every copy of one notification
    double fireDate = 0.0;   // wall seconds; 0: none (fires at once when scheduled)
    std::optional<std::string> timeZone;
    int repeatInterval = kCalendarUnitNone;
    int repeatCalendar = -1; // calendar index, -1: none set
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;
    bool hasAction = true;
    std::optional<std::string> alertLaunchImage;
    int applicationIconBadgeNumber = 0;
    std::optional<std::string> soundName;
    PropertyListValue userInfo; // a dictionary or null

    // A new notification with an identity of its own.
    static PlatformLocalNotification Make();
};

class LocalNotificationCenter
{
public:
    typedef std::function<void(const PlatformLocalNotification&)> ReceiveHandler;

    static LocalNotificationCenter& Main();

    void SetReceiveHandler(ReceiveHandler handler) { m_Handler = std::move(handler); }
    void SetWallClockAnchor(double wallSeconds, double clockTime);
    double WallNow() const;

    // Keeps a copy and delivers it at its fire date (at once when it is past or unset). A
    // notification repeating by minute, hour, day or week stays scheduled, its fire date moved on.
    void Schedule(const PlatformLocalNotification& notification);
    // Delivers a copy on the next turn of the run loop.
    void PresentNow(const PlatformLocalNotification& notification);
    // Removes every scheduled copy of the notification.
    void Cancel(const PlatformLocalNotification& notification);
    void CancelAll();
    const std::vector<PlatformLocalNotification>& GetScheduled() const { return m_Scheduled; }

    // Clears the schedule and the handler, and anchors wall time to the clock's present again.
    void Reset();

private:
    LocalNotificationCenter();
    void Arm(uint64_t identity, uint64_t generation, double fireDate);
    void Fire(uint64_t identity, uint64_t generation);

    ReceiveHandler m_Handler;
    std::vector<PlatformLocalNotification> m_Scheduled;
    std::vector<uint64_t> m_Generations; // per scheduled entry: a fired timer of an older one does nothing
    uint64_t m_NextGeneration = 1;
    double m_WallAtAnchor = 0.0;
    double m_ClockAtAnchor = 0.0;
};

// Wall time of the system clock, seconds since 2001-01-01 00:00:00 UTC.
double SystemWallSecondsSince2001();
