#include "Runtime/ExportGenerated/NetworkBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/Ping.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
Ping** PingField(MonoObject* self) { return &ManagedField<Ping*>(self, GetManagedLayout().objectHeaderSize); }

Ping* ManagedPing(MonoObject* self) { return self != nullptr ? __atomic_load_n(PingField(self), __ATOMIC_ACQUIRE) : nullptr; }
} // namespace

int Network_InitializeServer(int connections, int listenPort, ManagedBoolean useNat)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->InitializeServer(connections, listenPort, useNat != 0) : NetworkManager::kCreateSocketOrThreadFailure;
}

int Network_Internal_InitializeServerDeprecated(int connections, int listenPort) { return Network_InitializeServer(connections, listenPort, false); }

void Network_InitializeSecurity()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->InitializeSecurity();
}

int Network_Internal_ConnectToSingleIP(MonoString* ip, int remotePort, int listenPort, MonoString* password)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return NetworkManager::kCreateSocketOrThreadFailure;
    return manager->Connect(ManagedStringToStdString(ip), remotePort, listenPort, ManagedStringToStdString(password));
}

int Network_Internal_ConnectToIPs(MonoArray* ips, int remotePort, int listenPort, MonoString* password)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return NetworkManager::kCreateSocketOrThreadFailure;
    return manager->ConnectToIPs(ManagedArrayToStringVector(ips), remotePort, listenPort, ManagedStringToStdString(password));
}

void Network_Disconnect(int timeoutMs)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->Disconnect(timeoutMs);
}

void Network_CloseConnection(int player, ManagedBoolean sendDisconnectionNotification)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->CloseConnection(player, sendDisconnectionNotification != 0);
}

MonoArray* Network_get_connections()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    const std::vector<int> players = manager != nullptr ? manager->GetConnectedPlayers() : std::vector<int>();
    ScriptingManager* scripting = GetScriptingManager();
    MonoArray* array = NewManagedArray(scripting != nullptr ? scripting->GetWellKnownClasses().networkPlayer : nullptr, int(players.size()));
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < players.size(); ++i)
        *ManagedArrayElement<int32_t>(array, int(i)) = players[i];
    return array;
}

int Network_Internal_GetPlayer()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetPlayerIndex() : -1;
}

void Network_Internal_AllocateViewID(NetworkViewID* viewID)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    *viewID = manager != nullptr ? manager->AllocateViewID() : NetworkViewID();
}

void Network_Internal_RemoveRPCs(int player, const NetworkViewID* viewID, uint32_t groupMask)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RemoveRPCs(player, *viewID, groupMask);
}

ManagedBoolean Network_get_isClient()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr && manager->IsClient();
}

ManagedBoolean Network_get_isServer()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr && manager->IsServer();
}

int Network_get_peerType()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetPeerType() : NetworkManager::kDisconnected;
}

void Network_SetLevelPrefix(int prefix)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetLevelPrefix(prefix);
}

int Network_GetLastPing(int player)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetLastPing(player) : -1;
}

int Network_GetAveragePing(int player)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetAveragePing(player) : -1;
}

float Network_get_sendRate()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetSendRate() : 0.0f;
}

void Network_set_sendRate(float rate)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetSendRate(rate);
}

ManagedBoolean Network_get_isMessageQueueRunning()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr && manager->GetMessageQueueRunning();
}

void Network_set_isMessageQueueRunning(ManagedBoolean running)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetMessageQueueRunning(running != 0);
}

void Network_SetReceivingEnabled(int player, int group, ManagedBoolean enabled)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetReceivingEnabled(player, group, enabled != 0);
}

void Network_Internal_SetSendingGlobal(int group, ManagedBoolean enabled)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetSendingEnabled(group, enabled != 0);
}

void Network_Internal_SetSendingSpecific(int player, int group, ManagedBoolean enabled)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetSendingEnabled(player, group, enabled != 0);
}

void Network_Internal_GetTime(double* time)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    *time = manager != nullptr ? manager->GetTime() : 0.0;
}

int Network_get_minimumAllocatableViewIDs()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetMinimumAllocatableViewIDs() : 0;
}

void Network_set_minimumAllocatableViewIDs(int count)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetMinimumAllocatableViewIDs(count);
}

ManagedBoolean Network_HavePublicAddress() { return HavePublicAddress(); }

int Network_get_maxConnections()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetMaxConnections() : 0;
}

void Network_set_maxConnections(int connections)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetMaxConnections(connections);
}

MonoString* Network_get_incomingPassword()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewManagedString(manager != nullptr ? manager->GetIncomingPassword().c_str() : "");
}

void Network_set_incomingPassword(MonoString* password)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetIncomingPassword(ManagedStringToStdString(password));
}

MonoObject* Network_INTERNAL_CALL_Instantiate(MonoObject* prefab, const Vector3f* position, const Quaternionf* rotation, int group)
{
    Object* object = RequireNativeObject<Object>(prefab);
    if (object == nullptr)
        return nullptr;
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? ObjectToManagedWrapper(manager->NetworkInstantiate(object, *position, *rotation, group)) : nullptr;
}

void Network_INTERNAL_CALL_Destroy(const NetworkViewID* viewID)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->NetworkDestroy(*viewID);
}

void Network_DestroyPlayerObjects(int player)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->DestroyPlayerObjects(player);
}

int Network_get_logLevel()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetDebugLevel() : 0;
}

void Network_set_logLevel(int level)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetDebugLevel(level);
}

namespace
{
// An address's IP from script text, keeping its port; IPv4 0 (the default host) for text that names none.
SystemAddress WithIP(SystemAddress address, MonoString* text)
{
    SystemAddress parsed;
    address.binaryAddress = parsed.SetHost(ManagedStringToStdString(text).c_str(), address.port) ? parsed.binaryAddress : 0;
    return address;
}

std::string IPText(const SystemAddress& address)
{
    return address.binaryAddress == 0 ? std::string("UNASSIGNED_SYSTEM_ADDRESS") : address.ToString(false);
}
} // namespace

ManagedBoolean Network_get_useNat()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr && manager->GetUseNat();
}

void Network_set_useNat(ManagedBoolean useNat)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetUseNat(useNat != 0);
}

MonoString* Network_get_natFacilitatorIP()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return NewManagedString("UNASSIGNED_SYSTEM_ADDRESS");
    const SystemAddress address = manager->GetFacilitatorAddress();
    return NewManagedString(address.binaryAddress == 0 ? "UNASSIGNED_SYSTEM_ADDRESS" : address.ToString().c_str());
}

void Network_set_natFacilitatorIP(MonoString* ip)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetFacilitatorAddress(WithIP(manager->GetFacilitatorAddress(false), ip));
}

int Network_get_natFacilitatorPort()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetFacilitatorAddress().port : 0;
}

void Network_set_natFacilitatorPort(int port)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
    {
        SystemAddress address = manager->GetFacilitatorAddress(false);
        address.port = uint16_t(port);
        manager->SetFacilitatorAddress(address);
    }
}

int Network_Internal_ConnectToGuid(MonoString* guid, MonoString* password)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return NetworkManager::kCreateSocketOrThreadFailure;
    return manager->ConnectToGuid(ManagedStringToStdString(guid), 0, ManagedStringToStdString(password));
}

ManagedBoolean Network_get_useProxy()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr && manager->GetUseProxy();
}

void Network_set_useProxy(ManagedBoolean useProxy)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetUseProxy(useProxy != 0);
}

MonoString* Network_get_proxyIP()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewManagedString(manager != nullptr ? IPText(manager->GetProxyAddress(false)).c_str() : "");
}

void Network_set_proxyIP(MonoString* ip)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetProxyAddress(WithIP(manager->GetProxyAddress(false), ip));
}

int Network_get_proxyPort()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetProxyAddress(false).port : 0;
}

void Network_set_proxyPort(int port)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
    {
        SystemAddress address = manager->GetProxyAddress(false);
        address.port = uint16_t(port);
        manager->SetProxyAddress(address);
    }
}

MonoString* Network_get_proxyPassword()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewManagedString(manager != nullptr ? manager->GetProxyPassword().c_str() : "");
}

void Network_set_proxyPassword(MonoString* password)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetProxyPassword(ManagedStringToStdString(password));
}

int Network_TestConnection(ManagedBoolean forceTest)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->TestConnection(false, forceTest != 0) : -2;
}

int Network_TestConnectionNAT(ManagedBoolean forceTest)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->TestConnection(true, forceTest != 0) : -2;
}

MonoString* Network_get_connectionTesterIP()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewManagedString(manager != nullptr ? IPText(manager->GetConnectionTesterAddress()).c_str() : "");
}

void Network_set_connectionTesterIP(MonoString* ip)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetConnectionTesterAddress(WithIP(manager->GetConnectionTesterAddress(), ip));
}

int Network_get_connectionTesterPort()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetConnectionTesterAddress().port : 0;
}

void Network_set_connectionTesterPort(int port)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
    {
        SystemAddress address = manager->GetConnectionTesterAddress();
        address.port = uint16_t(port);
        manager->SetConnectionTesterAddress(address);
    }
}

void Ping_Internal_Create(MonoObject* self, MonoString* address)
{
    if (self == nullptr)
        return;
    auto* ping = new Ping(ManagedStringToStdString(address));
    __atomic_store_n(PingField(self), ping, __ATOMIC_RELEASE);
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->GetPingWorker().Queue(ping);
}

void Ping_DestroyPing(MonoObject* self)
{
    if (self == nullptr)
        return;
    // Once only, whoever calls (the finaliser runs on its own thread).
    if (Ping* ping = __atomic_exchange_n(PingField(self), nullptr, __ATOMIC_ACQ_REL))
        ping->Release();
}

ManagedBoolean Ping_get_isDone(MonoObject* self)
{
    Ping* ping = ManagedPing(self);
    return ping != nullptr && ping->GetIsDone();
}

int Ping_get_time(MonoObject* self)
{
    Ping* ping = ManagedPing(self);
    return ping != nullptr ? ping->GetTime() : -1;
}

MonoString* Ping_get_ip(MonoObject* self)
{
    Ping* ping = ManagedPing(self);
    return NewManagedString(ping != nullptr ? ping->GetIp().c_str() : "");
}

namespace
{
#define NETWORK_ENTRY(name) {"VezerEngine.Network::" #name, VEZER_ICALL(Network_##name)}
#define PING_ENTRY(name) {"VezerEngine.Ping::" #name, VEZER_ICALL(Ping_##name)}
const InternalCallEntry kNetworkCallEntries[] = {
    NETWORK_ENTRY(InitializeServer),
    NETWORK_ENTRY(Internal_InitializeServerDeprecated),
    NETWORK_ENTRY(InitializeSecurity),
    NETWORK_ENTRY(Internal_ConnectToSingleIP),
    NETWORK_ENTRY(Internal_ConnectToIPs),
    NETWORK_ENTRY(Disconnect),
    NETWORK_ENTRY(CloseConnection),
    NETWORK_ENTRY(get_connections),
    NETWORK_ENTRY(Internal_GetPlayer),
    NETWORK_ENTRY(Internal_AllocateViewID),
    NETWORK_ENTRY(Internal_RemoveRPCs),
    NETWORK_ENTRY(get_isClient),
    NETWORK_ENTRY(get_isServer),
    NETWORK_ENTRY(get_peerType),
    NETWORK_ENTRY(SetLevelPrefix),
    NETWORK_ENTRY(GetLastPing),
    NETWORK_ENTRY(GetAveragePing),
    NETWORK_ENTRY(get_sendRate),
    NETWORK_ENTRY(set_sendRate),
    NETWORK_ENTRY(get_isMessageQueueRunning),
    NETWORK_ENTRY(set_isMessageQueueRunning),
    NETWORK_ENTRY(SetReceivingEnabled),
    NETWORK_ENTRY(Internal_SetSendingGlobal),
    NETWORK_ENTRY(Internal_SetSendingSpecific),
    NETWORK_ENTRY(Internal_GetTime),
    NETWORK_ENTRY(get_minimumAllocatableViewIDs),
    NETWORK_ENTRY(set_minimumAllocatableViewIDs),
    NETWORK_ENTRY(HavePublicAddress),
    NETWORK_ENTRY(get_maxConnections),
    NETWORK_ENTRY(set_maxConnections),
    NETWORK_ENTRY(get_incomingPassword),
    NETWORK_ENTRY(set_incomingPassword),
    NETWORK_ENTRY(INTERNAL_CALL_Instantiate),
    NETWORK_ENTRY(INTERNAL_CALL_Destroy),
    NETWORK_ENTRY(DestroyPlayerObjects),
    NETWORK_ENTRY(get_logLevel),
    NETWORK_ENTRY(set_logLevel),
    NETWORK_ENTRY(get_useNat),
    NETWORK_ENTRY(set_useNat),
    NETWORK_ENTRY(get_natFacilitatorIP),
    NETWORK_ENTRY(set_natFacilitatorIP),
    NETWORK_ENTRY(get_natFacilitatorPort),
    NETWORK_ENTRY(set_natFacilitatorPort),
    NETWORK_ENTRY(Internal_ConnectToGuid),
    NETWORK_ENTRY(get_useProxy),
    NETWORK_ENTRY(set_useProxy),
    NETWORK_ENTRY(get_proxyIP),
    NETWORK_ENTRY(set_proxyIP),
    NETWORK_ENTRY(get_proxyPort),
    NETWORK_ENTRY(set_proxyPort),
    NETWORK_ENTRY(get_proxyPassword),
    NETWORK_ENTRY(set_proxyPassword),
    NETWORK_ENTRY(TestConnection),
    NETWORK_ENTRY(TestConnectionNAT),
    NETWORK_ENTRY(get_connectionTesterIP),
    NETWORK_ENTRY(set_connectionTesterIP),
    NETWORK_ENTRY(get_connectionTesterPort),
    NETWORK_ENTRY(set_connectionTesterPort),
    PING_ENTRY(Internal_Create),
    PING_ENTRY(DestroyPing),
    PING_ENTRY(get_isDone),
    PING_ENTRY(get_time),
    PING_ENTRY(get_ip),
};
#undef NETWORK_ENTRY
#undef PING_ENTRY
} // namespace

const InternalCallTable kNetworkInternalCalls = kNetworkCallEntries;
