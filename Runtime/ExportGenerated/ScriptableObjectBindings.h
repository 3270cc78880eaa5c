#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.ScriptableObject.
void ScriptableObject_Internal_CreateScriptableObject(MonoObject* self);
MonoObject* ScriptableObject_CreateInstance(MonoString* className);
MonoObject* ScriptableObject_CreateInstanceFromType(MonoReflectionType* type);
