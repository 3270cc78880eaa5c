#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.MonoBehaviour's coroutine members and of VezerEngine.Coroutine.
// Each converts the managed behaviour first: a wrapper without a live behaviour raises
// NullReferenceException.
MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine);
MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* methodName, MonoObject* value);
void MonoBehaviour_StopCoroutine(MonoObject* self, MonoString* methodName);
void MonoBehaviour_StopAllCoroutines(MonoObject* self);
bool MonoBehaviour_get_useGUILayout(MonoObject* self);
void MonoBehaviour_set_useGUILayout(MonoObject* self, bool value);
// The finaliser's release of the record the object holds in its first field; the field is cleared.
void Coroutine_ReleaseCoroutine(MonoObject* self);
