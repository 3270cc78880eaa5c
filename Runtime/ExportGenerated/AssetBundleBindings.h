#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.AssetBundle. A receiver that is no live bundle raises
// NullReferenceException with an empty message; a null type raises it with "(null)".
MonoObject* AssetBundle_CreateFromFile(MonoString* path);
MonoObject* AssetBundle_get_mainAsset(MonoObject* self);
bool AssetBundle_Contains(MonoObject* self, MonoString* name);
MonoObject* AssetBundle_Load(MonoObject* self, MonoString* name, MonoReflectionType* type);
MonoArray* AssetBundle_LoadAll(MonoObject* self, MonoReflectionType* type);
void AssetBundle_Unload(MonoObject* self, bool unloadAllLoadedObjects);
// Null for null bytes; otherwise an AssetBundleCreateRequest over a copy of the bytes.
MonoObject* AssetBundle_CreateFromMemory(MonoArray* binary);
// An AssetBundleRequest holding the queued load, this bundle, the name and the type.
MonoObject* AssetBundle_LoadAsync(MonoObject* self, MonoString* name, MonoReflectionType* type);
