#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.ScriptableObject.
void ScriptableObject_Internal_CreateScriptableObject(MonoObject* self);
MonoObject* ScriptableObject_CreateInstance(MonoString* className);
MonoObject* ScriptableObject_CreateInstanceFromType(MonoReflectionType* type);
// The required lookup of the receiver (a script behaviour) and nothing else.
void ScriptableObject_SetDirty(MonoObject* self);
