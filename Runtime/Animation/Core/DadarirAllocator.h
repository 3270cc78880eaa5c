#pragma once

// Plain engine allocations under its owner's memory label, freed one by one: an animator's
// runtime records and its recorder's frames.

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Utilities/MemoryLabels.h"

namespace dadarir
{
namespace memory
{
class DadarirAllocator : public Allocator
{
public:
    explicit DadarirAllocator(MemoryLabel label) : m_Label(label) {}

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;

    MemoryLabel GetLabel() const { return m_Label; }

private:
    MemoryLabel m_Label;
};
} // namespace memory
} // namespace dadarir
