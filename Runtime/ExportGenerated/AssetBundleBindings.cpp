/*
 * Carries the scripts' asset bundle calls to native bundles and turns the results back into
 * managed objects. Instance calls first resolve the receiver and stop when that gives null, then
 * convert the name or type, call the bundle utilities and wrap what comes back. The two
 * asynchronous calls hand a native operation to NewManagedAsyncOperation, which ties it to the
 * managed request. The table at the end pairs the script names with these functions.
 */
#include "Runtime/ExportGenerated/AssetBundleBindings.h"

#include <string>
#include <vector>

#include "Runtime/ExportGenerated/AsyncOperationBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleCreateRequest.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Serialize/PreloadManager.h"

namespace
{
// The script class of the type and its engine class ID; null (after raising) for a null type.
MonoClass* RequireClassOfType(MonoReflectionType* type, int& classID)
{
    // A missing class leaves classID at -1, so callers test the returned class before they use the
    // ID.
    MonoClass* klass = RequireScriptClassOfType(type);
    classID = klass != nullptr ? ScriptClassToClassID(klass) : -1;
    return klass;
}
} // namespace

MonoObject* AssetBundle_CreateFromMemory(MonoArray* binary)
{
    if (binary == nullptr)
        return nullptr;
    const int length = ManagedArrayLength(binary);
    // An empty array has no element 0 to point at, so it goes on as a null pointer with length 0
    // and still makes a request.
    const uint8_t* bytes = length > 0 ? ManagedArrayElement<uint8_t>(binary, 0) : nullptr;
    ScriptingManager* manager = GetScriptingManager();
    // Without a scripting manager the class is null; NewManagedAsyncOperation then releases the
    // new request and returns null, so no cleanup is needed here.
    return NewManagedAsyncOperation(new AssetBundleCreateRequest(bytes, size_t(length)),
                                    manager != nullptr ? manager->GetWellKnownClasses().assetBundleCreateRequest : nullptr);
}

MonoObject* AssetBundle_CreateFromFile(MonoString* path) { return ObjectToManagedWrapper(LoadAssetBundleFromFile(ManagedStringToStdString(path))); }

MonoObject* AssetBundle_get_mainAsset(MonoObject* self)
{
    AssetBundle* bundle = RequireNativeObject<AssetBundle>(self);
    if (bundle == nullptr)
        return nullptr;
    // The preload has to come before the wrapping, because the next line passes on an instance ID
    // and not a loaded object.
    PreloadBundleAsset(*bundle, "");
    return InstanceIDToManagedWrapper(bundle->m_MainAsset.asset.GetInstanceID());
}

bool AssetBundle_Contains(MonoObject* self, MonoString* name)
{
    AssetBundle* bundle = RequireNativeObject<AssetBundle>(self);
    if (bundle == nullptr)
        return false;
    // The lookup gives a pair of ends, and equal ends mean that no entry has this name.
    const AssetBundle::Range range = bundle->LookupRange(ManagedStringToStdString(name));
    return range.first != range.second;
}

MonoObject* AssetBundle_Load(MonoObject* self, MonoString* name, MonoReflectionType* type)
{
    AssetBundle* bundle = RequireNativeObject<AssetBundle>(self);
    if (bundle == nullptr)
        return nullptr;
    int classID = 0;
    MonoClass* klass = RequireClassOfType(type, classID);
    if (klass == nullptr)
        return nullptr;
    // The type is applied twice: the engine class ID steers the native load, and the managed class
    // is then tested on the wrapper, since several script classes can share one engine class.
    return ManagedWrapperIfOfClass(LoadBundleAsset(*bundle, ManagedStringToStdString(name), classID), klass);
}

MonoArray* AssetBundle_LoadAll(MonoObject* self, MonoReflectionType* type)
{
    AssetBundle* bundle = RequireNativeObject<AssetBundle>(self);
    if (bundle == nullptr)
        return nullptr;
    int classID = 0;
    MonoClass* klass = RequireClassOfType(type, classID);
    if (klass == nullptr)
        return nullptr;
    std::vector<Object*> assets;
    LoadAllBundleAssets(*bundle, classID, assets);
    std::vector<MonoObject*> wrappers;
    // Assets without a wrapper of the asked class are dropped, so three loaded assets of which one
    // fails the test give an array of two, with no null gap.
    for (Object* asset : assets)
        if (MonoObject* wrapper = ManagedWrapperIfOfClass(asset, klass))
            wrappers.push_back(wrapper);
    return NewManagedArrayOfWrappers(klass, wrappers);
}

void AssetBundle_Unload(MonoObject* self, bool unloadAllLoadedObjects)
{
    if (AssetBundle* bundle = RequireNativeObject<AssetBundle>(self))
        UnloadAssetBundle(bundle, unloadAllLoadedObjects);
}

MonoObject* AssetBundle_LoadAsync(MonoObject* self, MonoString* name, MonoReflectionType* type)
{
    AssetBundle* bundle = RequireNativeObject<AssetBundle>(self);
    if (bundle == nullptr)
        return nullptr;
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr ? manager->GetWellKnownClasses().assetBundleRequest : nullptr;
    // The load is queued by name alone; the type goes no further than the request's m_Type field
    // below.
    MonoObject* request = NewManagedAsyncOperation(LoadBundleAssetAsync(*bundle, ManagedStringToStdString(name)), klass);
    if (request == nullptr)
        return nullptr;
    // The fields are found by name, so the managed class has to keep m_AssetBundle, m_Path and
    // m_Type. Storing the objects there also keeps them reachable for the collector as long as the
    // request lives.
    mono_field_set_value(request, mono_class_get_field_from_name(klass, "m_AssetBundle"), self);
    mono_field_set_value(request, mono_class_get_field_from_name(klass, "m_Path"), name);
    mono_field_set_value(request, mono_class_get_field_from_name(klass, "m_Type"), type);
    return request;
}

namespace
{
// Mono binds an internal call by its full name, so a managed rename needs the same change in its
// row here.
const InternalCallEntry kAssetBundleCallEntries[] = {
    // VezerEngine.AssetBundle
    {"VezerEngine.AssetBundle::CreateFromFile", VEZER_ICALL(AssetBundle_CreateFromFile)},
    {"VezerEngine.AssetBundle::get_mainAsset", VEZER_ICALL(AssetBundle_get_mainAsset)},
    {"VezerEngine.AssetBundle::Contains", VEZER_ICALL(AssetBundle_Contains)},
    {"VezerEngine.AssetBundle::Load", VEZER_ICALL(AssetBundle_Load)},
    {"VezerEngine.AssetBundle::LoadAll", VEZER_ICALL(AssetBundle_LoadAll)},
    {"VezerEngine.AssetBundle::Unload", VEZER_ICALL(AssetBundle_Unload)},
    {"VezerEngine.AssetBundle::CreateFromMemory", VEZER_ICALL(AssetBundle_CreateFromMemory)},
    {"VezerEngine.AssetBundle::LoadAsync", VEZER_ICALL(AssetBundle_LoadAsync)},
};
} // namespace

const InternalCallTable kAssetBundleInternalCalls = kAssetBundleCallEntries;
