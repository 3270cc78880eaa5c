#include "Runtime/ExportGenerated/ScriptableObjectBindings.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

void ScriptableObject_Internal_CreateScriptableObject(MonoObject* self) { InternalCreateScriptableObject(self); }
MonoObject* ScriptableObject_CreateInstance(MonoString* className) { return CreateScriptableObjectByName(ManagedStringToStdString(className).c_str()); }
MonoObject* ScriptableObject_CreateInstanceFromType(MonoReflectionType* type) { return CreateScriptableObjectFromType(type); }
void ScriptableObject_SetDirty(MonoObject* self) { RequireNativeObject<MonoBehaviour>(self); }
