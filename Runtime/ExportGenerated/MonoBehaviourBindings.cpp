/*
 * Gives script behaviours their native entry points: coroutines, delayed calls by method name, the
 * GUI layout flag, and resting or waking the Update and LateUpdate messages. Each function turns
 * the managed receiver into a MonoBehaviour and forwards to it or to the invoke helpers. Two
 * lookups divide the code: RequireNativeObject raises for a dead receiver, while
 * ManagedWrapperToTyped quietly gives null. The table at the end pairs the functions with the
 * names script calls them by, so a new function needs a line there too.
 */
#include "Runtime/ExportGenerated/MonoBehaviourBindings.h"

#include <string>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

// The receiver is tested before the routine, so when both are missing only the receiver's
// exception is raised. The two differ in text: empty for the receiver, "(null)" for the routine.
MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine)
{
    MonoBehaviour* behaviour = RequireNativeObject<MonoBehaviour>(self);
    if (behaviour == nullptr)
        return nullptr;
    if (routine == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return nullptr;
    }
    return behaviour->StartCoroutineFromEnumerator(routine);
}

// Only methodName has to be non-null; value goes on to StartCoroutineManaged as it came, null
// included.
MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* methodName, MonoObject* value)
{
    MonoBehaviour* behaviour = RequireNativeObject<MonoBehaviour>(self);
    if (behaviour == nullptr)
        return nullptr;
    if (methodName == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return nullptr;
    }
    // Held in a local because the call below takes a bare char pointer, which is valid only while
    // this string lives.
    const std::string name = ManagedStringToStdString(methodName);
    return behaviour->StartCoroutineManaged(name.c_str(), value);
}

// The converted name is a temporary that lives until StopCoroutine returns, so the pointer may be
// read during the call but not kept.
void MonoBehaviour_StopCoroutine(MonoObject* self, MonoString* methodName)
{
    if (MonoBehaviour* behaviour = RequireNativeObject<MonoBehaviour>(self))
        behaviour->StopCoroutine(ManagedStringToStdString(methodName).c_str());
}

void MonoBehaviour_StopAllCoroutines(MonoObject* self)
{
    if (MonoBehaviour* behaviour = RequireNativeObject<MonoBehaviour>(self))
        behaviour->StopAllCoroutines();
}

// A dead receiver reads false, and the short circuit keeps the getter off the null pointer.
bool MonoBehaviour_get_useGUILayout(MonoObject* self)
{
    MonoBehaviour* behaviour = RequireNativeObject<MonoBehaviour>(self);
    return behaviour != nullptr && behaviour->GetUseGUILayout();
}

void MonoBehaviour_set_useGUILayout(MonoObject* self, bool value)
{
    if (MonoBehaviour* behaviour = RequireNativeObject<MonoBehaviour>(self))
        behaviour->SetUseGUILayout(value);
}

void MonoBehaviour_Invoke(MonoObject* self, MonoString* methodName, float time)
{
    // The looked-up behaviour is handed on untested, here and in the other invoke members, so the
    // helpers have to accept null. The last argument is the repeat rate: InvokeRepeating with a
    // delay of 2 and a rate of 0 makes the same call as Invoke with a delay of 2.
    InvokeDelayedByName(ManagedWrapperToTyped<MonoBehaviour>(self), methodName, time, 0.0f);
}
void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* methodName, float time, float repeatRate)
{
    InvokeDelayedByName(ManagedWrapperToTyped<MonoBehaviour>(self), methodName, time, repeatRate);
}
void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* methodName) { CancelInvokeByName(ManagedWrapperToTyped<MonoBehaviour>(self), methodName); }
void MonoBehaviour_Internal_CancelInvokeAll(MonoObject* self) { CancelAllInvokes(ManagedWrapperToTyped<MonoBehaviour>(self)); }
ManagedBoolean MonoBehaviour_IsInvoking(MonoObject* self, MonoString* methodName)
{
    return IsInvokingByName(ManagedWrapperToTyped<MonoBehaviour>(self), methodName) ? 1 : 0;
}
ManagedBoolean MonoBehaviour_Internal_IsInvokingAll(MonoObject* self) { return IsInvokingAny(ManagedWrapperToTyped<MonoBehaviour>(self)) ? 1 : 0; }

// Update rests with kChanged and LateUpdate with kWoken, so the two are not interchangeable: a
// change can end the first rest, but the second needs WakeLateUpdate.
void MonoBehaviour_RestUpdateUntilChanged(MonoObject* self)
{
    if (MonoBehaviour* behaviour = ManagedWrapperToTyped<MonoBehaviour>(self))
        behaviour->Rest(kUpdateMessage, MonoBehaviour::RestUntil::kChanged);
}

void MonoBehaviour_WakeUpdate(MonoObject* self)
{
    if (MonoBehaviour* behaviour = ManagedWrapperToTyped<MonoBehaviour>(self))
        behaviour->Wake(kUpdateMessage);
}

void MonoBehaviour_RestLateUpdateUntilWoken(MonoObject* self)
{
    if (MonoBehaviour* behaviour = ManagedWrapperToTyped<MonoBehaviour>(self))
        behaviour->Rest(kLateUpdateMessage, MonoBehaviour::RestUntil::kWoken);
}

void MonoBehaviour_WakeLateUpdate(MonoObject* self)
{
    if (MonoBehaviour* behaviour = ManagedWrapperToTyped<MonoBehaviour>(self))
        behaviour->Wake(kLateUpdateMessage);
}

namespace
{
// The text after "::" must match the script's method name exactly, including the Internal_ prefix
// where there is one, because the call is bound by this string.
const InternalCallEntry kMonoBehaviourCallEntries[] = {
    // VezerEngine.MonoBehaviour
    {"VezerEngine.MonoBehaviour::Invoke", VEZER_ICALL(MonoBehaviour_Invoke)},
    {"VezerEngine.MonoBehaviour::InvokeRepeating", VEZER_ICALL(MonoBehaviour_InvokeRepeating)},
    {"VezerEngine.MonoBehaviour::CancelInvoke", VEZER_ICALL(MonoBehaviour_CancelInvoke)},
    {"VezerEngine.MonoBehaviour::Internal_CancelInvokeAll", VEZER_ICALL(MonoBehaviour_Internal_CancelInvokeAll)},
    {"VezerEngine.MonoBehaviour::IsInvoking", VEZER_ICALL(MonoBehaviour_IsInvoking)},
    {"VezerEngine.MonoBehaviour::RestUpdateUntilChanged", VEZER_ICALL(MonoBehaviour_RestUpdateUntilChanged)},
    {"VezerEngine.MonoBehaviour::WakeUpdate", VEZER_ICALL(MonoBehaviour_WakeUpdate)},
    {"VezerEngine.MonoBehaviour::RestLateUpdateUntilWoken", VEZER_ICALL(MonoBehaviour_RestLateUpdateUntilWoken)},
    {"VezerEngine.MonoBehaviour::WakeLateUpdate", VEZER_ICALL(MonoBehaviour_WakeLateUpdate)},
    {"VezerEngine.MonoBehaviour::Internal_IsInvokingAll", VEZER_ICALL(MonoBehaviour_Internal_IsInvokingAll)},
    {"VezerEngine.MonoBehaviour::StartCoroutine_Auto", VEZER_ICALL(MonoBehaviour_StartCoroutine_Auto)},
    {"VezerEngine.MonoBehaviour::StartCoroutine", VEZER_ICALL(MonoBehaviour_StartCoroutine)},
    {"VezerEngine.MonoBehaviour::StopCoroutine", VEZER_ICALL(MonoBehaviour_StopCoroutine)},
    {"VezerEngine.MonoBehaviour::StopAllCoroutines", VEZER_ICALL(MonoBehaviour_StopAllCoroutines)},
    {"VezerEngine.MonoBehaviour::get_useGUILayout", VEZER_ICALL(MonoBehaviour_get_useGUILayout)},
    {"VezerEngine.MonoBehaviour::set_useGUILayout", VEZER_ICALL(MonoBehaviour_set_useGUILayout)},
};
} // namespace

// The array is private to this file; this constant is how the registering code gets at it.
const InternalCallTable kMonoBehaviourInternalCalls = kMonoBehaviourCallEntries;
