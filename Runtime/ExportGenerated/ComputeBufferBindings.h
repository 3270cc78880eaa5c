#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

class ComputeBuffer;

// The native side of VezerEngine.ComputeBuffer: the managed object's first field holds the native
// buffer, zero once released.
void ComputeBuffer_InitBuffer(MonoObject* self, int count, int stride, int type);
void ComputeBuffer_DestroyBuffer(MonoObject* self);
int ComputeBuffer_get_count(MonoObject* self);
int ComputeBuffer_get_stride(MonoObject* self);
void ComputeBuffer_InternalSetData(MonoObject* self, MonoArray* data, int elementSize);
void ComputeBuffer_InternalGetData(MonoObject* self, MonoArray* data, int elementSize);
void ComputeBuffer_CopyCount(MonoObject* source, MonoObject* destination, int destinationOffset);

// The native buffer of a managed ComputeBuffer; null for a null or released one.
ComputeBuffer* ManagedComputeBuffer(MonoObject* buffer);
// Its device handle as the material and global property setters take it: 0 for a null or released buffer.
uint32_t ManagedComputeBufferHandle(MonoObject* buffer);
