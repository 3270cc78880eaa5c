#pragma once

#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.NetworkView: its calls to other peers, its observed component,
// mode, group, view ID and scope, and the lookup by view ID. A dead or unbound view raises
// NullReferenceException with an empty message; NetworkPlayer arguments are player indices.
void NetworkView_Internal_RPC(MonoObject* view, MonoString* name, int mode, MonoArray* arguments);
void NetworkView_Internal_RPC_Target(MonoObject* view, MonoString* name, int target, MonoArray* arguments);
MonoObject* NetworkView_get_observed(MonoObject* self);
void NetworkView_set_observed(MonoObject* self, MonoObject* value);
int NetworkView_get_stateSynchronization(MonoObject* self);
void NetworkView_set_stateSynchronization(MonoObject* self, int value);
void NetworkView_Internal_GetViewID(MonoObject* self, NetworkViewID* viewID);
void NetworkView_Internal_SetViewID(MonoObject* self, const NetworkViewID* viewID);
int NetworkView_get_group(MonoObject* self);
void NetworkView_set_group(MonoObject* self, int value);
ManagedBoolean NetworkView_SetScope(MonoObject* self, int player, ManagedBoolean relevancy);
// Null (logged) for an unknown view ID.
MonoObject* NetworkView_INTERNAL_CALL_Find(const NetworkViewID* viewID);
