#include "PlatformDependent/CommonWebPlugin/LzmaSharedBuffer.h"

#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/StaticInitList.h"

#include <cstdlib>

namespace
{
struct LzmaSharedBuffer
{
    Mutex mutex;
    void* buffer = nullptr;
    bool inUse = false;
};
LzmaSharedBuffer* s_Shared = nullptr;

void CreateShared() { s_Shared = new LzmaSharedBuffer(); }
void DestroyShared()
{
    if (s_Shared != nullptr)
        free(s_Shared->buffer);
    delete s_Shared;
    s_Shared = nullptr;
}
StaticInitAndCleanupRegistration s_Registration(&CreateShared, &DestroyShared);

void* AlignedAllocate(size_t size)
{
    const size_t rounded = (size + 15) & ~size_t(15);
    return aligned_alloc(16, rounded == 0 ? 16 : rounded);
}
}

void* LzmaBufferAlloc(size_t size)
{
    if (size == kLzmaSharedBufferSize && s_Shared != nullptr)
    {
        Mutex::AutoLock lock(s_Shared->mutex);
        if (!s_Shared->inUse)
        {
            if (s_Shared->buffer == nullptr)
                s_Shared->buffer = AlignedAllocate(size);
            if (s_Shared->buffer != nullptr)
            {
                s_Shared->inUse = true;
                return s_Shared->buffer;
            }
        }
    }
    return AlignedAllocate(size);
}

void LzmaBufferFree(void* pointer)
{
    if (pointer == nullptr)
        return;
    if (s_Shared != nullptr)
    {
        Mutex::AutoLock lock(s_Shared->mutex);
        if (pointer == s_Shared->buffer)
        {
            s_Shared->inUse = false;
            return;
        }
    }
    free(pointer);
}

bool IsLzmaSharedBufferInUse()
{
    if (s_Shared == nullptr)
        return false;
    Mutex::AutoLock lock(s_Shared->mutex);
    return s_Shared->inUse;
}
