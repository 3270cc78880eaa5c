#pragma once

// A GPU data buffer scripts make for compute shaders: element count, stride, type flags and the
// device's handle; every live buffer is in one process-wide list. On devices without compute
// buffers (both OpenGL ES devices) reads give nothing back, which is logged once. Main thread.

#include "Runtime/Utilities/ListElement.h"

#include <cstddef>
#include <cstdint>

class ComputeBuffer : public ListElement<ComputeBuffer>
{
public:
    // Type flags whose hidden counter can be copied.
    static constexpr uint32_t kCounterFlags = 2u | 4u;

    // Takes a new handle and makes the device's buffer.
    ComputeBuffer(uint32_t count, uint32_t stride, uint32_t type);
    // Destroys the device's buffer and leaves the list.
    ~ComputeBuffer();
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    uint32_t GetCount() const { return m_Count; }
    uint32_t GetStride() const { return m_Stride; }
    uint32_t GetType() const { return m_Type; }
    uint32_t GetHandle() const { return m_Handle; }
    // min(count x stride, byteCount) rounded down to a multiple of the stride.
    size_t GetTransferSize(size_t byteCount) const;

private:
    uint32_t m_Count;
    uint32_t m_Stride;
    uint32_t m_Type;
    uint32_t m_Handle;
};

// Nothing for a null pointer, no bytes or a buffer without a handle; else GetTransferSize bytes go
// to or come from the device.
void ComputeBufferSetData(ComputeBuffer& buffer, const void* data, size_t byteCount);
void ComputeBufferGetData(ComputeBuffer& buffer, void* data, size_t byteCount);
// The hidden counter of a source of type 2 or 4 into the destination at the byte offset.
void ComputeBufferCopyCount(ComputeBuffer& source, ComputeBuffer& destination, uint32_t destinationOffset);
// The live buffers (for tests and the clean-up at exit).
size_t GetComputeBufferCount();
