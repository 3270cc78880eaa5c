#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Resources.
MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type);
void Resources_UnloadAsset(MonoObject* assetToUnload);
MonoObject* Resources_GetBuiltinResource(MonoReflectionType* type, MonoString* path);
// Through the resource manager (slot 13): the entries of the path (lowered), or of every path at
// or below it, each loaded with its dependencies; a null type raises NullReferenceException "(null)".
MonoObject* Resources_Load(MonoString* path, MonoReflectionType* type);
MonoArray* Resources_LoadAll(MonoString* path, MonoReflectionType* type);
MonoObject* Resources_LoadAssetAtPath(MonoString* assetPath, MonoReflectionType* type);
// The player's unload of unused assets; null without a player.
MonoObject* Resources_UnloadUnusedAssets();
