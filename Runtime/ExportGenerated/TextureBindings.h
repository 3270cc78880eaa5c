#pragma once

#include <cstdint>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Texture: the process-wide texture controls, the size, sampler
// settings and texel size of a texture, and the device's names for it.
int Texture_get_masterTextureLimit();
void Texture_set_masterTextureLimit(int limit);
int Texture_get_anisotropicFiltering();
void Texture_set_anisotropicFiltering(int mode);
void Texture_SetGlobalAnisotropicFilteringLimits(int forcedMin, int globalMax);
int Texture_Internal_GetWidth(MonoObject* texture);
int Texture_Internal_GetHeight(MonoObject* texture);
int Texture_get_filterMode(MonoObject* self);
void Texture_set_filterMode(MonoObject* self, int mode);
int Texture_get_anisoLevel(MonoObject* self);
void Texture_set_anisoLevel(MonoObject* self, int level);
int Texture_get_wrapMode(MonoObject* self);
void Texture_set_wrapMode(MonoObject* self, int mode);
float Texture_get_mipMapBias(MonoObject* self);
void Texture_set_mipMapBias(MonoObject* self, float bias);
void Texture_Internal_GetTexelSize(MonoObject* texture, Vector2f* output);
intptr_t Texture_GetNativeTexturePtr(MonoObject* self);
int Texture_GetNativeTextureID(MonoObject* self);
