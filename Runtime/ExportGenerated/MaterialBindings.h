#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

class ChannelBindings;
struct ColorRGBAf;
struct Matrix4x4f;
struct Vector2f;

// The pass a script applied last with Material.SetPass: the shader of its material (instance ID,
// 0 before the first) and the channel bindings the pass returned (null when it set up nothing).
// Renderer.Render and the immediate mesh draws take it. Main thread.
struct LastSetPassRecord
{
    int shaderInstanceID = 0;
    const ChannelBindings* channels = nullptr;
};
LastSetPassRecord& GetLastSetPassRecord();

// The native side of VezerEngine.Material. Every member takes its material with the raising
// lookup; a property name the material lacks reads as colour (0, 0, 0, 0), float 0, the identity,
// offset (0, 0), scale (1, 1) or null.
MonoObject* Material_get_shader(MonoObject* self);
void Material_set_shader(MonoObject* self, MonoObject* shader);
void Material_INTERNAL_CALL_SetColor(MonoObject* self, MonoString* name, const ColorRGBAf* color);
ColorRGBAf Material_GetColor(MonoObject* self, MonoString* name);
void Material_SetTexture(MonoObject* self, MonoString* name, MonoObject* texture);
void Material_SetBuffer(MonoObject* self, MonoString* name, MonoObject* buffer);
MonoObject* Material_GetTexture(MonoObject* self, MonoString* name);
void Material_Internal_GetTextureOffset(MonoObject* self, MonoString* name, Vector2f* output);
void Material_Internal_GetTextureScale(MonoObject* self, MonoString* name, Vector2f* output);
void Material_INTERNAL_CALL_SetTextureOffset(MonoObject* self, MonoString* name, const Vector2f* offset);
void Material_INTERNAL_CALL_SetTextureScale(MonoObject* self, MonoString* name, const Vector2f* scale);
void Material_INTERNAL_CALL_SetMatrix(MonoObject* self, MonoString* name, const Matrix4x4f* matrix);
Matrix4x4f Material_GetMatrix(MonoObject* self, MonoString* name);
void Material_SetFloat(MonoObject* self, MonoString* name, float value);
float Material_GetFloat(MonoObject* self, MonoString* name);
ManagedBoolean Material_HasProperty(MonoObject* self, MonoString* name);
MonoString* Material_GetTag(MonoObject* self, MonoString* tag, ManagedBoolean searchFallbacks, MonoString* defaultValue);
// start, end and this looked up in that order; t clamped to 0..1.
void Material_Lerp(MonoObject* self, MonoObject* start, MonoObject* end, float t);
int Material_get_passCount(MonoObject* self);
// A pass outside 0..passCount-1 logs "Trying to access pass %d, but material '%s' subshader (0) has
// only %d valid passes." and gives false, leaving the last-pass record as it was.
ManagedBoolean Material_SetPass(MonoObject* self, int pass);
int Material_get_renderQueue(MonoObject* self);
void Material_set_renderQueue(MonoObject* self, int queue);
void Material_Internal_CreateWithString(MonoObject* mono, MonoString* contents);
void Material_Internal_CreateWithShader(MonoObject* mono, MonoObject* shader);
void Material_Internal_CreateWithMaterial(MonoObject* mono, MonoObject* source);
void Material_CopyPropertiesFromMaterial(MonoObject* self, MonoObject* source);
MonoArray* Material_get_shaderKeywords(MonoObject* self);
void Material_set_shaderKeywords(MonoObject* self, MonoArray* keywords);
