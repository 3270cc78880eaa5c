#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Texture3D: creation from scripts and whole-level pixel access.
void Texture3D_Internal_Create(MonoObject* mono, int width, int height, int depth, int format, ManagedBoolean mipmap);
int Texture3D_get_depth(MonoObject* self);
int Texture3D_get_format(MonoObject* self);
MonoArray* Texture3D_GetPixels(MonoObject* self, int miplevel);
void Texture3D_SetPixels(MonoObject* self, MonoArray* colors, int miplevel);
void Texture3D_Apply(MonoObject* self, ManagedBoolean updateMipmaps);
