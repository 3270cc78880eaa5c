#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Component: each runs on the component's game object. A receiver
// that holds no live component raises NullReferenceException with an empty message.
void Component_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void Component_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void Component_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
MonoObject* Component_GetComponent(MonoObject* self, MonoReflectionType* type);
MonoObject* Component_GetComponentByName(MonoObject* self, MonoString* className);
MonoArray* Component_GetComponentsInternal(MonoObject* self, MonoReflectionType* type, ManagedBoolean typed, ManagedBoolean recursive,
                                           ManagedBoolean includeInactive);
ManagedBoolean Component_CompareTag(MonoObject* self, MonoString* tag);
