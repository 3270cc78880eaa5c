#pragma once

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.AnimationCurve (its record's Init and Cleanup are with the other
// records). Every member reads the curve record through the managed object's first field; a curve
// without a record raises NullReferenceException, a key index out of range
// IndexOutOfRangeException, both with an empty message. Keys set from an array are sorted by
// time. Main thread.
float AnimationCurve_Evaluate(MonoObject* self, float time);
int AnimationCurve_AddKey(MonoObject* self, float time, float value);
int AnimationCurve_INTERNAL_CALL_AddKey_Internal(MonoObject* self, const Keyframe* key);
int AnimationCurve_INTERNAL_CALL_MoveKey(MonoObject* self, int index, const Keyframe* key);
void AnimationCurve_RemoveKey(MonoObject* self, int index);
void AnimationCurve_SmoothTangents(MonoObject* self, int index, float weight);
int AnimationCurve_get_length(MonoObject* self);
Keyframe AnimationCurve_GetKey_Internal(MonoObject* self, int index);
MonoArray* AnimationCurve_GetKeys(MonoObject* self);
void AnimationCurve_SetKeys(MonoObject* self, MonoArray* keys);
int AnimationCurve_get_preWrapMode(MonoObject* self);
void AnimationCurve_set_preWrapMode(MonoObject* self, int mode);
int AnimationCurve_get_postWrapMode(MonoObject* self);
void AnimationCurve_set_postWrapMode(MonoObject* self, int mode);
