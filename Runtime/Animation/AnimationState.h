#pragma once

// The playback record of one clip inside one Animation component: its time (unwrapped, and
// wrapped into the clip's range by the wrap mode), speed, blend weight and fade, layer, blend mode,
// the transforms it may drive and which of the clip's events it has sent. A plain record owned by
// its component (not an engine object); scripts see it through a managed AnimationState whose
// handle it keeps. Main thread.

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Utilities/LinkedList.h"

class Animation;
class AnimationClip;
class Transform;
struct AnimationEvent;

// The global time states step to: the time manager's current time (0 without one).
double CurrentAnimationTime();

// Script wrap modes: 0 default (the owner's), 1 once, 2 loop, 4 ping-pong, 8 clamp forever.
float WrapStateTime(float t, float start, float stop, int wrapMode);

class AnimationState
{
public:
    enum BlendMode
    {
        kBlend = 0,
        kAdditive = 1,
    };
    // The event position: whether the event index points at the next event in the direction of play.
    enum EventPosition
    {
        kEventIndexValid = 0,
        kEventIndexLost = 1,   // the time was set: find the index again
        kNoEventAhead = 2,
        kRestingOnEvent = 3,   // a handler set the speed to 0 on an event
    };
    enum DirtyBits
    {
        kRebindDirty = 1,
        kSortDirty = 2,
    };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone);

    // Script-facing properties.
    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    bool GetEnabled() const { return m_Enabled; }
    // Enabling a disabled state restarts its step clock at the current time (a zero first step).
    void SetEnabled(bool enabled);
    double GetTime() const { return m_Time; }
    // Sets the time, wraps it and makes the event index be found again.
    void SetTime(double t);
    float GetWrappedTime() const { return m_WrappedTime; }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed);
    float GetSyncedSpeed() const { return m_SyncedSpeed; }
    void SetSyncedSpeed(float speed) { m_SyncedSpeed = speed; }
    // Speed and synced speed at once, nothing else (normalized speed).
    void SetSpeedDirect(float speed) { m_Speed = m_SyncedSpeed = speed; }
    float GetLength() const { return m_Stop; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode);
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    void AddMixingTransform(Transform& transform, bool recursive);
    void RemoveMixingTransform(Transform& transform);
    bool MixesTransform(Transform& transform) const;

    // Owner operations.
    // Disables and rewinds (the weight stays); an enabled queued clone is marked for destruction.
    void Stop();
    void Fade(float target, float length, bool stopWhenFaded);
    void ForceWeight(float weight, bool stopWhenFaded);
    void SetFadeOutLength(float length) { m_FadeOutLength = length; }
    // One time step to the global time; true when the state stopped in it. Events fire from inside.
    bool AdvanceTime(double globalTime, Animation& owner);
    void EnterFinalSample();
    void LeaveFinalSample();
    // The clip's range re-read and its events noted (clip changed), or the clip dropped (null).
    void OnClipChanged(AnimationClip* clip);

    // Per bound curve of the owner, the clip curve this state supplies (an AnimationCurve,
    // AnimationCurveVec3 or AnimationCurveQuat by the bound kind), or null.
    void ClearCurves();
    void AllocateCurves(int count);
    // The source's references copied (a clone needs no rebind of its own; owning its copy, it
    // outlives the source safely).
    void ShareCurves(AnimationState& source);
    void** GetCurves() const { return m_Curves; }

    bool IsFading() const { return m_Fading; }
    bool GetAutoCleanup() const { return m_AutoCleanup; }
    void SetAutoCleanup() { m_AutoCleanup = true; }
    bool ShouldDestroy() const { return m_Destroy; }
    void MarkDestroy() { m_Destroy = true; }
    bool IsClone() const { return m_IsClone; }
    bool HasEvents() const { return m_HasEvents; }
    int GetEventPosition() const { return m_EventPosition; }
    int GetEventIndex() const { return m_EventIndex; }
    int TakeDirtyMask()
    {
        const int mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    void ClearDirtyMask() { m_DirtyMask = 0; }
    float GetStopTime() const { return m_StopTime; }
    float GetFadeOutLength() const { return m_FadeOutLength; }
    float GetSavedWrappedTime() const { return m_SavedWrappedTime; }
    float GetRangeStart() const { return m_Start; }
    float GetRangeStop() const { return m_Stop; }

    // The managed wrapper's handle (0 when none was made).
    uint32_t GetWrapperHandle() const { return m_WrapperHandle; }
    void SetWrapperHandle(uint32_t handle) { m_WrapperHandle = handle; }
    uint32_t& WrapperHandle() { return m_WrapperHandle; }

    ListNode<AnimationState>& GetClipNode() { return m_ClipNode; }

private:
    // Sends the clip's events between the wrapped time and the target time in the direction of
    // play; false when a handler interrupted the pass (it moved the time, stopped the state or
    // turned its direction).
    bool SendEventsUpTo(float target, bool forward, Animation& owner, float cycleStart, double cycleBase, bool reverse);
    bool UpdateAutoFade(float dt);
    bool StepFade(float dt, bool instantly);
    void UpdateStopTime();

    uint32_t m_WrapperHandle = 0;
    void** m_Curves = nullptr;
    int m_CurveCount = 0;
    float m_Weight = 0;
    float m_WrappedTime = 0;
    double m_Time = 0;
    double m_LastGlobalTime = 0;
    int m_Layer = 0;
    float m_Speed = 1.0f;
    float m_SyncedSpeed = 1.0f;
    float m_StopTime = 0;
    float m_FadeOutLength = 0;
    float m_FadeTarget = 0;
    bool m_Fading = false;
    bool m_Enabled = false;
    bool m_StopWhenFaded = false;
    bool m_AutoCleanup = false;
    bool m_AutoFadeStarted = false;
    bool m_Destroy = false;
    bool m_HasEvents = false;
    bool m_IsClone = false;
    int m_EventPosition = kEventIndexLost;
    int m_EventIndex = -1;
    int m_DirtyMask = kRebindDirty | kSortDirty;
    int m_WrapMode = 0;
    int m_BlendMode = kBlend;
    float m_FadeSpeed = 0;
    float m_SavedWrappedTime = 0;
    float m_SavedWeight = 0;
    float m_Start = 0;
    float m_Stop = 0;
    AnimationClip* m_Clip = nullptr;
    ListNode<AnimationState> m_ClipNode;
    std::string m_Name;
    std::string m_ParentName;
    std::map<int, bool> m_MixingTransforms;
};
