/*
 * Declares the native functions behind the managed procedural material and procedural texture
 * classes. Instance functions take the managed wrapper as self, while the static ones act on the
 * substance system or return a constant. Strings, arrays and objects cross as Mono pointers and
 * booleans as ManagedBoolean.
 */
#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.ProceduralMaterial and VezerEngine.ProceduralTexture. Inputs are
// found by name; a missing one reads as the neutral value and ignores writes. Value setters queue
// the value with the substance system while holding the inputs mutex.
MonoArray* ProceduralMaterial_GetProceduralPropertyDescriptions(MonoObject* self);
// The way to tell a missing input from one whose value is zero, which the numeric getters cannot
// show.
ManagedBoolean ProceduralMaterial_HasProceduralProperty(MonoObject* self, MonoString* name);
ManagedBoolean ProceduralMaterial_GetProceduralBoolean(MonoObject* self, MonoString* name);
void ProceduralMaterial_SetProceduralBoolean(MonoObject* self, MonoString* name, ManagedBoolean value);
float ProceduralMaterial_GetProceduralFloat(MonoObject* self, MonoString* name);
void ProceduralMaterial_SetProceduralFloat(MonoObject* self, MonoString* name, float value);
Vector4f ProceduralMaterial_GetProceduralVector(MonoObject* self, MonoString* name);
// The struct arrives by address and is read during the call, so value must point to a valid
// vector. The colour setter works the same way.
void ProceduralMaterial_INTERNAL_CALL_SetProceduralVector(MonoObject* self, MonoString* name, const Vector4f* value);
ColorRGBAf ProceduralMaterial_GetProceduralColor(MonoObject* self, MonoString* name);
void ProceduralMaterial_INTERNAL_CALL_SetProceduralColor(MonoObject* self, MonoString* name, const ColorRGBAf* value);
// Counts positions in the input's option list, not the option numbers themselves; -1 means no such
// input or no matching option.
int ProceduralMaterial_GetProceduralEnum(MonoObject* self, MonoString* name);
// Takes a position as returned by the getter; one outside the list, -1 included, changes nothing.
void ProceduralMaterial_SetProceduralEnum(MonoObject* self, MonoString* name, int index);
// Null for an input that is not an image.
MonoObject* ProceduralMaterial_GetProceduralTexture(MonoObject* self, MonoString* name);
void ProceduralMaterial_SetProceduralTexture(MonoObject* self, MonoString* name, MonoObject* texture);
ManagedBoolean ProceduralMaterial_IsProceduralPropertyCached(MonoObject* self, MonoString* name);
// Marks or unmarks the input as cached without touching its value.
void ProceduralMaterial_CacheProceduralProperty(MonoObject* self, MonoString* name, ManagedBoolean value);
void ProceduralMaterial_ClearCache(MonoObject* self);
int ProceduralMaterial_get_cacheSize(MonoObject* self);
void ProceduralMaterial_set_cacheSize(MonoObject* self, int size);
int ProceduralMaterial_get_animationUpdateRate(MonoObject* self);
void ProceduralMaterial_set_animationUpdateRate(MonoObject* self, int rate);
void ProceduralMaterial_RebuildTextures(MonoObject* self);
void ProceduralMaterial_RebuildTexturesImmediately(MonoObject* self);
ManagedBoolean ProceduralMaterial_get_isProcessing(MonoObject* self);
void ProceduralMaterial_StopRebuilds();
ManagedBoolean ProceduralMaterial_get_isLoadTimeGenerated(MonoObject* self);
void ProceduralMaterial_set_isLoadTimeGenerated(MonoObject* self, ManagedBoolean value);
int ProceduralMaterial_get_loadingBehavior(MonoObject* self);
ManagedBoolean ProceduralMaterial_get_isSupported();
int ProceduralMaterial_get_substanceProcessorUsage();
void ProceduralMaterial_set_substanceProcessorUsage(int usage);
MonoString* ProceduralMaterial_get_preset(MonoObject* self);
void ProceduralMaterial_set_preset(MonoObject* self, MonoString* preset);
MonoArray* ProceduralMaterial_GetGeneratedTextures(MonoObject* self);
// Null when no generated texture has that name.
MonoObject* ProceduralMaterial_GetGeneratedTexture(MonoObject* self, MonoString* name);
ManagedBoolean ProceduralMaterial_get_isReadable(MonoObject* self);
void ProceduralMaterial_set_isReadable(MonoObject* self, ManagedBoolean value);

int ProceduralTexture_GetProceduralOutputType(MonoObject* self);
MonoObject* ProceduralTexture_GetProceduralMaterial(MonoObject* self);
ManagedBoolean ProceduralTexture_HasBeenGenerated(MonoObject* self);
// The result holds the block's pixels, with each block size raised to at least 1; null if the
// texture or the managed Color32 class is missing.
MonoArray* ProceduralTexture_GetPixels32(MonoObject* self, int x, int y, int blockWidth, int blockHeight);
