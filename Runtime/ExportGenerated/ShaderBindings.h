#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct ColorRGBAf;
struct Matrix4x4f;

// The native side of VezerEngine.Shader: look-up by name, the global keywords and the global
// property sheet every shader reads where a material sets nothing. Instance members raise
// NullReferenceException (empty message) for a dead shader, SetGlobalTexture for a null texture.
MonoObject* Shader_Find(MonoString* name);
MonoObject* Shader_FindBuiltin(MonoString* name);
ManagedBoolean Shader_get_isSupported(MonoObject* self);
// A 65th distinct keyword finds the table full and changes nothing.
void Shader_EnableKeyword(MonoString* keyword);
void Shader_DisableKeyword(MonoString* keyword);
int Shader_get_maximumLOD(MonoObject* self);
void Shader_set_maximumLOD(MonoObject* self, int lod);
int Shader_get_globalMaximumLOD();
void Shader_set_globalMaximumLOD(int lod);
int Shader_get_renderQueue(MonoObject* self);
void Shader_INTERNAL_CALL_SetGlobalColor(MonoString* name, const ColorRGBAf* color);
void Shader_SetGlobalFloat(MonoString* name, float value);
void Shader_SetGlobalTexture(MonoString* name, MonoObject* texture);
void Shader_SetGlobalBuffer(MonoString* name, MonoObject* buffer);
void Shader_INTERNAL_CALL_SetGlobalMatrix(MonoString* name, const Matrix4x4f* matrix);
// On a name the global sheet holds no texture for, nothing changes.
void Shader_SetGlobalTexGenMode(MonoString* name, int mode);
void Shader_SetGlobalTextureMatrixName(MonoString* name, MonoString* matrixName);
int Shader_PropertyToID(MonoString* name);
// Programs are made when first used on these devices: nothing to warm up.
void Shader_WarmupAllShaders();
