/*
 * Serves the scripts' calls on an asset bundle create request by taking the native request out of
 * the managed object and forwarding to it.
 */
#include "Runtime/ExportGenerated/AssetBundleCreateRequestBindings.h"

#include "Runtime/ExportGenerated/AsyncOperationBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleCreateRequest.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
AssetBundleCreateRequest* RequireRequest(MonoObject* self)
{
    // The managed object holds a plain AsyncOperation pointer, so the cast checks for the right
    // kind. A dynamic_cast of null gives null, so a missing operation and one of another kind end
    // in the same exception.
    AssetBundleCreateRequest* request = dynamic_cast<AssetBundleCreateRequest*>(ManagedAsyncOperation(self));
    if (request == nullptr)
        RaiseEmptyNullReferenceException();
    return request;
}
} // namespace

MonoObject* AssetBundleCreateRequest_get_assetBundle(MonoObject* self)
{
    AssetBundleCreateRequest* request = RequireRequest(self);
    // RequireRequest comes back with null after raising, so the test is still needed before the
    // request is used.
    return request != nullptr ? ObjectToManagedWrapper(request->GetAssetBundle()) : nullptr;
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(MonoObject* self)
{
    if (AssetBundleCreateRequest* request = RequireRequest(self))
        request->DisableCompatibilityChecks();
}

namespace
{
const InternalCallEntry kAssetBundleCreateRequestCallEntries[] = {
    // VezerEngine.AssetBundleCreateRequest
    {"VezerEngine.AssetBundleCreateRequest::get_assetBundle", VEZER_ICALL(AssetBundleCreateRequest_get_assetBundle)},
    {"VezerEngine.AssetBundleCreateRequest::DisableCompatibilityChecks", VEZER_ICALL(AssetBundleCreateRequest_DisableCompatibilityChecks)},
};
} // namespace

const InternalCallTable kAssetBundleCreateRequestInternalCalls = kAssetBundleCreateRequestCallEntries;
