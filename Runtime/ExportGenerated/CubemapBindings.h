#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Cubemap: creation from scripts and per-face pixel access (readable
// cubemaps only).
void Cubemap_Internal_Create(MonoObject* mono, int size, int format, ManagedBoolean mipmap);
void Cubemap_INTERNAL_CALL_SetPixel(MonoObject* self, int face, int x, int y, const ColorRGBAf* color);
ColorRGBAf Cubemap_GetPixel(MonoObject* self, int face, int x, int y);
MonoArray* Cubemap_GetPixels(MonoObject* self, int face, int miplevel);
void Cubemap_SetPixels(MonoObject* self, MonoArray* colors, int face, int miplevel);
void Cubemap_Apply(MonoObject* self, ManagedBoolean updateMipmaps, ManagedBoolean makeNoLongerReadable);
int Cubemap_get_format(MonoObject* self);
void Cubemap_SmoothEdges(MonoObject* self, int smoothRegionWidthInPixels);
