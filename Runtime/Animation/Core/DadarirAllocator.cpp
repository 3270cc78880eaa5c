/*
 * Passes m_Label to both engine calls, so a block returned to the allocator that made it is freed
 * under its own label.
 */
#include "Runtime/Animation/Core/DadarirAllocator.h"

#include "Runtime/Utilities/MemoryManager.h"

namespace dadarir
{
namespace memory
{
void* DadarirAllocator::Allocate(size_t size, size_t alignment)
{
    return LabeledAlignedAlloc(size, alignment, m_Label, kAllocateOptionNone, __FILE__, __LINE__);
}

void DadarirAllocator::Deallocate(void* pointer)
{
    if (pointer != nullptr)
        LabeledFree(pointer, m_Label);
}
} // namespace memory
} // namespace dadarir
