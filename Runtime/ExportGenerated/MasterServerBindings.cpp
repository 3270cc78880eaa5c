/*
 * Connects script calls about the master server to the native interface object, and turns its host
 * list into managed HostData objects. The interface is looked up afresh on each call, so it may be
 * absent at one call and present at the next. RequestHostList sends a query, while PollHostList
 * copies out what the interface lists at that moment. Filling a HostData object relies on the
 * shared table of field names.
 */
#include "Runtime/ExportGenerated/MasterServerBindings.h"

#include <cstdint>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
// The HostData fields in their declared order.
const char* const kHostDataFields[10] = {"m_Nat", "m_GameType", "m_GameName", "m_ConnectedPlayers", "m_PlayerLimit",
                                         "m_IP",  "m_Port",     "m_PasswordProtected", "m_Comment", "m_GUID"};

// The index selects a name in kHostDataFields, and a class without that field is skipped silently.
// The value follows Mono's rule: the address of the data for a value type, the object pointer
// itself for a reference.
void SetField(MonoObject* object, MonoClass* klass, int index, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(klass, kHostDataFields[index]))
        mono_field_set_value(object, field, value);
}

void SetString(MonoObject* object, MonoClass* klass, int index, const std::string& text)
{
    MonoString* managed = NewManagedString(text.c_str());
    SetField(object, klass, index, managed);
}

// The index arguments below must follow the order of kHostDataFields; moving a name there changes
// which field gets which value.
MonoObject* NewHostData(MonoClass* klass, const HostData& host)
{
    MonoObject* object = NewManagedObject(klass);
    if (object == nullptr)
        return nullptr;
    // Gives the numbers addressable storage while the fields are set. Slots 0 to 4 land in fields
    // 0, 3, 4, 6 and 7: a port of 25000 sits in values[3] and goes to m_Port, field 6.
    int32_t values[5] = {host.useNat, host.connectedPlayers, host.playerLimit, host.port, host.passwordProtected ? 1 : 0};
    SetField(object, klass, 0, &values[0]);
    SetString(object, klass, 1, host.gameType);
    SetString(object, klass, 2, host.gameName);
    SetField(object, klass, 3, &values[1]);
    SetField(object, klass, 4, &values[2]);
    MonoArray* addresses = StringVectorToManagedArray(host.IP);
    SetField(object, klass, 5, addresses);
    SetField(object, klass, 6, &values[3]);
    SetField(object, klass, 7, &values[4]);
    SetString(object, klass, 8, host.comment);
    SetString(object, klass, 9, host.guid);
    return object;
}
} // namespace

MonoString* MasterServer_get_ipAddress()
{
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    // Kept as one expression so that a string returned by value would still exist while
    // NewManagedString reads its characters.
    return NewManagedString(master != nullptr ? master->GetIPAddress().c_str() : "");
}

void MasterServer_set_ipAddress(MonoString* address)
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        master->SetIPAddress(ManagedStringToStdString(address));
}

int MasterServer_get_port()
{
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    return master != nullptr ? master->GetPort() : 0;
}

void MasterServer_set_port(int port)
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        master->SetPort(port);
}

void MasterServer_RequestHostList(MonoString* gameType)
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        master->QueryHostList(ManagedStringToStdString(gameType));
}

MonoArray* MasterServer_PollHostList()
{
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    // The conditional yields a vector held by this function, so the array length and the elements
    // read in the loop agree even if the interface's list changes later.
    const std::vector<HostData> hosts = master != nullptr ? master->PollHostList() : std::vector<HostData>();
    ScriptingManager* scripting = GetScriptingManager();
    MonoClass* klass = scripting != nullptr ? scripting->GetWellKnownClasses().hostData : nullptr;
    MonoArray* array = NewManagedArray(klass, int(hosts.size()));
    if (array == nullptr)
        return nullptr;
    // mono_array_setref stores a reference with the write barrier the collector needs. An element
    // is null if its HostData object could not be created, and the loop goes on.
    for (size_t i = 0; i < hosts.size(); ++i)
        mono_array_setref(array, i, NewHostData(klass, hosts[i]));
    return array;
}

void MasterServer_RegisterHost(MonoString* gameType, MonoString* gameName, MonoString* comment)
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        master->RegisterHost(ManagedStringToStdString(gameType), ManagedStringToStdString(gameName), ManagedStringToStdString(comment));
}

void MasterServer_UnregisterHost()
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        master->UnregisterHost();
}

void MasterServer_ClearHostList()
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        master->ClearHostList();
}

int MasterServer_get_updateRate()
{
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    return master != nullptr ? master->GetUpdateRate() : 0;
}

void MasterServer_set_updateRate(int seconds)
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        master->SetUpdateRate(seconds);
}

ManagedBoolean MasterServer_get_dedicatedServer()
{
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    return master != nullptr && master->GetDedicatedServer();
}

void MasterServer_set_dedicatedServer(ManagedBoolean dedicated)
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        master->SetDedicatedServer(dedicated != 0);
}

namespace
{
// For get_port this expands to the text VezerEngine.MasterServer::get_port paired with
// MasterServer_get_port, so the two names cannot drift apart. A function must be named
// MasterServer_ plus the managed method name to fit.
#define MASTER_SERVER_ENTRY(name) {"VezerEngine.MasterServer::" #name, VEZER_ICALL(MasterServer_##name)}
const InternalCallEntry kMasterServerCallEntries[] = {
    MASTER_SERVER_ENTRY(get_ipAddress),   MASTER_SERVER_ENTRY(set_ipAddress),   MASTER_SERVER_ENTRY(get_port),
    MASTER_SERVER_ENTRY(set_port),        MASTER_SERVER_ENTRY(RequestHostList), MASTER_SERVER_ENTRY(PollHostList),
    MASTER_SERVER_ENTRY(RegisterHost),    MASTER_SERVER_ENTRY(UnregisterHost),  MASTER_SERVER_ENTRY(ClearHostList),
    MASTER_SERVER_ENTRY(get_updateRate),  MASTER_SERVER_ENTRY(set_updateRate),  MASTER_SERVER_ENTRY(get_dedicatedServer),
    MASTER_SERVER_ENTRY(set_dedicatedServer),
};
#undef MASTER_SERVER_ENTRY
} // namespace

const InternalCallTable kMasterServerInternalCalls = kMasterServerCallEntries;
