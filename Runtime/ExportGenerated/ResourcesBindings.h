#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Resources.
MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type);
void Resources_UnloadAsset(MonoObject* assetToUnload);
MonoObject* Resources_GetBuiltinResource(MonoReflectionType* type, MonoString* path);
