/*
 * Connects script calls that create or touch ScriptableObjects to the native scripting layer: each
 * function converts or forwards its arguments, and the table at the end pairs it with the managed
 * method name that reaches it.
 */
#include "Runtime/ExportGenerated/ScriptableObjectBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

void ScriptableObject_Internal_CreateScriptableObject(MonoObject* self) { InternalCreateScriptableObject(self); }
// The std::string made from the name is a temporary that lives until this full expression ends, so
// CreateScriptableObjectByName may use the pointer during the call but must not keep it.
MonoObject* ScriptableObject_CreateInstance(MonoString* className) { return CreateScriptableObjectByName(ManagedStringToStdString(className).c_str()); }
MonoObject* ScriptableObject_CreateInstanceFromType(MonoReflectionType* type) { return CreateScriptableObjectFromType(type); }
void ScriptableObject_SetDirty(MonoObject* self) { RequireNativeObject<MonoBehaviour>(self); }

namespace
{
const InternalCallEntry kScriptableObjectCallEntries[] = {
    // VezerEngine.ScriptableObject
    {"VezerEngine.ScriptableObject::Internal_CreateScriptableObject", VEZER_ICALL(ScriptableObject_Internal_CreateScriptableObject)},
    {"VezerEngine.ScriptableObject::SetDirty", VEZER_ICALL(ScriptableObject_SetDirty)},
    {"VezerEngine.ScriptableObject::CreateInstance", VEZER_ICALL(ScriptableObject_CreateInstance)},
    {"VezerEngine.ScriptableObject::CreateInstanceFromType", VEZER_ICALL(ScriptableObject_CreateInstanceFromType)},
};
} // namespace

const InternalCallTable kScriptableObjectInternalCalls = kScriptableObjectCallEntries;
