/*
 * Backs the managed AnimationCurve members with the native curve that the managed object's record
 * points to. A call first resolves that curve through RequireCurve, or through RequireCurveKey
 * when it takes the index of an existing key; both raise the managed exception and yield null on
 * failure, and the call then ends with a fallback value. Otherwise the work goes to
 * AnimationCurve, which holds all the state. SetKeys does more than forward, since it restores the
 * key order itself. The table at the end ties the managed names to these functions.
 */
#include "Runtime/ExportGenerated/AnimationCurveBindings.h"

#include <algorithm>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
// Null still goes back to the caller after the raise, so callers must test the result before using
// it.
AnimationCurve* RequireCurve(MonoObject* self)
{
    auto* curve = static_cast<AnimationCurve*>(ManagedRecordPointer(self));
    if (curve == nullptr)
        RaiseEmptyNullReferenceException();
    return curve;
}

// The curve when index names one of its keys; otherwise IndexOutOfRangeException (empty message).
AnimationCurve* RequireCurveKey(MonoObject* self, int index)
{
    AnimationCurve* curve = RequireCurve(self);
    // RequireCurve has already raised here; leaving now keeps GetKeyCount from being called on
    // null and a second exception from being raised.
    if (curve == nullptr)
        return nullptr;
    // With three keys, 0 to 2 pass while -1 and 3 raise. An empty curve has no valid index, so any
    // index raises.
    if (index < 0 || index >= curve->GetKeyCount())
    {
        RaiseIndexOutOfRangeException("%s", "");
        return nullptr;
    }
    return curve;
}
} // namespace

float AnimationCurve_Evaluate(MonoObject* self, float time)
{
    AnimationCurve* curve = RequireCurve(self);
    return curve != nullptr ? curve->EvaluateCurve(time) : 0.0f;
}

int AnimationCurve_AddKey(MonoObject* self, float time, float value)
{
    AnimationCurve* curve = RequireCurve(self);
    // The fallback -1 is an index that RequireCurveKey would reject, so it cannot pass for a
    // usable key.
    return curve != nullptr ? curve->AddKey(time, value) : -1;
}

int AnimationCurve_INTERNAL_CALL_AddKey_Internal(MonoObject* self, const Keyframe* key)
{
    AnimationCurve* curve = RequireCurve(self);
    return curve != nullptr ? curve->AddCurveKey(*key) : -1;
}

int AnimationCurve_INTERNAL_CALL_MoveKey(MonoObject* self, int index, const Keyframe* key)
{
    AnimationCurve* curve = RequireCurveKey(self, index);
    return curve != nullptr ? curve->MoveKey(index, *key) : -1;
}

void AnimationCurve_RemoveKey(MonoObject* self, int index)
{
    // RemoveKey takes a pair of bounds, so key 2 is passed as 2 and 3.
    if (AnimationCurve* curve = RequireCurveKey(self, index))
        curve->RemoveKey(index, index + 1);
}

void AnimationCurve_SmoothTangents(MonoObject* self, int index, float weight)
{
    if (AnimationCurve* curve = RequireCurveKey(self, index))
        curve->SmoothTangents(index, weight);
}

int AnimationCurve_get_length(MonoObject* self)
{
    AnimationCurve* curve = RequireCurve(self);
    return curve != nullptr ? curve->GetKeyCount() : 0;
}

Keyframe AnimationCurve_GetKey_Internal(MonoObject* self, int index)
{
    AnimationCurve* curve = RequireCurveKey(self, index);
    // A struct return has no null to show failure, so the fallback is a value-initialized key.
    return curve != nullptr ? curve->GetKey(index) : Keyframe{};
}

MonoArray* AnimationCurve_GetKeys(MonoObject* self)
{
    AnimationCurve* curve = RequireCurve(self);
    if (curve == nullptr)
        return nullptr;
    // The native keys are handed over as raw data with a count, so the layout of Keyframe must
    // agree with the managed element class.
    return WellKnownArrayFrom(&WellKnownScriptClasses::keyframe, curve->GetKeys().data(), curve->GetKeyCount());
}

void AnimationCurve_SetKeys(MonoObject* self, MonoArray* keys)
{
    AnimationCurve* curve = RequireCurve(self);
    if (curve == nullptr)
        return;
    // The order of these steps matters. The keys are assigned as given, then sorted in place in
    // the curve's own storage, then the cache is invalidated, because the sort changes the keys
    // behind the curve's back. Times 2, 0, 1 end up as 0, 1, 2. std::sort is not stable, so keys
    // with equal times may end up in either order.
    curve->Assign(ManagedArrayData<Keyframe>(keys), ManagedArrayLengthOrZero(keys));
    auto& stored = curve->GetKeys();
    std::sort(stored.begin(), stored.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curve->InvalidateCurveCache();
}

int AnimationCurve_get_preWrapMode(MonoObject* self)
{
    AnimationCurve* curve = RequireCurve(self);
    return curve != nullptr ? curve->GetPreWrapMode() : 0;
}

void AnimationCurve_set_preWrapMode(MonoObject* self, int mode)
{
    if (AnimationCurve* curve = RequireCurve(self))
        curve->SetPreWrapMode(mode);
}

int AnimationCurve_get_postWrapMode(MonoObject* self)
{
    AnimationCurve* curve = RequireCurve(self);
    return curve != nullptr ? curve->GetPostWrapMode() : 0;
}

void AnimationCurve_set_postWrapMode(MonoObject* self, int mode)
{
    if (AnimationCurve* curve = RequireCurve(self))
        curve->SetPostWrapMode(mode);
}

namespace
{
const InternalCallEntry kAnimationCurveCallEntries[] = {
    // VezerEngine.AnimationCurve
    {"VezerEngine.AnimationCurve::Evaluate", VEZER_ICALL(AnimationCurve_Evaluate)},
    {"VezerEngine.AnimationCurve::AddKey", VEZER_ICALL(AnimationCurve_AddKey)},
    {"VezerEngine.AnimationCurve::INTERNAL_CALL_AddKey_Internal", VEZER_ICALL(AnimationCurve_INTERNAL_CALL_AddKey_Internal)},
    {"VezerEngine.AnimationCurve::INTERNAL_CALL_MoveKey", VEZER_ICALL(AnimationCurve_INTERNAL_CALL_MoveKey)},
    {"VezerEngine.AnimationCurve::RemoveKey", VEZER_ICALL(AnimationCurve_RemoveKey)},
    {"VezerEngine.AnimationCurve::SmoothTangents", VEZER_ICALL(AnimationCurve_SmoothTangents)},
    {"VezerEngine.AnimationCurve::get_length", VEZER_ICALL(AnimationCurve_get_length)},
    {"VezerEngine.AnimationCurve::GetKey_Internal", VEZER_ICALL(AnimationCurve_GetKey_Internal)},
    {"VezerEngine.AnimationCurve::GetKeys", VEZER_ICALL(AnimationCurve_GetKeys)},
    {"VezerEngine.AnimationCurve::SetKeys", VEZER_ICALL(AnimationCurve_SetKeys)},
    {"VezerEngine.AnimationCurve::get_preWrapMode", VEZER_ICALL(AnimationCurve_get_preWrapMode)},
    {"VezerEngine.AnimationCurve::set_preWrapMode", VEZER_ICALL(AnimationCurve_set_preWrapMode)},
    {"VezerEngine.AnimationCurve::get_postWrapMode", VEZER_ICALL(AnimationCurve_get_postWrapMode)},
    {"VezerEngine.AnimationCurve::set_postWrapMode", VEZER_ICALL(AnimationCurve_set_postWrapMode)},
};
} // namespace

const InternalCallTable kAnimationCurveInternalCalls = kAnimationCurveCallEntries;
