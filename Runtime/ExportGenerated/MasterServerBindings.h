#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.MasterServer: every call goes to the master-server interface;
// without one, getters answer 0, false or "" and the rest do nothing.
MonoString* MasterServer_get_ipAddress();
void MasterServer_set_ipAddress(MonoString* address);
int MasterServer_get_port();
void MasterServer_set_port(int port);
void MasterServer_RequestHostList(MonoString* gameType);
// A new HostData array, one element per listed host.
MonoArray* MasterServer_PollHostList();
void MasterServer_RegisterHost(MonoString* gameType, MonoString* gameName, MonoString* comment);
void MasterServer_UnregisterHost();
void MasterServer_ClearHostList();
int MasterServer_get_updateRate();
void MasterServer_set_updateRate(int seconds);
ManagedBoolean MasterServer_get_dedicatedServer();
void MasterServer_set_dedicatedServer(ManagedBoolean dedicated);
