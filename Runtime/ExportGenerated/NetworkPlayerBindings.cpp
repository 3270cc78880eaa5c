/*
 * Answers script questions about network players and view IDs by passing them on to the network
 * manager or to the view ID itself. Functions that need the manager fetch it anew on each call and
 * choose a fixed fallback when it is null, so scripts can ask before networking exists. The table
 * at the end pairs managed method names with these functions, and that is how calls arrive here.
 * No state is kept between calls.
 */
#include "Runtime/ExportGenerated/NetworkPlayerBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Scripting/ManagedStrings.h"

// If the manager returns its text by value, the temporary lives until the whole return expression
// ends, so the pointer from c_str() is still valid while the managed string is made. Splitting
// this into a stored pointer and a later call would break that.
MonoString* NetworkPlayer_Internal_GetIPAddress(int index)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewManagedString(manager != nullptr ? manager->GetIPAddress(index).c_str() : "");
}

int NetworkPlayer_Internal_GetPort(int index)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetPort(index) : 0;
}

MonoString* NetworkPlayer_Internal_GetExternalIP()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewManagedString(manager != nullptr ? manager->GetExternalIP().c_str() : "");
}

int NetworkPlayer_Internal_GetExternalPort()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetExternalPort() : 0;
}

// Does not go through the manager, so the answer does not depend on one existing.
MonoString* NetworkPlayer_Internal_GetLocalIP() { return NewManagedString(GetLocalIP().c_str()); }

int NetworkPlayer_Internal_GetLocalPort()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetLocalPort() : 0;
}

// The fallback is -1 rather than 0, because 0 could be read as a player index.
int NetworkPlayer_Internal_GetPlayerIndex()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetPlayerIndex() : -1;
}

// Without a manager the text is "0", not the empty text the address functions give; code that
// tests for a missing GUID has to compare with "0".
MonoString* NetworkPlayer_Internal_GetGUID(int index)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewManagedString(manager != nullptr ? manager->GetGUID(index).c_str() : "0");
}

MonoString* NetworkPlayer_Internal_GetLocalGUID()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return NewManagedString(manager != nullptr ? manager->GetLocalGUID().c_str() : "0");
}

// The struct comes back through the pointer, which must be valid: it is written without a check.
void NetworkViewID_INTERNAL_get_unassigned(NetworkViewID* value) { *value = NetworkViewID(); }

ManagedBoolean NetworkViewID_INTERNAL_CALL_Internal_IsMine(const NetworkViewID* value)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // The null test must come first, since both sides of the comparison use the manager. With
    // owner 2 and local index 2 the result is true; without a manager it is false, even though the
    // owner and index functions would then both answer -1.
    return manager != nullptr && manager->GetViewIDAllocator().FindOwner(*value) == manager->GetPlayerIndex();
}

void NetworkViewID_INTERNAL_CALL_Internal_GetOwner(const NetworkViewID* value, int32_t* player)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    *player = manager != nullptr ? manager->GetViewIDAllocator().FindOwner(*value) : -1;
}

MonoString* NetworkViewID_INTERNAL_CALL_Internal_GetString(const NetworkViewID* value) { return NewManagedString(value->GetString().c_str()); }

// Needs no manager: the result depends on the two IDs alone, and both pointers are dereferenced
// unchecked.
ManagedBoolean NetworkViewID_INTERNAL_CALL_Internal_Compare(const NetworkViewID* lhs, const NetworkViewID* rhs)
{
    return NetworkViewID::Compare(*lhs, *rhs);
}

MonoObject* NetworkMessageInfo_NullNetworkView() { return nullptr; }

namespace
{
// Each text names a managed class and method and stands beside the function that serves it.
// Renaming a managed method means changing its text here too; the compiler cannot notice a
// mismatch between the two.
const InternalCallEntry kNetworkPlayerCallEntries[] = {
    // VezerEngine.NetworkPlayer
    {"VezerEngine.NetworkPlayer::Internal_GetIPAddress", VEZER_ICALL(NetworkPlayer_Internal_GetIPAddress)},
    {"VezerEngine.NetworkPlayer::Internal_GetPort", VEZER_ICALL(NetworkPlayer_Internal_GetPort)},
    {"VezerEngine.NetworkPlayer::Internal_GetExternalIP", VEZER_ICALL(NetworkPlayer_Internal_GetExternalIP)},
    {"VezerEngine.NetworkPlayer::Internal_GetExternalPort", VEZER_ICALL(NetworkPlayer_Internal_GetExternalPort)},
    {"VezerEngine.NetworkPlayer::Internal_GetLocalIP", VEZER_ICALL(NetworkPlayer_Internal_GetLocalIP)},
    {"VezerEngine.NetworkPlayer::Internal_GetLocalPort", VEZER_ICALL(NetworkPlayer_Internal_GetLocalPort)},
    {"VezerEngine.NetworkPlayer::Internal_GetPlayerIndex", VEZER_ICALL(NetworkPlayer_Internal_GetPlayerIndex)},
    {"VezerEngine.NetworkPlayer::Internal_GetGUID", VEZER_ICALL(NetworkPlayer_Internal_GetGUID)},
    {"VezerEngine.NetworkPlayer::Internal_GetLocalGUID", VEZER_ICALL(NetworkPlayer_Internal_GetLocalGUID)},
    // VezerEngine.NetworkViewID
    {"VezerEngine.NetworkViewID::INTERNAL_get_unassigned", VEZER_ICALL(NetworkViewID_INTERNAL_get_unassigned)},
    {"VezerEngine.NetworkViewID::INTERNAL_CALL_Internal_IsMine", VEZER_ICALL(NetworkViewID_INTERNAL_CALL_Internal_IsMine)},
    {"VezerEngine.NetworkViewID::INTERNAL_CALL_Internal_GetOwner", VEZER_ICALL(NetworkViewID_INTERNAL_CALL_Internal_GetOwner)},
    {"VezerEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString", VEZER_ICALL(NetworkViewID_INTERNAL_CALL_Internal_GetString)},
    {"VezerEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare", VEZER_ICALL(NetworkViewID_INTERNAL_CALL_Internal_Compare)},
    // VezerEngine.NetworkMessageInfo
    {"VezerEngine.NetworkMessageInfo::NullNetworkView", VEZER_ICALL(NetworkMessageInfo_NullNetworkView)},
};
} // namespace

// The array sits in an unnamed namespace and cannot be named from other source files, so this
// object, initialised from it, stands for the whole set.
const InternalCallTable kNetworkPlayerInternalCalls = kNetworkPlayerCallEntries;
