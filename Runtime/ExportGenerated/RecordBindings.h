#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of the managed classes that keep a native record in their first field:
// "Init" gives the object a new default record, "Cleanup" (from the finalizer) frees it.
void GUIStyle_Init(MonoObject* self);
void GUIStyle_Cleanup(MonoObject* self);
void RectOffset_Init(MonoObject* self);
void RectOffset_Cleanup(MonoObject* self);
void AnimationCurve_Init(MonoObject* self);
void AnimationCurve_Cleanup(MonoObject* self);
void Gradient_Init(MonoObject* self);
void Gradient_Cleanup(MonoObject* self);
