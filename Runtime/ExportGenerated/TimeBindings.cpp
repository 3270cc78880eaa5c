/*
 * Gives scripts the time manager's values by two routes. The first functions hand out the address
 * of the manager's slot and the byte offsets of a few fields, from which a value can be read
 * without a call; the rest are plain getters and setters that fetch the manager anew on each call.
 * Both routes have to lead to the same fields, so a change to TimeManager or its TimeHolder
 * concerns both.
 */
#include "Runtime/ExportGenerated/TimeBindings.h"

#include <cstddef>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/TimeManager.h"

// The address is that of the slot, not of the manager in it. A reader must load the slot's pointer
// first, may find null there, and sees a replaced manager without asking again.
intptr_t Time_GetManagerSlotAddress() { return reinterpret_cast<intptr_t>(&GetManagerSlots().managers[kTimeManagerSlot]); }

// Sums two steps: where the active TimeHolder lies in the manager, and where the field lies in the
// holder. If the holder began at byte 64 and the field at byte 8 of it, the answer would be 72.
int Time_GetTimeOffset() { return int(TimeManager::GetFieldOffsets().activeTime + offsetof(TimeManager::TimeHolder, m_CurFrameTime)); }

int Time_GetDeltaTimeOffset() { return int(TimeManager::GetFieldOffsets().activeTime + offsetof(TimeManager::TimeHolder, m_DeltaTime)); }

int Time_GetSmoothDeltaTimeOffset() { return int(TimeManager::GetFieldOffsets().activeTime + offsetof(TimeManager::TimeHolder, m_SmoothDeltaTime)); }

// The same holder field as for the time, but in the fixedTime holder, so the two offsets differ
// only by the distance between the holders.
int Time_GetFixedTimeOffset() { return int(TimeManager::GetFieldOffsets().fixedTime + offsetof(TimeManager::TimeHolder, m_CurFrameTime)); }

// The frame count lies in the manager itself and not in a holder, so its offset needs no second
// part.
int Time_GetFrameCountOffset() { return int(TimeManager::GetFieldOffsets().frameCount); }

float Time_get_time()
{
    const TimeManager* time = GetTimeManagerPtr();
    // The cast fixes the precision scripts get: a float near 100000 seconds moves in steps of
    // 1/128, about 0.008 seconds, so small differences between late times are lost.
    return time != nullptr ? float(time->GetCurTime()) : 0.0f;
}

float Time_get_timeSinceLevelLoad()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
}

float Time_get_deltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

float Time_get_fixedTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetFixedTime()) : 0.0f;
}

float Time_get_fixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
}

// The value passes through the manager's setter, so reading the property back can give another
// number than was written.
void Time_set_fixedDeltaTime(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetFixedDeltaTime(value);
}

float Time_get_maximumDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetMaximumDeltaTime() : 0.0f;
}

void Time_set_maximumDeltaTime(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetMaximumDeltaTime(value);
}

float Time_get_smoothDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetSmoothDeltaTime() : 0.0f;
}

// Without a time manager the scale reads as 0, not 1, which a script can't tell from time that was
// stopped on purpose.
float Time_get_timeScale()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetTimeScale() : 0.0f;
}

void Time_set_timeScale(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetTimeScale(value);
}

int Time_get_frameCount()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

// A counter of its own, apart from the one get_frameCount reads, and with no offset function
// above: it is reached by call.
int Time_get_renderedFrameCount()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetRenderFrameCount() : 0;
}

float Time_get_realtimeSinceStartup()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetRealtimeSinceStartup()) : 0.0f;
}

int Time_get_captureFramerate()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCaptureFramerate() : 0;
}

void Time_set_captureFramerate(int value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetCaptureFramerate(value);
}

namespace
{
// The first six entries serve the reads in place. Their functions are not declared in the header,
// so scripts reach them by these names.
const InternalCallEntry kTimeCallEntries[] = {
    // VezerEngine.Time
    {"VezerEngine.Time::GetManagerSlotAddress", VEZER_ICALL(Time_GetManagerSlotAddress)},
    {"VezerEngine.Time::GetTimeOffset", VEZER_ICALL(Time_GetTimeOffset)},
    {"VezerEngine.Time::GetDeltaTimeOffset", VEZER_ICALL(Time_GetDeltaTimeOffset)},
    {"VezerEngine.Time::GetSmoothDeltaTimeOffset", VEZER_ICALL(Time_GetSmoothDeltaTimeOffset)},
    {"VezerEngine.Time::GetFixedTimeOffset", VEZER_ICALL(Time_GetFixedTimeOffset)},
    {"VezerEngine.Time::GetFrameCountOffset", VEZER_ICALL(Time_GetFrameCountOffset)},
    {"VezerEngine.Time::get_time", VEZER_ICALL(Time_get_time)},
    {"VezerEngine.Time::get_timeSinceLevelLoad", VEZER_ICALL(Time_get_timeSinceLevelLoad)},
    {"VezerEngine.Time::get_deltaTime", VEZER_ICALL(Time_get_deltaTime)},
    {"VezerEngine.Time::get_fixedTime", VEZER_ICALL(Time_get_fixedTime)},
    {"VezerEngine.Time::get_fixedDeltaTime", VEZER_ICALL(Time_get_fixedDeltaTime)},
    {"VezerEngine.Time::set_fixedDeltaTime", VEZER_ICALL(Time_set_fixedDeltaTime)},
    {"VezerEngine.Time::get_maximumDeltaTime", VEZER_ICALL(Time_get_maximumDeltaTime)},
    {"VezerEngine.Time::set_maximumDeltaTime", VEZER_ICALL(Time_set_maximumDeltaTime)},
    {"VezerEngine.Time::get_smoothDeltaTime", VEZER_ICALL(Time_get_smoothDeltaTime)},
    {"VezerEngine.Time::get_timeScale", VEZER_ICALL(Time_get_timeScale)},
    {"VezerEngine.Time::set_timeScale", VEZER_ICALL(Time_set_timeScale)},
    {"VezerEngine.Time::get_frameCount", VEZER_ICALL(Time_get_frameCount)},
    {"VezerEngine.Time::get_renderedFrameCount", VEZER_ICALL(Time_get_renderedFrameCount)},
    {"VezerEngine.Time::get_realtimeSinceStartup", VEZER_ICALL(Time_get_realtimeSinceStartup)},
    {"VezerEngine.Time::get_captureFramerate", VEZER_ICALL(Time_get_captureFramerate)},
    {"VezerEngine.Time::set_captureFramerate", VEZER_ICALL(Time_set_captureFramerate)},
};
} // namespace

const InternalCallTable kTimeInternalCalls = kTimeCallEntries;
