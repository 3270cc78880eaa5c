#include "Runtime/ExportGenerated/ResourcesBindings.h"

#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindAllObjects); }
void Resources_UnloadAsset(MonoObject* assetToUnload) { UnloadAssetForScript(ManagedWrapperToTyped<Object>(assetToUnload)); }
MonoObject* Resources_GetBuiltinResource(MonoReflectionType* type, MonoString* path)
{
    return LoadResourceOfType(GetResourceManagerSlot(), type, ManagedStringToStdString(path).c_str());
}
