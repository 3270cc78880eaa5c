#pragma once

// A time manager of its own in the time manager's slot for a test's life: a fixed step of
// 1 / framesPerSecond seconds per Update (the capture frame rate); the slot's earlier manager comes
// back afterwards.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/TimeManager.h"

class FixedClockForTests
{
public:
    explicit FixedClockForTests(int framesPerSecond) : m_Saved(GetManagerInSlot(kTimeManagerSlot))
    {
        m_Time = static_cast<TimeManager*>(CreateObjectOfClass(kClassTimeManager, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->Reset();
        m_Time->AwakeAfterLoad(kDefaultAwakeFromLoad);
        m_Time->SetCaptureFramerate(framesPerSecond);
        SetManagerInSlot(kTimeManagerSlot, m_Time);
    }
    ~FixedClockForTests()
    {
        SetManagerInSlot(kTimeManagerSlot, m_Saved);
        DestroyObjectNow(m_Time);
    }
    FixedClockForTests(const FixedClockForTests&) = delete;
    FixedClockForTests& operator=(const FixedClockForTests&) = delete;

    TimeManager& Time() { return *m_Time; }

private:
    Object* m_Saved;
    TimeManager* m_Time = nullptr;
};
