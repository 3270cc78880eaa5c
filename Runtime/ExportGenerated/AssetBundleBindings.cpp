#include "Runtime/ExportGenerated/AssetBundleBindings.h"

#include <string>
#include <vector>

#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

namespace
{
// The script class of the type and its engine class ID; null (after raising) for a null type.
MonoClass* RequireClassOfType(MonoReflectionType* type, int& classID)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr && type != nullptr ? manager->GetTypeRegistry().SystemTypeToScriptClass(type) : nullptr;
    if (klass == nullptr)
    {
        RaiseNullReferenceException("(null)");
        return nullptr;
    }
    classID = ScriptClassToClassID(klass);
    return klass;
}

// The wrapper of the object when its class is the requested one or derives from it.
MonoObject* WrapperOfClass(Object* object, MonoClass* klass)
{
    MonoObject* wrapper = ObjectToManagedWrapper(object);
    return wrapper != nullptr && mono_class_is_subclass_of(mono_object_get_class(wrapper), klass, 0) ? wrapper : nullptr;
}
} // namespace

MonoObject* AssetBundle_CreateFromFile(MonoString* path) { return ObjectToManagedWrapper(LoadAssetBundleFromFile(ManagedStringToStdString(path))); }

MonoObject* AssetBundle_get_mainAsset(MonoObject* self)
{
    AssetBundle* bundle = RequireNativeObject<AssetBundle>(self);
    if (bundle == nullptr)
        return nullptr;
    PreloadBundleAsset(*bundle, "");
    return InstanceIDToManagedWrapper(bundle->m_MainAsset.asset.GetInstanceID());
}

bool AssetBundle_Contains(MonoObject* self, MonoString* name)
{
    AssetBundle* bundle = RequireNativeObject<AssetBundle>(self);
    if (bundle == nullptr)
        return false;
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
    return WrapperOfClass(LoadBundleAsset(*bundle, ManagedStringToStdString(name), classID), klass);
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
    for (Object* asset : assets)
        if (MonoObject* wrapper = WrapperOfClass(asset, klass))
            wrappers.push_back(wrapper);
    MonoArray* array = mono_array_new(mono_domain_get(), klass, uintptr_t(wrappers.size()));
    for (size_t i = 0; i < wrappers.size(); ++i)
        mono_array_setref(array, i, wrappers[i]);
    return array;
}

void AssetBundle_Unload(MonoObject* self, bool unloadAllLoadedObjects)
{
    if (AssetBundle* bundle = RequireNativeObject<AssetBundle>(self))
        UnloadAssetBundle(bundle, unloadAllLoadedObjects);
}
