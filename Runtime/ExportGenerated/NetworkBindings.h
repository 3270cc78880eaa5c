#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Network and VezerEngine.Ping. Every Network binding goes to the
// network manager; without one, getters answer 0, false, -1 or "" and the rest do nothing.
int Network_InitializeServer(int connections, int listenPort, ManagedBoolean useNat);
int Network_Internal_InitializeServerDeprecated(int connections, int listenPort);
void Network_InitializeSecurity();
int Network_Internal_ConnectToSingleIP(MonoString* ip, int remotePort, int listenPort, MonoString* password);
int Network_Internal_ConnectToIPs(MonoArray* ips, int remotePort, int listenPort, MonoString* password);
void Network_Disconnect(int timeoutMs);
void Network_CloseConnection(int player, ManagedBoolean sendDisconnectionNotification);
MonoArray* Network_get_connections();
int Network_Internal_GetPlayer();
void Network_Internal_AllocateViewID(NetworkViewID* viewID);
void Network_Internal_RemoveRPCs(int player, const NetworkViewID* viewID, uint32_t groupMask);
ManagedBoolean Network_get_isClient();
ManagedBoolean Network_get_isServer();
int Network_get_peerType();
void Network_SetLevelPrefix(int prefix);
int Network_GetLastPing(int player);
int Network_GetAveragePing(int player);
float Network_get_sendRate();
void Network_set_sendRate(float rate);
ManagedBoolean Network_get_isMessageQueueRunning();
void Network_set_isMessageQueueRunning(ManagedBoolean running);
void Network_SetReceivingEnabled(int player, int group, ManagedBoolean enabled);
void Network_Internal_SetSendingGlobal(int group, ManagedBoolean enabled);
void Network_Internal_SetSendingSpecific(int player, int group, ManagedBoolean enabled);
void Network_Internal_GetTime(double* time);
int Network_get_minimumAllocatableViewIDs();
void Network_set_minimumAllocatableViewIDs(int count);
ManagedBoolean Network_HavePublicAddress();
int Network_get_maxConnections();
void Network_set_maxConnections(int connections);
MonoString* Network_get_incomingPassword();
void Network_set_incomingPassword(MonoString* password);
// A dead prefab wrapper raises NullReferenceException with an empty message.
MonoObject* Network_INTERNAL_CALL_Instantiate(MonoObject* prefab, const Vector3f* position, const Quaternionf* rotation, int group);
void Network_INTERNAL_CALL_Destroy(const NetworkViewID* viewID);
void Network_DestroyPlayerObjects(int player);
int Network_get_logLevel();
void Network_set_logLevel(int level);

// The record is made with one reference for the managed object and queued on the manager's
// worker, which takes its own; without a manager it is never measured.
void Ping_Internal_Create(MonoObject* self, MonoString* address);
void Ping_DestroyPing(MonoObject* self);
ManagedBoolean Ping_get_isDone(MonoObject* self);
int Ping_get_time(MonoObject* self);
MonoString* Ping_get_ip(MonoObject* self);
