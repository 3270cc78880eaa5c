/*
 * Ties each ComputeBuffer object to a device buffer through an integer handle: the constructor
 * takes the handle, joins the live list and asks the device for storage, and the destructor undoes
 * all three. The free functions drop empty requests, then pass data on by handle, with sizes cut
 * by GetTransferSize. The device pointer is tested before each use, so objects can come and go
 * while there is no device.
 */
#include "Runtime/GfxDevice/ComputeBuffer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>

namespace
{
// Every live buffer, main thread only.
List<ComputeBuffer>& Buffers()
{
    // Built on first use, so a buffer made during static initialisation still finds a constructed
    // list.
    static List<ComputeBuffer> buffers;
    return buffers;
}
std::atomic<bool> g_GetDataLogged{false};
} // namespace

ComputeBuffer::ComputeBuffer(uint32_t count, uint32_t stride, uint32_t type)
    : m_Count(count), m_Stride(stride), m_Type(type), m_Handle(CreateComputeBufferID())
{
    // Joined before the device is looked up, so a buffer made without a device is counted too.
    Buffers().PushBack(*this);
    if (GfxDevice* device = GetGfxDevicePtr())
        device->CreateComputeBuffer(m_Handle, count, stride, type);
}

ComputeBuffer::~ComputeBuffer()
{
    if (m_Handle != 0)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DestroyComputeBuffer(m_Handle);
        // Given back after the device dropped its buffer, so the ID is not free while still in use
        // there.
        FreeComputeBufferID(m_Handle);
        m_Handle = 0;
    }
    RemoveFromList();
}

size_t ComputeBuffer::GetTransferSize(size_t byteCount) const
{
    // Guards the remainder below against division by zero.
    if (m_Stride == 0)
        return 0;
    const size_t whole = size_t(m_Count) * size_t(m_Stride);
    const size_t size = byteCount < whole ? byteCount : whole;
    // With 10 elements of stride 16 and byteCount 100, size is 100 and the result 96; a byteCount
    // below one stride gives 0.
    return size - size % m_Stride;
}

void ComputeBufferSetData(ComputeBuffer& buffer, const void* data, size_t byteCount)
{
    if (data == nullptr || byteCount == 0 || buffer.GetHandle() == 0)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetComputeBufferData(buffer.GetHandle(), data, buffer.GetTransferSize(byteCount));
}

void ComputeBufferGetData(ComputeBuffer& buffer, void* data, size_t byteCount)
{
    if (data == nullptr || byteCount == 0 || buffer.GetHandle() == 0)
        return;
    // The OpenGL ES devices keep no compute buffers: the destination stays as it was. Said once,
    // not on every read.
    if (!GetGraphicsCaps().hasComputeShaders && !g_GetDataLogged.exchange(true))
        WarningString("ComputeBuffer.GetData: this device has no compute buffers; nothing was read");
    if (GfxDevice* device = GetGfxDevicePtr())
        device->GetComputeBufferData(buffer.GetHandle(), data, buffer.GetTransferSize(byteCount));
}

void ComputeBufferCopyCount(ComputeBuffer& source, ComputeBuffer& destination, uint32_t destinationOffset)
{
    if (source.GetHandle() == 0 || destination.GetHandle() == 0 || (source.GetType() & ComputeBuffer::kCounterFlags) == 0)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->CopyComputeBufferCount(source.GetHandle(), destination.GetHandle(), destinationOffset);
}

size_t GetComputeBufferCount() { return Buffers().Size(); }
