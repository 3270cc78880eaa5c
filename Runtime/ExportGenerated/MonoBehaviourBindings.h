#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.MonoBehaviour. The coroutine members raise NullReferenceException
// (empty message) for a receiver without a live behaviour; the invoke members take it leniently.
MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine);
MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* methodName, MonoObject* value);
void MonoBehaviour_StopCoroutine(MonoObject* self, MonoString* methodName);
void MonoBehaviour_StopAllCoroutines(MonoObject* self);
bool MonoBehaviour_get_useGUILayout(MonoObject* self);
void MonoBehaviour_set_useGUILayout(MonoObject* self, bool value);
void MonoBehaviour_Invoke(MonoObject* self, MonoString* methodName, float time);
void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* methodName, float time, float repeatRate);
void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* methodName);
void MonoBehaviour_Internal_CancelInvokeAll(MonoObject* self);
ManagedBoolean MonoBehaviour_IsInvoking(MonoObject* self, MonoString* methodName);
ManagedBoolean MonoBehaviour_Internal_IsInvokingAll(MonoObject* self);
// The receiver's Update rests until its transform, a layer or a wrapper's link changes, its
// LateUpdate until it is woken / each rests no longer (MonoBehaviour::Rest); a receiver without a
// live behaviour is passed over.
void MonoBehaviour_RestUpdateUntilChanged(MonoObject* self);
void MonoBehaviour_WakeUpdate(MonoObject* self);
void MonoBehaviour_RestLateUpdateUntilWoken(MonoObject* self);
void MonoBehaviour_WakeLateUpdate(MonoObject* self);
