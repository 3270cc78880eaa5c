#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Object. Destroy, DestroyObject and DestroyImmediate take their
// argument leniently: a null or dead object does nothing.
bool Object_CompareBaseObjectsInternal(MonoObject* lhs, MonoObject* rhs);
void Object_Destroy(MonoObject* object, float delay);
void Object_DestroyObject(MonoObject* object, float delay);
void Object_DestroyImmediate(MonoObject* object, ManagedBoolean allowDestroyingAssets);
MonoArray* Object_FindObjectsOfType(MonoReflectionType* type);
MonoArray* Object_FindSceneObjectsOfType(MonoReflectionType* type);
MonoArray* Object_FindObjectsOfTypeIncludingAssets(MonoReflectionType* type);
