#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct Quaternionf;
struct Vector3f;

// The native side of VezerEngine.Object. The receiver (and the original of a clone) must hold a
// live engine object, else NullReferenceException with an empty message; Destroy, DestroyObject,
// DestroyImmediate, DontDestroyOnLoad and ToString take their argument leniently: a null or dead
// object does nothing (ToString gives "null").
bool Object_CompareBaseObjectsInternal(MonoObject* lhs, MonoObject* rhs);
int32_t Object_GetLinkChanges();
// The object's name: kept itself when it still reads the same, else a new string.
MonoString* Object_Internal_GetName(MonoObject* self, MonoString* kept);
void Object_Internal_SetName(MonoObject* self, MonoString* name);
int Object_get_hideFlags(MonoObject* self);
void Object_set_hideFlags(MonoObject* self, int flags);
MonoObject* Object_Internal_CloneSingle(MonoObject* data);
MonoObject* Object_INTERNAL_CALL_Internal_InstantiateSingle(MonoObject* data, const Vector3f* position, const Quaternionf* rotation);
void Object_Destroy(MonoObject* object, float delay);
void Object_DestroyObject(MonoObject* object, float delay);
void Object_DestroyImmediate(MonoObject* object, ManagedBoolean allowDestroyingAssets);
void Object_DontDestroyOnLoad(MonoObject* target);
MonoArray* Object_FindObjectsOfType(MonoReflectionType* type);
MonoArray* Object_FindSceneObjectsOfType(MonoReflectionType* type);
MonoArray* Object_FindObjectsOfTypeIncludingAssets(MonoReflectionType* type);
MonoString* Object_ToString(MonoObject* self);
