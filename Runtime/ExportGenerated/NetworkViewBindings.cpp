/*
 * Carries calls on a managed network view over to its native object. The instance functions first
 * resolve the wrapper with RequireNativeObject and do their work only if that gives a view;
 * otherwise they return a neutral value or nothing. The lookup by view ID has no instance and goes
 * through the network manager instead. The table at the end ties the managed names to these
 * functions.
 */
#include "Runtime/ExportGenerated/NetworkViewBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

// The std::string made from the name is a temporary that lasts until the RPC call returns, so the
// char pointer is valid during the call but must not be kept beyond it.
void NetworkView_Internal_RPC(MonoObject* view, MonoString* name, int mode, MonoArray* arguments)
{
    if (NetworkView* networkView = RequireNativeObject<NetworkView>(view))
        networkView->RPC(ManagedStringToStdString(name).c_str(), mode, arguments);
}

// Differs from the function above in its integer: here it is the index of one player, there a
// mode.
void NetworkView_Internal_RPC_Target(MonoObject* view, MonoString* name, int target, MonoArray* arguments)
{
    if (NetworkView* networkView = RequireNativeObject<NetworkView>(view))
        networkView->RPC_Target(ManagedStringToStdString(name).c_str(), target, arguments);
}

MonoObject* NetworkView_get_observed(MonoObject* self)
{
    NetworkView* view = RequireNativeObject<NetworkView>(self);
    // The native component is turned back into its managed wrapper; the null branch merely
    // supplies a return value when no view was resolved.
    return view != nullptr ? ObjectToManagedWrapper(view->GetObserved()) : nullptr;
}

// The two objects are resolved differently: self through RequireNativeObject, whose null result
// skips the call, and value through ManagedWrapperToTyped, whose result is handed to SetObserved
// without a test here.
void NetworkView_set_observed(MonoObject* self, MonoObject* value)
{
    if (NetworkView* view = RequireNativeObject<NetworkView>(self))
        view->SetObserved(ManagedWrapperToTyped<Component>(value));
}

int NetworkView_get_stateSynchronization(MonoObject* self)
{
    NetworkView* view = RequireNativeObject<NetworkView>(self);
    return view != nullptr ? view->GetStateSynchronization() : 0;
}

void NetworkView_set_stateSynchronization(MonoObject* self, int value)
{
    if (NetworkView* view = RequireNativeObject<NetworkView>(self))
        view->SetStateSynchronization(value);
}

// When no view is resolved, the caller's struct is left as it was, so its content means something
// only after a successful call.
void NetworkView_Internal_GetViewID(MonoObject* self, NetworkViewID* viewID)
{
    if (NetworkView* view = RequireNativeObject<NetworkView>(self))
        *viewID = view->GetViewID();
}

void NetworkView_Internal_SetViewID(MonoObject* self, const NetworkViewID* viewID)
{
    if (NetworkView* view = RequireNativeObject<NetworkView>(self))
        view->SetViewID(*viewID);
}

// A result of 0 may be a real group or the fallback for an unresolved view.
int NetworkView_get_group(MonoObject* self)
{
    NetworkView* view = RequireNativeObject<NetworkView>(self);
    return view != nullptr ? view->GetGroup() : 0;
}

void NetworkView_set_group(MonoObject* self, int value)
{
    if (NetworkView* view = RequireNativeObject<NetworkView>(self))
        view->SetGroup(value);
}

ManagedBoolean NetworkView_SetScope(MonoObject* self, int player, ManagedBoolean relevancy)
{
    NetworkView* view = RequireNativeObject<NetworkView>(self);
    // Comparing with 0 turns the managed boolean into a C++ bool, so a nonzero value counts as
    // true. An unresolved view gives false without SetScope being called.
    return view != nullptr && view->SetScope(player, relevancy != 0);
}

// Without a manager the lookup is skipped and the result is null, the same answer a script gets
// for an ID that is not found.
MonoObject* NetworkView_INTERNAL_CALL_Find(const NetworkViewID* viewID)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? ObjectToManagedWrapper(manager->FindView(*viewID)) : nullptr;
}

namespace
{
// Property accessors are listed under their get_ and set_ names, the form in which .NET exposes a
// property's methods. A new function in this file needs an entry here to be part of the table.
const InternalCallEntry kNetworkViewCallEntries[] = {
    // VezerEngine.NetworkView
    {"VezerEngine.NetworkView::Internal_RPC", VEZER_ICALL(NetworkView_Internal_RPC)},
    {"VezerEngine.NetworkView::Internal_RPC_Target", VEZER_ICALL(NetworkView_Internal_RPC_Target)},
    {"VezerEngine.NetworkView::get_observed", VEZER_ICALL(NetworkView_get_observed)},
    {"VezerEngine.NetworkView::set_observed", VEZER_ICALL(NetworkView_set_observed)},
    {"VezerEngine.NetworkView::get_stateSynchronization", VEZER_ICALL(NetworkView_get_stateSynchronization)},
    {"VezerEngine.NetworkView::set_stateSynchronization", VEZER_ICALL(NetworkView_set_stateSynchronization)},
    {"VezerEngine.NetworkView::Internal_GetViewID", VEZER_ICALL(NetworkView_Internal_GetViewID)},
    {"VezerEngine.NetworkView::Internal_SetViewID", VEZER_ICALL(NetworkView_Internal_SetViewID)},
    {"VezerEngine.NetworkView::get_group", VEZER_ICALL(NetworkView_get_group)},
    {"VezerEngine.NetworkView::set_group", VEZER_ICALL(NetworkView_set_group)},
    {"VezerEngine.NetworkView::SetScope", VEZER_ICALL(NetworkView_SetScope)},
    {"VezerEngine.NetworkView::INTERNAL_CALL_Find", VEZER_ICALL(NetworkView_INTERNAL_CALL_Find)},
};
} // namespace

// Must follow the array it is initialised from.
const InternalCallTable kNetworkViewInternalCalls = kNetworkViewCallEntries;
