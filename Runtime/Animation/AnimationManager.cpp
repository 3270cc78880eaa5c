/*
 * Steps linked Animation components and poses a game object straight from a clip. Update picks one
 * of two lists by the kind of time step and hands each component the current time. SampleAnimation
 * uses neither list: it wraps the time once, binds curves by path and attribute from the root
 * Transform, and writes the values through the bound addresses.
 */
#include "Runtime/Animation/AnimationManager.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/TimeManager.h"

AnimationManager::~AnimationManager()
{
    m_Animations.Clear();
    m_FixedAnimations.Clear();
}

void AnimationManager::AddAnimation(Animation& animation, bool fixedList)
{
    (fixedList ? m_FixedAnimations : m_Animations).PushBack(animation.GetManagerNode());
}

void AnimationManager::Update()
{
    const TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    const double now = time->GetCurTime();
    List<Animation>& list = time->IsUsingFixedTimeStep() ? m_FixedAnimations : m_Animations;
    // The whole list moves to a local one first, so a component added to the real list during the
    // pass waits for the next call.
    List<Animation> pending;
    pending.SpliceToEnd(list);
    while (ListNode<Animation>* node = pending.Front())
    {
        // Relinked before its update, so that a component which leaves its list inside
        // UpdateAnimation stays out; the node is not touched after that call.
        list.PushBack(*node);
        node->GetOwner()->UpdateAnimation(now);
    }
}

AnimationManager* GetAnimationManagerPtr() { return static_cast<AnimationManager*>(GetManagerInSlot(kAnimationManagerSlot)); }

namespace
{
Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    // Scales to unit length: (0, 0, 0, 2) becomes (0, 0, 0, 1). Near zero the division would blow
    // up, so identity is used.
    const float length = Magnitude(q);
    return length < 0.00001f ? Quaternionf::identity() : q / length;
}

template<class Records, class Write>
void SampleTransformCurves(Records& records, const char* attribute, Transform& root, float t, Write write)
{
    for (auto& record : records)
    {
        if (record.curve.GetKeyCount() < 2)
            continue;
        CurveID id;
        id.path = record.path.c_str();
        id.classID = kClassTransform;
        id.attribute = attribute;
        BoundCurve bound;
        if (GetAnimationBinder().BindSingleCurve(id, bound, root) == 0)
            continue;
        write(bound, record.curve.EvaluateCurveClamp(t));
        // The value went straight into the object's memory, past any setter, so the object is told
        // afterwards.
        bound.targetObject->AwakeAfterLoad(kDefaultAwakeFromLoad);
    }
}
}

void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time, int wrapMode)
{
    float start, stop;
    clip.GetRange(start, stop);
    // With a range of 0 to 2, time 2.5 gives 0.5 for loop, 1.5 for ping-pong and 2 for once.
    const float t = WrapStateTime(time, start, stop, wrapMode);
    Transform* root = GetComponent<Transform>(gameObject);
    if (root == nullptr)
        return;
    SampleTransformCurves(clip.GetRotationCurves(), "m_LocalRotation", *root, t, [](const BoundCurve& bound, const Quaternionf& value) {
        *static_cast<Quaternionf*>(bound.targetAddress) = NormalizedOrIdentity(value);
    });
    SampleTransformCurves(clip.GetPositionCurves(), "m_LocalPosition", *root, t,
                          [](const BoundCurve& bound, const Vector3f& value) { *static_cast<Vector3f*>(bound.targetAddress) = value; });
    SampleTransformCurves(clip.GetScaleCurves(), "m_LocalScale", *root, t,
                          [](const BoundCurve& bound, const Vector3f& value) { *static_cast<Vector3f*>(bound.targetAddress) = value; });
    for (AnimationClip::FloatCurve& record : clip.GetFloatCurves())
    {
        if (record.curve.GetKeyCount() < 2)
            continue;
        CurveID id;
        id.path = record.path.c_str();
        id.classID = record.classID;
        id.attribute = record.attribute.c_str();
        // An ID of 0 means no script, so the pointer is not resolved.
        id.script = record.script.GetInstanceID() != 0 ? record.script.Get() : nullptr;
        BoundCurve bound;
        if (GetAnimationBinder().BindSingleCurve(id, bound, *root) == 0)
            continue;
        const float value = record.curve.EvaluateCurveClamp(t);
        WriteBoundFloat(bound, value, nullptr);
        if (bound.GetKind() == kBindFloat || bound.GetKind() == kBindBool)
            bound.targetObject->AwakeAfterLoad(kDefaultAwakeFromLoad);
    }
}

void RegisterAnimationManagerClassID()
{
    RegisterClassCallbacks(AnimationManager::kClassID, [] { RegisterEngineClass<AnimationManager>(); }, nullptr, nullptr, nullptr);
}
