/*
 * Streams per-draw data through a ring of GL buffers by way of one staging block in client memory.
 * A caller takes the block from Acquire, fills it and calls Submit, which uploads it into the
 * buffer at m_Next and moves the ring on. The staging block never shrinks, and a buffer's storage
 * is replaced only when a write is larger than it, so repeated writes of similar size reuse what
 * is there. Creation, growth and deletion of buffers are mirrored in the allocation registry.
 */
#include "Runtime/GfxDevice/opengles20/GLBufferRingGLES20.h"

#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/Utilities/AllocationRegistry.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <cstring>

namespace
{
constexpr uint64_t kGLBufferAllocationKind = uint64_t(0xC0000000u) << 32;

// Adding 7 and clearing the low three bits gives the next multiple of 8: 13 becomes 16, and 16
// stays 16.
uint32_t RoundUpTo8(uint32_t value) { return (value + 7u) & ~7u; }

const void* AllocationKey(uint32_t buffer) { return reinterpret_cast<const void*>(uintptr_t(kGLBufferAllocationKind | buffer)); }
} // namespace

void RegisterGLBufferAllocation(uint32_t buffer, uint32_t bytes, const void* owner)
{
    AllocationRegistry& registry = AllocationRegistry::Get();
    // A buffer that grows is registered again under the same key, so its former entry is removed
    // first and the new size replaces the old one.
    registry.Untrack(AllocationKey(buffer));
    registry.Track(AllocationKey(buffer), bytes, owner, __FILE__, __LINE__);
}

void UnregisterGLBufferAllocation(uint32_t buffer)
{
    if (buffer != 0)
        AllocationRegistry::Get().Untrack(AllocationKey(buffer));
}

GLBufferRingGLES20::GLBufferRingGLES20(GLES20EntryPoints& gl, uint32_t target, int count, uint32_t size)
    : m_GL(gl), m_Target(target), m_Buffers(size_t(count), 0u), m_Sizes(size_t(count), 0u), m_InitialSize(RoundUpTo8(size))
{
    CreateBuffers(m_InitialSize);
}

GLBufferRingGLES20::~GLBufferRingGLES20()
{
    DeleteBuffers();
    if (m_Staging != nullptr)
        VEZER_FREE(kMemDynamicGeometry, m_Staging);
}

void GLBufferRingGLES20::CreateBuffers(uint32_t size)
{
    // After Recreate the block may already be larger than asked, since Acquire can have grown it.
    // A block that is too small is freed rather than reallocated because its contents are zeroed
    // below anyway.
    if (m_StagingCapacity < size)
    {
        if (m_Staging != nullptr)
            VEZER_FREE(kMemDynamicGeometry, m_Staging);
        m_Staging = static_cast<uint8_t*>(VEZER_MALLOC_ALIGNED(kMemDynamicGeometry, size, 32));
        m_StagingCapacity = size;
    }
    std::memset(m_Staging, 0, m_StagingCapacity);
    m_GL.GenBuffers(GLsizei(m_Buffers.size()), m_Buffers.data());
    for (size_t i = 0; i < m_Buffers.size(); ++i)
    {
        m_GL.BindBuffer(m_Target, m_Buffers[i]);
        m_GL.BufferData(m_Target, GLsizeiptr(size), m_Staging, GL_STREAM_DRAW);
        m_Sizes[i] = size;
        RegisterGLBufferAllocation(m_Buffers[i], size, this);
    }
    m_GL.BindBuffer(m_Target, 0);
    m_Next = 0;
    m_LastUsed = -1;
}

void GLBufferRingGLES20::DeleteBuffers()
{
    for (uint32_t& buffer : m_Buffers)
        UnregisterGLBufferAllocation(buffer);
    // The names come from a single GenBuffers call, so the first one tells whether the ring holds
    // names at all. Zeroing them afterwards makes a second call do nothing.
    if (!m_Buffers.empty() && m_Buffers[0] != 0)
        m_GL.DeleteBuffers(GLsizei(m_Buffers.size()), m_Buffers.data());
    for (uint32_t& buffer : m_Buffers)
        buffer = 0;
}

void* GLBufferRingGLES20::Acquire(uint32_t size)
{
    m_PendingSize = size;
    const uint32_t rounded = RoundUpTo8(size);
    // A request for 100 bytes needs a capacity of 104. The member pointer and the capacity change
    // only once the allocation has succeeded. A pointer from an earlier Acquire may be stale after
    // growth.
    if (m_StagingCapacity < rounded)
    {
        void* grown = m_Staging == nullptr ? VEZER_MALLOC_ALIGNED(kMemDynamicGeometry, rounded, 32)
                                           : VEZER_REALLOC_ALIGNED(kMemDynamicGeometry, m_Staging, rounded, 32);
        if (grown == nullptr)
            return nullptr;
        m_Staging = static_cast<uint8_t*>(grown);
        m_StagingCapacity = rounded;
    }
    return m_Staging;
}

uint32_t GLBufferRingGLES20::Submit(uint32_t size)
{
    if (size == 0)
        size = m_PendingSize;
    // Keeps the upload from reading past the end of the staging block.
    if (size > m_StagingCapacity)
        size = m_StagingCapacity;
    const int position = m_Next;
    // With three buffers the positions run 0, 1, 2, 0. The modulo needs a ring of at least one
    // buffer.
    m_Next = (m_Next + 1) % int(m_Buffers.size());
    m_LastUsed = position;
    const uint32_t buffer = m_Buffers[size_t(position)];
    m_GL.BindBuffer(m_Target, buffer);
    // A 64-byte buffer given 100 bytes gets new storage of 100; a later write of 80 only
    // overwrites its front, and the recorded size stays 100. With size 0 the buffer is bound and
    // the ring advances, but nothing is uploaded.
    if (m_Sizes[size_t(position)] < size)
    {
        m_GL.BufferData(m_Target, GLsizeiptr(size), m_Staging, GL_STREAM_DRAW);
        m_Sizes[size_t(position)] = size;
        RegisterGLBufferAllocation(buffer, size, this);
    }
    else if (size > 0)
        m_GL.BufferSubData(m_Target, 0, GLsizeiptr(size), m_Staging);
    return buffer;
}

void GLBufferRingGLES20::Recreate()
{
    // The old names died with the context.
    for (uint32_t& buffer : m_Buffers)
    {
        // DeleteBuffers is not used here, because in a new context the same numbers may name other
        // objects. The registry entry has to go before the name is zeroed, since name 0 is
        // ignored.
        UnregisterGLBufferAllocation(buffer);
        buffer = 0;
    }
    CreateBuffers(m_InitialSize);
}
