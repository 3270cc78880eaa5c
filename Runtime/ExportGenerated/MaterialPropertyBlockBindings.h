#pragma once

#include <atomic>

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

struct ColorRGBAf;
struct Matrix4x4f;
struct Vector4f;

// The native block of a managed MaterialPropertyBlock: its values and a count of the holders that
// share it (the managed object, and drawing records that keep it), starting at 1.
struct SharedPropertyBlock
{
    MaterialPropertyBlock block;
    std::atomic<int> referenceCount{1};
};

// One holder gives its share back; the last one frees the block. Any thread (the managed
// finalizer's included): it touches nothing but the block.
void ReleasePropertyBlock(SharedPropertyBlock* block);
// The native block of the managed object; null for null and for an object without one.
SharedPropertyBlock* ManagedPropertyBlock(MonoObject* block);

// The native side of VezerEngine.MaterialPropertyBlock. A null object or one without a native
// block raises NullReferenceException with an empty message.
void MaterialPropertyBlock_InitBlock(MonoObject* self);
void MaterialPropertyBlock_DestroyBlock(MonoObject* self);
void MaterialPropertyBlock_AddFloat(MonoObject* self, int nameID, float value);
void MaterialPropertyBlock_INTERNAL_CALL_AddVector(MonoObject* self, int nameID, const Vector4f* value);
void MaterialPropertyBlock_INTERNAL_CALL_AddColor(MonoObject* self, int nameID, const ColorRGBAf* value);
void MaterialPropertyBlock_INTERNAL_CALL_AddMatrix(MonoObject* self, int nameID, const Matrix4x4f* value);
void MaterialPropertyBlock_Clear(MonoObject* self);
