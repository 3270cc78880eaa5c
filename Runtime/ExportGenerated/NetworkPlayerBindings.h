#pragma once

#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.NetworkPlayer, NetworkViewID and NetworkMessageInfo: address
// facts of a player index from the network manager, the local peer's own, and the view ID's
// questions. Without a network manager: empty texts, 0 and -1.
MonoString* NetworkPlayer_Internal_GetIPAddress(int index);
int NetworkPlayer_Internal_GetPort(int index);
MonoString* NetworkPlayer_Internal_GetExternalIP();
int NetworkPlayer_Internal_GetExternalPort();
MonoString* NetworkPlayer_Internal_GetLocalIP();
int NetworkPlayer_Internal_GetLocalPort();
int NetworkPlayer_Internal_GetPlayerIndex();
MonoString* NetworkPlayer_Internal_GetGUID(int index);
MonoString* NetworkPlayer_Internal_GetLocalGUID();

void NetworkViewID_INTERNAL_get_unassigned(NetworkViewID* value);
// Allocated by this peer.
ManagedBoolean NetworkViewID_INTERNAL_CALL_Internal_IsMine(const NetworkViewID* value);
void NetworkViewID_INTERNAL_CALL_Internal_GetOwner(const NetworkViewID* value, int32_t* player);
// "SceneID: %lu Level Prefix: %lu" or "AllocatedID: %ld".
MonoString* NetworkViewID_INTERNAL_CALL_Internal_GetString(const NetworkViewID* value);
ManagedBoolean NetworkViewID_INTERNAL_CALL_Internal_Compare(const NetworkViewID* lhs, const NetworkViewID* rhs);

MonoObject* NetworkMessageInfo_NullNetworkView();
