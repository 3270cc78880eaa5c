#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct Vector4f;

// The native side of VezerEngine.ComputeShader: names become property IDs; parameters go into the
// shader's constant buffers, textures and buffers into a kernel's bindings.
int ComputeShader_FindKernel(MonoObject* self, MonoString* name);
void ComputeShader_SetFloat(MonoObject* self, MonoString* name, float value);
void ComputeShader_SetInt(MonoObject* self, MonoString* name, int value);
void ComputeShader_INTERNAL_CALL_SetVector(MonoObject* self, MonoString* name, const Vector4f* value);
void ComputeShader_Internal_SetFloats(MonoObject* self, MonoString* name, MonoArray* values);
void ComputeShader_Internal_SetInts(MonoObject* self, MonoString* name, MonoArray* values);
void ComputeShader_SetTexture(MonoObject* self, int kernel, MonoString* name, MonoObject* texture);
void ComputeShader_SetBuffer(MonoObject* self, int kernel, MonoString* name, MonoObject* buffer);
void ComputeShader_Dispatch(MonoObject* self, int kernel, int threadsX, int threadsY, int threadsZ);
