#pragma once

// A ring of GL buffers of one target for data written anew for each draw: each write goes to the
// next buffer of the ring, so a buffer the GPU may still read is not rewritten at once. The data
// is written into a staging copy in client memory (Acquire) and uploaded by Submit. Main thread.

#include <cstddef>
#include <cstdint>
#include <vector>

struct GLES20EntryPoints;

class GLBufferRingGLES20
{
public:
    // count buffers of size bytes each (rounded up to 8), created from a zeroed staging copy.
    GLBufferRingGLES20(GLES20EntryPoints& gl, uint32_t target, int count, uint32_t size);
    ~GLBufferRingGLES20();
    GLBufferRingGLES20(const GLBufferRingGLES20&) = delete;
    GLBufferRingGLES20& operator=(const GLBufferRingGLES20&) = delete;

    // The staging copy, grown to hold size bytes; null when it cannot be had.
    void* Acquire(uint32_t size);
    // Uploads the staging copy (size bytes; 0: the size of the last Acquire) into the next buffer,
    // which stays bound to the target, and answers its name.
    uint32_t Submit(uint32_t size);
    // The buffer of the last Submit (0 before the first).
    uint32_t GetLastBuffer() const { return m_LastUsed >= 0 ? m_Buffers[size_t(m_LastUsed)] : 0; }
    // The size of the buffer the next Submit writes.
    uint32_t GetCurrentSize() const { return m_Sizes[size_t(m_Next)]; }
    int GetBufferCount() const { return int(m_Buffers.size()); }
    // After a lost context: the names are forgotten and the buffers made anew.
    void Recreate();

private:
    void CreateBuffers(uint32_t size);
    void DeleteBuffers();

    GLES20EntryPoints& m_GL;
    uint32_t m_Target;
    std::vector<uint32_t> m_Buffers;
    std::vector<uint32_t> m_Sizes;
    int m_Next = 0;
    int m_LastUsed = -1;
    uint8_t* m_Staging = nullptr;
    uint32_t m_StagingCapacity = 0;
    uint32_t m_PendingSize = 0;
    uint32_t m_InitialSize = 0;
};

// Accounting of GL buffers in the allocation registry: the key carries the kind in its upper 32
// bits, since GL buffer names and texture identifiers are both small integers.
void RegisterGLBufferAllocation(uint32_t buffer, uint32_t bytes, const void* owner);
void UnregisterGLBufferAllocation(uint32_t buffer);
