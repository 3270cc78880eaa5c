#include "Runtime/ExportGenerated/MonoBehaviourBindings.h"

#include <string>

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
MonoBehaviour* NativeBehaviour(MonoObject* self)
{
    MonoBehaviour* behaviour = DynamicObjectCast<MonoBehaviour>(ManagedWrapperToObject(self));
    if (behaviour == nullptr)
        RaiseEmptyNullReferenceException();
    return behaviour;
}
}

MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine)
{
    MonoBehaviour* behaviour = NativeBehaviour(self);
    if (behaviour == nullptr)
        return nullptr;
    if (routine == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return nullptr;
    }
    return behaviour->StartCoroutineFromEnumerator(routine);
}

MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* methodName, MonoObject* value)
{
    MonoBehaviour* behaviour = NativeBehaviour(self);
    if (behaviour == nullptr)
        return nullptr;
    if (methodName == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return nullptr;
    }
    const std::string name = ManagedStringToStdString(methodName);
    return behaviour->StartCoroutineManaged(name.c_str(), value);
}

void MonoBehaviour_StopCoroutine(MonoObject* self, MonoString* methodName)
{
    if (MonoBehaviour* behaviour = NativeBehaviour(self))
        behaviour->StopCoroutine(ManagedStringToStdString(methodName).c_str());
}

void MonoBehaviour_StopAllCoroutines(MonoObject* self)
{
    if (MonoBehaviour* behaviour = NativeBehaviour(self))
        behaviour->StopAllCoroutines();
}

bool MonoBehaviour_get_useGUILayout(MonoObject* self)
{
    MonoBehaviour* behaviour = NativeBehaviour(self);
    return behaviour != nullptr && behaviour->GetUseGUILayout();
}

void MonoBehaviour_set_useGUILayout(MonoObject* self, bool value)
{
    if (MonoBehaviour* behaviour = NativeBehaviour(self))
        behaviour->SetUseGUILayout(value);
}

void Coroutine_ReleaseCoroutine(MonoObject* self)
{
    if (self == nullptr)
        return;
    Coroutine*& record = ManagedField<Coroutine*>(self, GetManagedLayout().objectHeaderSize);
    Coroutine* released = record;
    // The object lets go once: a second release (an explicit one before the finaliser's) finds none.
    record = nullptr;
    Coroutine::ReleaseChecked(released);
}
