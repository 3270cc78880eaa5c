#pragma once

#include "Runtime/ExportGenerated/GameObjectBindings.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Component and VezerEngine.Behaviour. A receiver that holds no live
// component raises NullReferenceException with an empty message; the members that run on the
// component's game object raise VezerException "The component is not attached to any game object!"
// for one without (gameObject and the active getter answer null and false instead).
MonoObject* Component_get_gameObject(MonoObject* self);
ManagedBoolean Component_get_active(MonoObject* self);
void Component_set_active(MonoObject* self, ManagedBoolean value);
MonoString* Component_get_tag(MonoObject* self);
void Component_set_tag(MonoObject* self, MonoString* tag);
void Component_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void Component_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
void Component_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int options);
MonoObject* Component_GetComponent(MonoObject* self, MonoReflectionType* type);
MonoObject* Component_GetComponentByName(MonoObject* self, MonoString* className);
MonoArray* Component_GetComponentsInternal(MonoObject* self, MonoReflectionType* type, ManagedBoolean typed, ManagedBoolean recursive,
                                           ManagedBoolean includeInactive);
ManagedBoolean Component_CompareTag(MonoObject* self, MonoString* tag);
// "transform" and the other shortcut getters: the game object's (GameObjectBindings.h).
#define VEZER_DECLARE_COMPONENT_SHORTCUT(property, classID) MonoObject* Component_get_##property(MonoObject* self);
VEZER_SHORTCUT_GETTERS(VEZER_DECLARE_COMPONENT_SHORTCUT)
#undef VEZER_DECLARE_COMPONENT_SHORTCUT
ManagedBoolean Behaviour_get_enabled(MonoObject* self);
ManagedBoolean Behaviour_get_enabledAndActive(MonoObject* self);
void Behaviour_set_enabled(MonoObject* self, ManagedBoolean value);
