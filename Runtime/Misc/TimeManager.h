#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/SerializeMacros.h"

// The fixed time step until a setting says otherwise, seconds.
constexpr float kDefaultFixedDeltaTime = 0.02f;

// The engine's clock: turns the device's monotonic real time into the game's frame time. It keeps
// the dynamic clock (advanced once per frame by Update), the fixed clock (advanced in fixed time
// steps by StepFixedTime) and the active record, a copy of whichever of the two the running code
// should see: the fixed record inside the player loop's fixed-step loop, the dynamic one elsewhere.
// Global game manager in manager slot 7. Main thread only; jobs read values written before they start.
class TimeManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassTimeManager;

    // One clock's state. Times in seconds.
    struct TimeHolder
    {
        double m_CurFrameTime;
        double m_LastFrameTime;
        float m_DeltaTime;        // current - last; for the fixed record the fixed time step
        float m_SmoothDeltaTime;
        float m_SmoothingWeight;  // rises from 0 towards 1
        float m_InvDeltaTime;     // SafeInverse(delta)
    };

    TimeManager(MemoryLabel label, ObjectCreationMode mode);
    ~TimeManager() override;
    int GetClassID() const override { return kClassID; }
    // Fixed inverse and smooth delta follow the (loaded) fixed time step.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Clamps the fixed time step to 1e-4 .. 10 and raises the maximum time step to it.
    void CheckConsistency() override;

    // The stored fields: "Fixed Timestep" (the fixed record's delta), "Maximum Allowed Timestep",
    // "m_TimeScale"; floats with meta flags 2048.
    DECLARE_OBJECT_SERIALIZE()

    // Advances the dynamic clock by one frame.
    virtual void Update();
    // Grants one fixed step (true, the fixed record becomes active) or ends the fixed loop (false,
    // the dynamic record becomes active again). Never runs the fixed clock ahead of the dynamic one.
    bool StepFixedTime();
    // Moves the dynamic clock to t and re-anchors the real-time zero so the next measured frame
    // counts from now.
    void SetTime(double time);
    void ResetTime();
    // The next frame keeps the time, the one after advances by 0.02 x time scale.
    void DidFinishLoadingLevel();
    // The next frame advances by 0.02 x time scale instead of the measured gap (pause changes).
    void SetNominalNextFrame() { m_NominalNextFrame = true; }

    // Clamped to 1e-4 .. 10; raises the maximum time step when smaller.
    void SetFixedDeltaTime(float value);
    // Never below the fixed time step.
    void SetMaximumDeltaTime(float value);
    // 0 .. 100; anything else (not-a-number too) is refused with a message.
    void SetTimeScale(float value);
    void SetCaptureFramerate(int rate) { m_CaptureFramerate = rate; }

    const TimeHolder& GetActiveTime() const { return m_ActiveTime; }
    const TimeHolder& GetFixedTimeHolder() const { return m_FixedTime; }
    const TimeHolder& GetDynamicTimeHolder() const { return m_DynamicTime; }
    double GetCurTime() const { return m_ActiveTime.m_CurFrameTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.m_CurFrameTime + m_LevelLoadOffset; }
    float GetDeltaTime() const { return m_ActiveTime.m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.m_SmoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.m_InvDeltaTime; }
    double GetFixedTime() const { return m_FixedTime.m_CurFrameTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    float GetMaximumDeltaTime() const { return m_MaximumTimestep; }
    float GetTimeScale() const { return m_TimeScale; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetRenderFrameCount() const { return m_RenderFrameCount; }
    int GetCaptureFramerate() const { return m_CaptureFramerate; }
    double GetLevelLoadOffset() const { return m_LevelLoadOffset; }
    // The last measured frame's time: real time since start-up minus the zero time.
    double GetRealtime() const { return m_Realtime; }
    // True while the fixed record is active.
    bool IsUsingFixedTimeStep() const { return m_UseFixedTimeStep; }
    // Real time since the last reset.
    double GetRealtimeSinceStartup() const;

    // Byte offsets in a TimeManager of the fields scripts read in place, without a call.
    struct FieldOffsets
    {
        size_t activeTime, fixedTime, frameCount;
    };
    static FieldOffsets GetFieldOffsets();

private:
    void ApplyDelta(TimeHolder& holder, float delta);

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_SkipNextFrame;
    bool m_NominalNextFrame;
    bool m_FirstFixedFrameAfterReset;
    int m_FrameCount;
    int m_RenderFrameCount;
    int m_CaptureFramerate;
    double m_ZeroTime;
    double m_RealZeroTime;
    double m_LevelLoadOffset;
    double m_Realtime;
    bool m_UseFixedTimeStep;
    float m_TimeScale;        // serialized "m_TimeScale"
    float m_MaximumTimestep;  // serialized "Maximum Allowed Timestep"
};

// 1 / x when x > 1e-5, else 1.
inline float SafeInverse(float x) { return x > 1e-5f ? 1.0f / x : 1.0f; }

// Manager slot 7; the second form answers none while the slot is empty.
TimeManager& GetTimeManager();
TimeManager* GetTimeManagerPtr();

// The real-time clock the time manager reads: GetTimeSinceStartup (Platform/DeviceInfo.h) unless
// replaced. Tests install a clock they advance by hand; null restores the device clock.
using RealTimeSource = double (*)();
void SetRealTimeSource(RealTimeSource source);
double GetRealTimeSourceValue();

void RegisterTimeManagerClassID();
