/*
 * Creates, fills, reads and frees native compute buffers for their managed objects. The managed
 * object stores the native pointer and is its owner: initialising puts a new buffer there,
 * destroying takes it out and deletes it, and the calls in between fetch it again each time. Data
 * transfers first turn the managed array into a start address and a byte count.
 */
#include "Runtime/ExportGenerated/ComputeBufferBindings.h"

#include <cstddef>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/ComputeBuffer.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// The array's bytes (element size x length), 0 for a null array; its first byte in data.
size_t ManagedArrayBytes(MonoArray* array, int elementSize, void*& data)
{
    const int length = ManagedArrayLengthOrZero(array);
    // Callers pass in an uninitialised pointer, so this branch has to set it as well. An element
    // size of zero or less is treated like an empty array.
    if (length <= 0 || elementSize <= 0)
    {
        data = nullptr;
        return 0;
    }
    // Index 0 is the array's start whatever its real element type is, which lets a byte type stand
    // in for it.
    data = ManagedArrayElement<uint8_t>(array, 0);
    // The factors are widened before multiplying: 16 bytes times 200,000,000 elements is
    // 3,200,000,000, more than a 32-bit int can hold.
    return size_t(elementSize) * size_t(length);
}
} // namespace

ComputeBuffer* ManagedComputeBuffer(MonoObject* buffer)
{
    return static_cast<ComputeBuffer*>(ManagedRecordPointer(buffer));
}

uint32_t ManagedComputeBufferHandle(MonoObject* buffer)
{
    const ComputeBuffer* native = ManagedComputeBuffer(buffer);
    return native != nullptr ? native->GetHandle() : 0;
}

void ComputeBuffer_InitBuffer(MonoObject* self, int count, int stride, int type)
{
    // Tested before the allocation, since a buffer created without a managed object to hold its
    // pointer would have no owner.
    if (self == nullptr)
    {
        RequireManagedRecord(nullptr);
        return;
    }
    SetManagedRecordPointer(self, new ComputeBuffer(uint32_t(count), uint32_t(stride), uint32_t(type)));
}

void ComputeBuffer_DestroyBuffer(MonoObject* self)
{
    if (ComputeBuffer* buffer = ManagedComputeBuffer(self))
    {
        // The pointer is cleared before the delete, so the managed object already reads as
        // released while the buffer is torn down. A second call finds null and does nothing.
        SetManagedRecordPointer(self, nullptr);
        delete buffer;
    }
}

int ComputeBuffer_get_count(MonoObject* self)
{
    ComputeBuffer* buffer = RequireRecord<ComputeBuffer>(self);
    return buffer != nullptr ? int(buffer->GetCount()) : 0;
}

int ComputeBuffer_get_stride(MonoObject* self)
{
    ComputeBuffer* buffer = RequireRecord<ComputeBuffer>(self);
    return buffer != nullptr ? int(buffer->GetStride()) : 0;
}

void ComputeBuffer_InternalSetData(MonoObject* self, MonoArray* data, int elementSize)
{
    if (ComputeBuffer* buffer = RequireRecord<ComputeBuffer>(self))
    {
        void* bytes;
        const size_t byteCount = ManagedArrayBytes(data, elementSize, bytes);
        // An empty or null array still reaches this call, with a null address and 0 bytes.
        ComputeBufferSetData(*buffer, bytes, byteCount);
    }
}

void ComputeBuffer_InternalGetData(MonoObject* self, MonoArray* data, int elementSize)
{
    if (ComputeBuffer* buffer = RequireRecord<ComputeBuffer>(self))
    {
        void* bytes;
        const size_t byteCount = ManagedArrayBytes(data, elementSize, bytes);
        // The address points into the managed array, so that array is the destination itself and
        // no copy back follows.
        ComputeBufferGetData(*buffer, bytes, byteCount);
    }
}

void ComputeBuffer_CopyCount(MonoObject* source, MonoObject* destination, int destinationOffset)
{
    ComputeBuffer* from = ManagedComputeBuffer(source);
    ComputeBuffer* to = ManagedComputeBuffer(destination);
    // If either buffer is null or released, the copy is silently skipped, unlike the getters
    // above, which fetch their buffer through the requiring lookup.
    if (from != nullptr && to != nullptr)
        ComputeBufferCopyCount(*from, *to, uint32_t(destinationOffset));
}

namespace
{
const InternalCallEntry kComputeBufferCallEntries[] = {
    // VezerEngine.ComputeBuffer
    {"VezerEngine.ComputeBuffer::InitBuffer", VEZER_ICALL(ComputeBuffer_InitBuffer)},
    {"VezerEngine.ComputeBuffer::DestroyBuffer", VEZER_ICALL(ComputeBuffer_DestroyBuffer)},
    {"VezerEngine.ComputeBuffer::get_count", VEZER_ICALL(ComputeBuffer_get_count)},
    {"VezerEngine.ComputeBuffer::get_stride", VEZER_ICALL(ComputeBuffer_get_stride)},
    {"VezerEngine.ComputeBuffer::InternalSetData", VEZER_ICALL(ComputeBuffer_InternalSetData)},
    {"VezerEngine.ComputeBuffer::InternalGetData", VEZER_ICALL(ComputeBuffer_InternalGetData)},
    {"VezerEngine.ComputeBuffer::CopyCount", VEZER_ICALL(ComputeBuffer_CopyCount)},
};
} // namespace

const InternalCallTable kComputeBufferInternalCalls = kComputeBufferCallEntries;
