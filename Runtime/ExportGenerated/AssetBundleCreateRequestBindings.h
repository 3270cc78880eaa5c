#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.AssetBundleCreateRequest (its operation is an
// AssetBundleCreateRequest); an object without one raises NullReferenceException, empty message.
MonoObject* AssetBundleCreateRequest_get_assetBundle(MonoObject* self);
void AssetBundleCreateRequest_DisableCompatibilityChecks(MonoObject* self);
