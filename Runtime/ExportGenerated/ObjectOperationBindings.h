#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of the script calls that send messages, find components and objects by type,
// create ScriptableObjects, destroy objects, invoke methods by name and fetch built-in resources.
// A wrapper given as the receiver ("this") must hold a live engine object, else the call raises
// NullReferenceException; other object arguments are looked up leniently (a dead one counts as
// null). Booleans arrive as the runtime's one-byte booleans.
typedef uint8_t ManagedBoolean;

// VezerEngine.Object
void Object_Destroy(MonoObject* object, float delay);
void Object_DestroyObject(MonoObject* object, float delay);
void Object_DestroyImmediate(MonoObject* object, ManagedBoolean allowDestroyingAssets);
MonoArray* Object_FindObjectsOfType(MonoReflectionType* type);
MonoArray* Object_FindSceneObjectsOfType(MonoReflectionType* type);
MonoArray* Object_FindObjectsOfTypeIncludingAssets(MonoReflectionType* type);

// VezerEngine.Component (each on the component's game object)
void Component_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void Component_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void Component_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
MonoObject* Component_GetComponent(MonoObject* self, MonoReflectionType* type);
MonoObject* Component_GetComponentByName(MonoObject* self, MonoString* className);
MonoArray* Component_GetComponentsInternal(MonoObject* self, MonoReflectionType* type, ManagedBoolean typed, ManagedBoolean recursive,
                                           ManagedBoolean includeInactive);
ManagedBoolean Component_CompareTag(MonoObject* self, MonoString* tag);

// VezerEngine.MonoBehaviour
void MonoBehaviour_Invoke(MonoObject* self, MonoString* methodName, float time);
void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* methodName, float time, float repeatRate);
void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* methodName);
void MonoBehaviour_Internal_CancelInvokeAll(MonoObject* self);
ManagedBoolean MonoBehaviour_IsInvoking(MonoObject* self, MonoString* methodName);
ManagedBoolean MonoBehaviour_Internal_IsInvokingAll(MonoObject* self);

// VezerEngine.ScriptableObject
void ScriptableObject_Internal_CreateScriptableObject(MonoObject* self);
MonoObject* ScriptableObject_CreateInstance(MonoString* className);
MonoObject* ScriptableObject_CreateInstanceFromType(MonoReflectionType* type);

// VezerEngine.Resources
MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type);
void Resources_UnloadAsset(MonoObject* assetToUnload);
MonoObject* Resources_GetBuiltinResource(MonoReflectionType* type, MonoString* path);
