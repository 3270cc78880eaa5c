/*
 * Serves the script calls of VezerEngine.Resources, mostly by looking up paths in the resource
 * manager. Load and LoadAll both lower the path, collect matching table entries and pass them to
 * LoadEntryAsType, which loads an entry and decides whether it fits the requested type. Load stops
 * at the first fit, while LoadAll gathers all fits at or below a folder. The remaining calls hand
 * over to the object, asset and player code.
 */
#include "Runtime/ExportGenerated/ResourcesBindings.h"

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ExportGenerated/AsyncOperationBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/PlayerControl.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"
#include "Runtime/Utilities/Word.h"

MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindAllObjects); }
void Resources_UnloadAsset(MonoObject* assetToUnload) { UnloadAssetForScript(ManagedWrapperToTyped<Object>(assetToUnload)); }
MonoObject* Resources_GetBuiltinResource(MonoReflectionType* type, MonoString* path)
{
    // Run only for its check: an unusable type ends the call before anything is looked up.
    if (RequireScriptClassOfType(type) == nullptr)
        return nullptr;
    return LoadResourceOfType(GetResourceManagerSlot(), type, ManagedStringToStdString(path).c_str());
}

namespace
{
// The entry's object (loaded with its dependencies) as the type: its wrapper when its class derives
// from the type's class, else a game object's component of the type; null otherwise.
MonoObject* LoadEntryAsType(ResourceManager& manager, int instanceID, MonoReflectionType* type, MonoClass* klass)
{
    Object* object = DereferencePPtr(instanceID);
    if (object == nullptr)
        return nullptr;
    // Dependencies are loaded before the object is handed to script, so the script doesn't receive
    // it without them.
    manager.PreloadDependencies(instanceID);
    MonoObject* wrapper = ObjectToManagedWrapper(object);
    if (wrapper == nullptr)
        return nullptr;
    // The object itself is preferred; its components are tried only if its own class doesn't fit.
    // Asking for a component type at a game object's path therefore yields that component.
    if (ManagedObjectIsOfClass(wrapper, klass))
        return wrapper;
    if (GameObject* gameObject = DynamicObjectCast<GameObject>(object))
        return GetComponentBySystemType(*gameObject, type);
    return nullptr;
}

// The entry's path is the folder's path or lies below it at a '/'; the empty folder holds all.
bool PathLiesWithin(const std::string& entry, const std::string& folder)
{
    if (folder.empty())
        return true;
    // The character after the prefix decides. In folder "ui", the entries "ui" and "ui/icon"
    // match, but "uikit" doesn't, because its third character is 'k'. An entry shorter than the
    // folder already fails the comparison, so the index stays in range.
    return entry.compare(0, folder.size(), folder) == 0 && (entry.size() == folder.size() || entry[folder.size()] == '/');
}
} // namespace

MonoObject* Resources_Load(MonoString* path, MonoReflectionType* type)
{
    MonoClass* klass = RequireScriptClassOfType(type);
    ResourceManager* manager = GetResourceManagerSlot();
    if (klass == nullptr || manager == nullptr)
        return nullptr;
    // Lowered in place, without the copy FindRange makes of a path it is lent.
    const ResourceManager::range entries = manager->FindRangeOfLoweredPath(ToLowerCopy(ManagedStringToStdString(path)));
    // One path can have several entries of different types. The first that fits wins, in table
    // order, and those after it are not loaded.
    for (ResourceManager::iterator it = entries.first; it != entries.second; ++it)
        if (MonoObject* found = LoadEntryAsType(*manager, it->second.GetInstanceID(), type, klass))
            return found;
    return nullptr;
}

MonoArray* Resources_LoadAll(MonoString* path, MonoReflectionType* type)
{
    MonoClass* klass = RequireScriptClassOfType(type);
    if (klass == nullptr)
        return nullptr;
    std::vector<MonoObject*> found;
    if (ResourceManager* manager = GetResourceManagerSlot())
    {
        std::string folder = ToLowerCopy(ManagedStringToStdString(path));
        // Trailing slashes would defeat the boundary test in PathLiesWithin. "UI//" becomes "ui",
        // and "/" becomes the empty folder, which matches everything.
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        // The instance IDs first: loading may run code that reads the table.
        std::vector<int> instanceIDs;
        const ResourceManager::range all = manager->GetContainer();
        for (ResourceManager::iterator it = all.first; it != all.second; ++it)
            if (PathLiesWithin(it->first, folder))
                instanceIDs.push_back(it->second.GetInstanceID());
        // Entries that don't fit the type are dropped, so the result can be shorter than the list
        // of IDs.
        for (int instanceID : instanceIDs)
            if (MonoObject* object = LoadEntryAsType(*manager, instanceID, type, klass))
                found.push_back(object);
    }
    return NewManagedArrayOfWrappers(klass, found);
}

// Answers null for any path and type, without raising.
MonoObject* Resources_LoadAssetAtPath(MonoString*, MonoReflectionType*) { return nullptr; }

MonoObject* Resources_UnloadUnusedAssets()
{
    PlayerControl* player = GetPlayerControl();
    return player != nullptr ? NewManagedAsyncOperation(player->UnloadUnusedAssets()) : nullptr;
}

namespace
{
// Managed names must match these strings exactly for a call to reach its function.
const InternalCallEntry kResourcesCallEntries[] = {
    // VezerEngine.Resources
    {"VezerEngine.Resources::FindObjectsOfTypeAll", VEZER_ICALL(Resources_FindObjectsOfTypeAll)},
    {"VezerEngine.Resources::UnloadAsset", VEZER_ICALL(Resources_UnloadAsset)},
    {"VezerEngine.Resources::GetBuiltinResource", VEZER_ICALL(Resources_GetBuiltinResource)},
    {"VezerEngine.Resources::Load", VEZER_ICALL(Resources_Load)},
    {"VezerEngine.Resources::LoadAll", VEZER_ICALL(Resources_LoadAll)},
    {"VezerEngine.Resources::LoadAssetAtPath", VEZER_ICALL(Resources_LoadAssetAtPath)},
    {"VezerEngine.Resources::UnloadUnusedAssets", VEZER_ICALL(Resources_UnloadUnusedAssets)},
};
} // namespace

const InternalCallTable kResourcesInternalCalls = kResourcesCallEntries;
