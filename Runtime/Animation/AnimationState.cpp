/*
 * Moves one clip's playback through time and reports when it has stopped. AdvanceTime is the hub:
 * it adds the scaled step to an unwrapped double time, derives the wrapped float time, sends the
 * events passed on the way through SendEventsUpTo, and last runs the fades, which may end in Stop.
 * Event handlers can call SetTime, SetSpeed or Stop on the same state in the middle of a step;
 * they signal this through m_EventPosition and m_WrappedTime, so both are checked after an event
 * fires. Changes that affect binding or sorting only set dirty bits for the owner to collect.
 */
#include "Runtime/Animation/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationScriptCalls.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Just above the 0.0001 blend threshold (float bits 0x38D1ECC8): a stopped state's final sample
// decides the curves nobody else drives and is negligible elsewhere.
constexpr float kFinalSampleWeight = 0.000100100006f;

// Zero is a sign of its own, so pausing (1 to 0) and resuming (0 to 1) both count as a change of
// direction.
int Sign(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}

double CurrentAnimationTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

float WrapStateTime(float t, float start, float stop, int wrapMode)
{
    if (start <= t && t < stop)
        return t;
    // Both modes hold the nearer end: a time at or past the stop gives the stop, one before the
    // start gives the start.
    if (wrapMode == kWrapOnce || wrapMode == kWrapClampForever)
        return t >= stop ? stop : start;
    const float length = stop - start;
    if ((wrapMode == kWrapLoop || wrapMode == kWrapPingPong) && !(length > 0.0f))
        return start;  // no period to wrap into
    const float d = t - start;
    // On a range of 0 to 2, 2.5 gives 0.5 and -0.5 gives 1.5, because floor rounds towards minus
    // infinity.
    if (wrapMode == kWrapLoop)
        return start + (d - length * std::floor(d / length));
    // A triangle wave with a period of twice the length: on 0 to 2, 2.5 is half a unit into the
    // way back and gives 1.5.
    if (wrapMode == kWrapPingPong)
        return start + length - std::fabs(d - 2.0f * length * std::floor(d / (2.0f * length)) - length);
    // The default mode and unknown ones leave the time unwrapped, even outside the range.
    return t;
}

AnimationState::AnimationState() : m_ClipNode(this) {}

AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    ClearCurves();
    // The node is a member of this state, so it must leave the clip's user list before its memory
    // goes away.
    m_ClipNode.RemoveFromList();
    if (m_WrapperHandle != 0)
        GetAnimationScriptCalls().ReleaseStateWrapper(m_WrapperHandle);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone)
{
    m_Clip = clip;
    m_IsClone = isClone;
    if (clip != nullptr)
    {
        // Without a clip the range, name and list node are left untouched.
        clip->GetRange(m_Start, m_Stop);
        clip->GetStateUsers().PushBack(m_ClipNode);
        m_Name = name;
        m_HasEvents = !clip->GetEvents().empty();
    }
    m_BlendMode = kBlend;
    m_Weight = 0;
    m_FadeOutLength = 0;
    m_WrappedTime = 0;
    m_EventIndex = -1;
    m_Time = 0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = 1.0f;
    m_SyncedSpeed = 1.0f;
    m_Fading = m_Enabled = m_StopWhenFaded = m_AutoCleanup = m_AutoFadeStarted = m_Destroy = false;
    m_EventPosition = kEventIndexLost;
    // Needs the range and the speed set above, since it derives the wrapped time and the stop time
    // from them.
    SetWrapMode(wrapMode);
    m_Time = 0;
    m_WrappedTime = WrapStateTime(0, m_Start, m_Stop, m_WrapMode);
    m_EventPosition = kEventIndexLost;
    m_DirtyMask = kRebindDirty | kSortDirty;
}

void AnimationState::SetEnabled(bool enabled)
{
    // Without this the first step after enabling would cover all the time spent disabled. Enabling
    // an enabled state leaves the clock alone.
    if (enabled && !m_Enabled)
        m_LastGlobalTime = CurrentAnimationTime();
    m_Enabled = enabled;
}

void AnimationState::SetTime(double t)
{
    m_Time = t;
    m_WrappedTime = WrapStateTime(float(t), m_Start, m_Stop, m_WrapMode);
    m_EventPosition = kEventIndexLost;
}

void AnimationState::UpdateStopTime()
{
    // Only these two modes end by themselves, at the end that lies in the direction of play; the
    // others get an infinity that is never reached.
    if (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce)
        m_StopTime = m_Speed >= 0 ? m_Stop : m_Start;
    else
        m_StopTime = m_Speed >= 0 ? kInfinity : -kInfinity;
}

void AnimationState::SetSpeed(float speed)
{
    // The index still points at the event that set the speed to 0. That event has been sent, so
    // play resumes at its neighbour in the new direction.
    if (m_EventPosition == kRestingOnEvent && speed != 0)
    {
        int direction = speed > 0 ? 1 : -1;
        if (m_WrapMode == kWrapPingPong && m_Stop > m_Start)
        {
            // In an odd half of ping-pong the clip runs backwards: on 0 to 2, time 2.5 is in half
            // 1, so a positive speed moves towards lower event times.
            const double phase = std::floor((m_Time - m_Start) / (m_Stop - m_Start));
            if (std::fmod(std::fabs(phase), 2.0) == 1.0)
                direction = -direction;
        }
        m_EventPosition = kEventIndexValid;
        m_EventIndex += direction;
    }
    else if (Sign(m_Speed) != Sign(speed))
        m_EventPosition = kEventIndexLost;
    m_Speed = m_SyncedSpeed = speed;
    UpdateStopTime();
}

void AnimationState::SetWrapMode(int mode)
{
    // The unwrapped time is kept: on 0 to 2, time 2.5 shows as 0.5 in loop and as 1.5 after a
    // switch to ping-pong.
    m_WrapMode = mode;
    m_WrappedTime = WrapStateTime(float(m_Time), m_Start, m_Stop, mode);
    UpdateStopTime();
}

void AnimationState::SetLayer(int layer)
{
    m_Layer = layer;
    m_DirtyMask |= kSortDirty;
}

void AnimationState::AddMixingTransform(Transform& transform, bool recursive)
{
    // Emplace does not overwrite, so a transform that is already listed keeps its first recursive
    // flag.
    m_MixingTransforms.emplace(transform.GetInstanceID(), recursive);
    m_DirtyMask |= kRebindDirty;
}

void AnimationState::RemoveMixingTransform(Transform& transform)
{
    if (m_MixingTransforms.erase(transform.GetInstanceID()) == 0)
        ErrorString(Format("RemoveMixingTransform couldn't find transform '%s' in a list of mixing transforms. You can only remove transforms "
                           "that have been added through AddMixingTransform",
                           transform.GetName())
                        .c_str());
    m_DirtyMask |= kRebindDirty;
}

bool AnimationState::MixesTransform(Transform& transform) const
{
    // No entries means no restriction: the state may drive every transform.
    if (m_MixingTransforms.empty())
        return true;
    if (m_MixingTransforms.count(transform.GetInstanceID()) != 0)
        return true;
    // Not listed itself, so look for a recursive entry above it. An ID that no longer resolves to
    // a Transform matches nothing, but still keeps the map from being empty.
    for (const auto& [instanceID, recursive] : m_MixingTransforms)
    {
        if (!recursive)
            continue;
        auto* mixed = dynamic_cast<Transform*>(FindObjectByInstanceID(instanceID));
        if (mixed != nullptr && (mixed == &transform || transform.IsChildOf(*mixed)))
            return true;
    }
    return false;
}

void AnimationState::Stop()
{
    // Must be tested before m_Enabled is cleared below, or a queued clone would not be marked.
    if (m_Enabled && m_AutoCleanup)
        m_Destroy = true;
    m_Enabled = false;
    m_Time = 0;
    m_WrappedTime = WrapStateTime(0, m_Start, m_Stop, m_WrapMode);
    m_Fading = false;
    m_StopWhenFaded = false;
    m_EventPosition = kEventIndexLost;
}

void AnimationState::Fade(float target, float length, bool stopWhenFaded)
{
    float rate = target - m_Weight;
    // Weight per second: from 0.25 to 1 over 0.5 gives 1.5. For lengths up to 0.001 the difference
    // is scaled by 100000 instead of divided, which also avoids a division by zero.
    rate = length > 0.001f ? rate / length : rate * 100000.0f;
    // A running fade to the same target keeps its speed when that is faster, so repeating the
    // request does not slow it down.
    if (!(m_Fading && std::fabs(m_FadeTarget - target) < 0.0001f && std::fabs(m_FadeSpeed) > std::fabs(rate)))
        m_FadeSpeed = rate;
    // The weight is already at the target. A speed near 0 might not finish, so a huge one makes
    // the next step arrive and lets stopWhenFaded take effect.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000.0f;
    m_FadeTarget = target;
    m_Fading = true;
    m_AutoFadeStarted = false;
    m_StopWhenFaded = stopWhenFaded;
}

void AnimationState::ForceWeight(float weight, bool stopWhenFaded)
{
    // Cancels a running fade, which would otherwise overwrite the weight in the next step.
    m_Weight = weight;
    m_Fading = false;
    m_AutoFadeStarted = false;
    m_StopWhenFaded = stopWhenFaded;
}

bool AnimationState::StepFade(float dt, bool instantly)
{
    m_Weight += dt * m_FadeSpeed;
    // A weight that lands exactly on the target has arrived: the fade ends (and a fade-out stops
    // its state) in the step that reaches the target, not one step later.
    const bool arrived = instantly || (m_FadeSpeed > 0 && m_Weight >= m_FadeTarget) || (m_FadeSpeed <= 0 && m_Weight <= m_FadeTarget);
    if (!arrived)
        return false;
    // The step may overshoot, so the weight is set to the exact target.
    m_Weight = m_FadeTarget;
    m_Fading = false;
    m_AutoFadeStarted = false;
    if (!m_StopWhenFaded)
        return false;
    // Stop rewinds the time, so the pose at which the fade ended is saved first for
    // EnterFinalSample.
    m_SavedWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

bool AnimationState::UpdateAutoFade(float dt)
{
    bool stopped = false;
    if (!m_AutoFadeStarted && (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce))
    {
        // How far play is past the point where the fade-out must begin: stop time 2, fade-out 0.5
        // and time 1.6 give 0.1. Backward play mirrors this around the start of the range.
        const double overshoot = m_Speed >= 0 ? m_Time - (m_StopTime - m_FadeOutLength) : (m_StopTime + m_FadeOutLength) - m_Time;
        if (overshoot > 0)
        {
            Fade(0, m_FadeOutLength, true);
            // Set after Fade, which clears the flag, and before StepFade, which clears it again on
            // arrival.
            m_AutoFadeStarted = true;
            stopped = StepFade(float(overshoot), m_FadeOutLength == 0);
        }
    }
    // Does not run after a stop above, because Stop clears m_Fading.
    if (m_Fading)
        stopped = StepFade(dt, false) || stopped;
    return stopped;
}

bool AnimationState::SendEventsUpTo(float target, bool forward, Animation& owner, float cycleStart, double cycleBase, bool reverse)
{
    if (m_Clip == nullptr)
        return true;
    const int count = int(m_Clip->GetEvents().size());
    if (m_EventPosition == kEventIndexLost)
    {
        // Finds the next event, relying on a list sorted by time. With events at 0.5, 1 and 1.5,
        // forward play from 1 starts at index 1 and backward play from 0.7 at index 0; an event
        // exactly at the wrapped time is included.
        m_EventIndex = -1;
        const auto& events = m_Clip->GetEvents();
        if (forward)
        {
            for (int i = 0; i < count; ++i)
                if (!(events[size_t(i)].time < m_WrappedTime))
                {
                    m_EventIndex = i;
                    break;
                }
        }
        else
        {
            for (int i = count - 1; i >= 0; --i)
                if (!(events[size_t(i)].time > m_WrappedTime))
                {
                    m_EventIndex = i;
                    break;
                }
        }
        m_EventPosition = m_EventIndex < 0 ? kNoEventAhead : kEventIndexValid;
    }
    if (m_EventPosition != kEventIndexValid)
        return true;
    const int step = forward ? 1 : -1;
    // The size is read again in each round because a handler may change the list. Running off
    // either end finishes the pass.
    while (m_EventIndex >= 0 && m_EventIndex < int(m_Clip->GetEvents().size()))
    {
        AnimationEvent& event = m_Clip->GetEvents()[size_t(m_EventIndex)];
        // The target itself is included: an event exactly on it is sent now. The index stays on
        // the first event beyond it for the next step.
        if (forward ? event.time > target : event.time < target)
            return true;
        // Copied before the handlers run, since the reference may dangle afterwards and the speed
        // and wrapped time may change.
        const float eventTime = event.time;
        const int oldSign = Sign(m_SyncedSpeed);
        const float oldWrapped = m_WrappedTime;
        // The handlers get a copy: one may add events to this clip, which moves its event list.
        AnimationEvent fired = event;
        FireAnimationEvent(fired, this, owner);
        // A handler made the state lose its clip, so there is no event list left to walk.
        if (m_Clip == nullptr)
            return false;
        // SetTime, Stop and a change of the speed's sign mark the index as lost; if none happened,
        // the pass goes on.
        if (m_EventPosition != kEventIndexLost)
        {
            m_EventIndex += step;
            continue;
        }
        // The handler set the time, stopped the state or turned its direction.
        if (Sign(m_SyncedSpeed) != oldSign && m_WrappedTime == oldWrapped && m_Enabled)
        {
            // Puts the state exactly on the event. With cycleBase 4 and cycleStart 0, an event at
            // 1.5 gives time 5.5, or 2.5 on the way back of a ping-pong.
            m_Time = reverse ? cycleBase - (eventTime - cycleStart) : cycleBase + (eventTime - cycleStart);
            m_WrappedTime = eventTime;
            if (m_SyncedSpeed == 0)
                m_EventPosition = kRestingOnEvent;
            else
            {
                m_EventPosition = kEventIndexValid;
                // Play has turned round, so the next event is the one before this in the old
                // direction, and this one is not sent twice.
                m_EventIndex -= step;
            }
        }
        return false;
    }
    return true;
}

bool AnimationState::AdvanceTime(double globalTime, Animation& owner)
{
    const float dt = float(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float step = dt * m_SyncedSpeed;
    // With no time passed or a speed of 0 nothing moves and no event is sent, but the fades below
    // still run.
    if (step != 0)
    {
        const double timeBefore = m_Time;
        m_Time += step;
        const float before = m_WrappedTime;
        float newWrapped = m_WrappedTime + step;
        const bool forward = step > 0;
        const double length = double(m_Stop) - m_Start;
        switch (m_WrapMode)
        {
            case kWrapDefault:
                if (m_HasEvents)
                    SendEventsUpTo(newWrapped, forward, owner, m_Start, m_Start, false);
                break;
            case kWrapOnce:
            case kWrapClampForever:
                // Only the pose is clamped. Events are sent up to the unclamped time, so a step
                // from 1.9 to 2.1 on 0 to 2 also sends one at exactly 2.
                newWrapped = float(std::clamp(m_Time, double(m_Start), double(m_Stop)));
                if (m_HasEvents)
                    SendEventsUpTo(float(m_Time), forward, owner, m_Start, m_Start, false);
                break;
            case kWrapLoop:
            {
                if (!(length > 0))
                {
                    newWrapped = m_Start;
                    break;
                }
                // The unwrapped time at which the current cycle began: time 5.5 with wrapped time
                // 1.5 on a range from 0 gives 4.
                const double cycleBase = timeBefore - (double(before) - m_Start);
                const bool pastEnd = forward && newWrapped >= m_Stop;
                const bool pastStart = !forward && newWrapped < m_Start;
                if (pastEnd || pastStart)
                {
                    const double d = m_Time - m_Start;
                    newWrapped = float(m_Start + (d - std::floor(d / length) * length));
                    // The float wrapped time crossed the end (or start) while the double time did
                    // not leave its cycle, by rounding alone: the state is at the boundary. Wrapping
                    // the double time would give a time just short of the end and send the cycle's
                    // events a second time.
                    const double cycleBefore = std::floor((timeBefore - m_Start) / length);
                    const double cycleAfter = std::floor(d / length);
                    // Rounding to float can also lift a time just short of the end up to the end
                    // itself; the last test catches that.
                    if (pastEnd && (cycleAfter <= cycleBefore || !(newWrapped < m_Stop)))
                        newWrapped = m_Start;
                    else if (pastStart && (cycleAfter >= cycleBefore || !(newWrapped > m_Start)))
                        newWrapped = m_Stop;
                }
                if (!m_HasEvents)
                    break;
                if (pastEnd)
                {
                    // Two passes: from 1.9 to 2.2 on 0 to 2, first the events up to 2, then those
                    // from 0 to 0.2 with the base one length later. An interrupted first pass
                    // drops the second, because the handler has chosen a new time or direction.
                    if (SendEventsUpTo(m_Stop, true, owner, m_Start, cycleBase, false) && m_Clip != nullptr)
                    {
                        m_EventIndex = 0;
                        m_EventPosition = kEventIndexValid;
                        // The second pass begins at the start of the range, so a handler's change
                        // of time is detected against that value.
                        m_WrappedTime = m_Start;
                        SendEventsUpTo(newWrapped, true, owner, m_Start, cycleBase + length, false);
                        if (m_WrappedTime == m_Start)
                            m_WrappedTime = before;  // restored: the switch's end compares with it
                    }
                }
                else if (pastStart)
                {
                    // The mirror image for backward play: down to the start, then on from the last
                    // event and the end, with the base one length earlier.
                    if (SendEventsUpTo(m_Start, false, owner, m_Start, cycleBase, false) && m_Clip != nullptr)
                    {
                        m_EventIndex = int(m_Clip->GetEvents().size()) - 1;
                        m_EventPosition = kEventIndexValid;
                        m_WrappedTime = m_Stop;
                        SendEventsUpTo(newWrapped, false, owner, m_Start, cycleBase - length, false);
                        if (m_WrappedTime == m_Stop)
                            m_WrappedTime = before;
                    }
                }
                else
                    SendEventsUpTo(newWrapped, forward, owner, m_Start, cycleBase, false);
                break;
            }
            case kWrapPingPong:
            {
                newWrapped = WrapStateTime(float(m_Time), m_Start, m_Stop, kWrapPingPong);
                if (!m_HasEvents || !(length > 0))
                    break;
                // Numbers the halves of the ping-pong; even ones run from start to stop and odd
                // ones back. On 0 to 2, time 2.5 is in half 1.
                const double halfBefore = std::floor((timeBefore - m_Start) / length);
                const double halfAfter = std::floor((m_Time - m_Start) / length);
                const bool evenBefore = std::fmod(std::fabs(halfBefore), 2.0) == 0.0;
                const bool movingForward = (evenBefore && m_SyncedSpeed >= 0) || (!evenBefore && m_SyncedSpeed < 0);
                // The unwrapped time that matches the start of the range: where an even half
                // begins and an odd half ends. With length 2, halves 1 and 2 both give 4.
                auto cycleOf = [&](double half, bool even) {
                    return even ? m_Start + half * length : m_Start + (half + 1) * length;
                };
                if (halfBefore == halfAfter)
                {
                    SendEventsUpTo(newWrapped, movingForward, owner, m_Start, cycleOf(halfBefore, evenBefore), !evenBefore);
                    break;
                }
                // The step crosses a turning point: first send the events up to that end, then go
                // back from it in the other direction.
                const float end = movingForward ? m_Stop : m_Start;
                if (!SendEventsUpTo(end, movingForward, owner, m_Start, cycleOf(halfBefore, evenBefore), !evenBefore) || m_Clip == nullptr)
                    break;
                const auto& events = m_Clip->GetEvents();
                const int last = int(events.size()) - 1;
                // An event lying on the turning point was sent on the way there and is skipped on
                // the way back: with events at 0.5 and 2 on 0 to 2, the return starts at index 0.
                if (movingForward)
                    m_EventIndex = last - (last >= 0 && events[size_t(last)].time == m_Stop ? 1 : 0);
                else
                    m_EventIndex = last >= 0 && events[0].time == m_Start ? 1 : 0;
                m_EventPosition = kEventIndexValid;
                const float saved = m_WrappedTime;
                m_WrappedTime = end;
                const bool evenAfter = std::fmod(std::fabs(halfAfter), 2.0) == 0.0;
                SendEventsUpTo(newWrapped, !movingForward, owner, m_Start, cycleOf(halfAfter, evenAfter), !evenAfter);
                // Unchanged by a handler, so the old value is put back and the comparison after
                // the switch accepts the new time.
                if (m_WrappedTime == end)
                    m_WrappedTime = saved;
                break;
            }
            default:
                ErrorString("Unknown wrapMode");
                break;
        }
        // A different value was set by a handler, through SetTime, Stop or a turn on an event, and
        // must win over the computed one.
        if (m_WrappedTime == before)
            m_WrappedTime = newWrapped;
    }
    // Fades use the plain time step, not the one scaled by speed, so a paused state can still fade
    // out.
    return UpdateAutoFade(dt);
}

void AnimationState::EnterFinalSample()
{
    // Brings back the pose time that StepFade saved before the rewind. The calls must come in
    // pairs: LeaveFinalSample swaps the times again and restores the weight.
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = kFinalSampleWeight;
    // Set directly, because SetEnabled would restart the step clock.
    m_Enabled = true;
}

void AnimationState::LeaveFinalSample()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_Weight = m_SavedWeight;
    m_Enabled = false;
}

void AnimationState::OnClipChanged(AnimationClip* clip)
{
    if (clip != nullptr)
    {
        clip->GetRange(m_Start, m_Stop);
        m_HasEvents = !clip->GetEvents().empty();
        // The stop time was taken from the old range.
        UpdateStopTime();
    }
    else
    {
        m_Clip = nullptr;
        m_HasEvents = false;
    }
    m_DirtyMask |= kRebindDirty;
}

void AnimationState::ClearCurves()
{
    // Frees only the array; the curves it points to are not owned here.
    delete[] m_Curves;
    m_Curves = nullptr;
    m_CurveCount = 0;
}

void AnimationState::AllocateCurves(int count)
{
    ClearCurves();
    m_CurveCount = count;
    // The slots start as null, meaning no curve. A count of 0 still allocates one slot, so the
    // array pointer is not null after this call.
    m_Curves = new void*[size_t(count > 0 ? count : 1)]();
}

void AnimationState::ShareCurves(AnimationState& source)
{
    // The source must be another state, because this call first discards the array of the state it
    // runs on.
    AllocateCurves(source.m_CurveCount);
    for (int i = 0; i < m_CurveCount; ++i)
        m_Curves[i] = source.m_Curves[i];
}
