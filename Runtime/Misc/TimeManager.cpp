#include "Runtime/Misc/TimeManager.h"

#include <cmath>
#include <cstddef>

#include "Platform/DeviceInfo.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
RealTimeSource gRealTimeSource = nullptr;

constexpr float kMinimumFixedDeltaTime = 1e-4f;
constexpr float kMaximumFixedDeltaTime = 10.0f;
// The step of a frame that is not measured (after a reset, a level load or a pause change).
constexpr float kNominalFrameTime = 0.02f;
// A measured frame shorter than this advances by it instead.
constexpr float kMinimumFrameTime = 1e-5f;
// The smoothed delta's running average: new = delta x (w / weight) + old x (1 - w / weight).
constexpr float kSmoothingStep = 0.2f;

// A step that is not a number (read from damaged data or given by a script) is no step at all: the
// default one runs instead, so that the fixed loop neither spins nor stops.
float ClampFixedDeltaTime(float value)
{
    if (std::isnan(value))
        return kDefaultFixedDeltaTime;
    if (value < kMinimumFixedDeltaTime)
        return kMinimumFixedDeltaTime;
    if (value > kMaximumFixedDeltaTime)
        return kMaximumFixedDeltaTime;
    return value;
}

void ZeroHolder(TimeManager::TimeHolder& holder) { holder = TimeManager::TimeHolder{0.0, 0.0, 0.0f, 0.0f, 0.0f, 0.0f}; }
}

void SetRealTimeSource(RealTimeSource source) { gRealTimeSource = source; }

double GetRealTimeSourceValue() { return gRealTimeSource != nullptr ? gRealTimeSource() : GetTimeSinceStartup(); }

TimeManager::TimeManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
    , m_SkipNextFrame(true)
    , m_NominalNextFrame(true)
    , m_FirstFixedFrameAfterReset(true)
    , m_FrameCount(0)
    , m_RenderFrameCount(0)
    , m_CaptureFramerate(0)
    , m_ZeroTime(0.0)
    , m_RealZeroTime(0.0)
    , m_LevelLoadOffset(0.0)
    , m_Realtime(0.0)
    , m_UseFixedTimeStep(false)
    , m_TimeScale(1.0f)
    , m_MaximumTimestep(1.0f / 3.0f)
{
    ZeroHolder(m_FixedTime);
    ZeroHolder(m_DynamicTime);
    ZeroHolder(m_ActiveTime);
    m_FixedTime.m_DeltaTime = kDefaultFixedDeltaTime;
    ResetTime();
}

TimeManager::~TimeManager() = default;

void TimeManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
}

void TimeManager::CheckConsistency()
{
    m_FixedTime.m_DeltaTime = ClampFixedDeltaTime(m_FixedTime.m_DeltaTime);
    // Written so that a maximum that is not a number is raised as well.
    if (!(m_MaximumTimestep >= m_FixedTime.m_DeltaTime))
        m_MaximumTimestep = m_FixedTime.m_DeltaTime;
    // A stored scale the setter would refuse (damaged data) runs at 1: a huge scale moves the game
    // clock so far a frame that the fixed loop never catches up.
    if (!(m_TimeScale >= 0.0f && m_TimeScale <= 100.0f))
    {
        ErrorString(Format("The time manager's stored time scale %g is out of range (0 to 100); 1 is used", double(m_TimeScale)).c_str());
        m_TimeScale = 1.0f;
    }
}

void TimeManager::ApplyDelta(TimeHolder& holder, float delta)
{
    holder.m_DeltaTime = delta;
    holder.m_InvDeltaTime = SafeInverse(delta);
    holder.m_SmoothingWeight = holder.m_SmoothingWeight * (1.0f - kSmoothingStep) + kSmoothingStep;
    const float share = kSmoothingStep / holder.m_SmoothingWeight;
    holder.m_SmoothDeltaTime = delta * share + (1.0f - share) * holder.m_SmoothDeltaTime;
}

void TimeManager::SetTime(double time)
{
    m_DynamicTime.m_LastFrameTime = m_DynamicTime.m_CurFrameTime;
    m_DynamicTime.m_CurFrameTime = time;
    ApplyDelta(m_DynamicTime, float(time - m_DynamicTime.m_LastFrameTime));
    m_ActiveTime = m_DynamicTime;
    m_ZeroTime = GetRealTimeSourceValue() - m_DynamicTime.m_CurFrameTime;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;
    const double current = m_DynamicTime.m_CurFrameTime;

    if (m_CaptureFramerate >= 1)
    {
        SetTime(current + (1.0f / float(m_CaptureFramerate)) * m_TimeScale);
        return;
    }
    if (m_SkipNextFrame)
    {
        m_SkipNextFrame = false;
        return;
    }
    if (m_NominalNextFrame)
    {
        m_NominalNextFrame = false;
        SetTime(current + kNominalFrameTime * m_TimeScale);
        m_DynamicTime.m_SmoothingWeight = 0.0f;
        m_ActiveTime.m_SmoothingWeight = 0.0f;
        return;
    }

    const double now = GetRealTimeSourceValue() - m_ZeroTime;
    m_Realtime = now;
    const double elapsed = now - current;
    if (elapsed > m_MaximumTimestep)
        SetTime(current + m_MaximumTimestep * m_TimeScale);
    else if (elapsed < kMinimumFrameTime)
        SetTime(current + kMinimumFrameTime * m_TimeScale);
    else if (std::fabs(m_TimeScale - 1.0f) < 1e-6f)
    {
        // Real time as measured; the zero time stays, so the game clock follows the device clock.
        m_DynamicTime.m_LastFrameTime = current;
        m_DynamicTime.m_CurFrameTime = now;
        ApplyDelta(m_DynamicTime, float(elapsed));
        m_ActiveTime = m_DynamicTime;
    }
    else
        SetTime(current + float(elapsed) * m_TimeScale);
}

bool TimeManager::StepFixedTime()
{
    const double next = m_FixedTime.m_CurFrameTime + m_FixedTime.m_DeltaTime;
    if (next <= m_DynamicTime.m_CurFrameTime || m_FirstFixedFrameAfterReset)
    {
        m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
        if (!m_FirstFixedFrameAfterReset)
            m_FixedTime.m_CurFrameTime = next;
        m_ActiveTime = m_FixedTime;
        m_UseFixedTimeStep = true;
        m_FirstFixedFrameAfterReset = false;
        return true;
    }
    m_ActiveTime = m_DynamicTime;
    m_UseFixedTimeStep = false;
    return false;
}

void TimeManager::ResetTime()
{
    const bool playing = IsPlayMode();
    m_DynamicTime.m_CurFrameTime = 0.0;
    m_DynamicTime.m_LastFrameTime = 0.0;
    m_DynamicTime.m_DeltaTime = playing ? kNominalFrameTime : 0.0f;
    m_DynamicTime.m_InvDeltaTime = playing ? 1.0f / kNominalFrameTime : 0.0f;
    m_DynamicTime.m_SmoothDeltaTime = 0.0f;
    m_DynamicTime.m_SmoothingWeight = 0.0f;

    m_FixedTime.m_CurFrameTime = 0.0;
    m_FixedTime.m_LastFrameTime = 0.0;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;

    m_ActiveTime = m_DynamicTime;
    m_UseFixedTimeStep = false;

    m_SkipNextFrame = true;
    m_NominalNextFrame = true;
    m_FirstFixedFrameAfterReset = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;

    m_ZeroTime = GetRealTimeSourceValue();
    m_RealZeroTime = m_ZeroTime;
    m_CaptureFramerate = 0;
    m_LevelLoadOffset = 0.0;
    m_Realtime = 0.0;
}

void TimeManager::DidFinishLoadingLevel()
{
    m_LevelLoadOffset = -m_DynamicTime.m_CurFrameTime;
    m_SkipNextFrame = true;
    m_NominalNextFrame = true;
}

void TimeManager::SetFixedDeltaTime(float value)
{
    value = ClampFixedDeltaTime(value);
    m_FixedTime.m_DeltaTime = value;
    m_FixedTime.m_SmoothDeltaTime = value;
    m_FixedTime.m_InvDeltaTime = 1.0f / value;
    if (!(m_MaximumTimestep >= value))
        m_MaximumTimestep = value;
}

void TimeManager::SetMaximumDeltaTime(float value)
{
    m_MaximumTimestep = value > m_FixedTime.m_DeltaTime ? value : m_FixedTime.m_DeltaTime;
}

void TimeManager::SetTimeScale(float value)
{
    // Written so that a value that is not a number is refused as well.
    if (value >= 0.0f && value <= 100.0f)
    {
        m_TimeScale = value;
        return;
    }
    LogString("Time.timeScale is out of range. Needs to be between 0 and 100.", 0, "", 360, kLogError, 0);
}

double TimeManager::GetRealtimeSinceStartup() const { return GetRealTimeSourceValue() - m_RealZeroTime; }

// TimeManager derives from Object alone through single inheritance, so offsetof is well defined in
// practice (and a manager's slot pointer is its address); the compiler warns only because the class
// has virtual members.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
TimeManager::FieldOffsets TimeManager::GetFieldOffsets()
{
    return {offsetof(TimeManager, m_ActiveTime), offsetof(TimeManager, m_FixedTime), offsetof(TimeManager, m_FrameCount)};
}
#pragma GCC diagnostic pop

IMPLEMENT_OBJECT_SERIALIZE(TimeManager)

// The global-manager part has no fields.
template<class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    constexpr uint32_t kFlags = 2048;
    transfer.Transfer(m_FixedTime.m_DeltaTime, "Fixed Timestep", kFlags);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kFlags);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kFlags);
}

TimeManager* GetTimeManagerPtr() { return static_cast<TimeManager*>(GetManagerInSlot(kTimeManagerSlot)); }

TimeManager& GetTimeManager() { return *GetTimeManagerPtr(); }

void RegisterTimeManagerClassID()
{
    RegisterClassCallbacks(kClassTimeManager, [] { RegisterEngineClass<TimeManager>(); }, nullptr, nullptr, nullptr);
}
