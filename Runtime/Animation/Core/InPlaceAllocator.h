#pragma once

// Bump allocation inside one block its caller owns: a runtime record rewritten into the block it
// already has. It never grows; what does not fit is null.

#include "Runtime/Animation/Core/Allocator.h"

namespace dadarir
{
namespace memory
{
class InPlaceAllocator : public Allocator
{
public:
    InPlaceAllocator(void* base, size_t capacity) : m_Cursor(static_cast<char*>(base)), m_Base(static_cast<char*>(base)), m_Capacity(capacity) {}

    void* Allocate(size_t size, size_t alignment) override
    {
        char* result = reinterpret_cast<char*>(AlignAddress(reinterpret_cast<uintptr_t>(m_Cursor), alignment));
        if (result + size > m_Base + m_Capacity || result < m_Cursor)
            return nullptr;
        m_Cursor = result + size;
        return result;
    }
    void Deallocate(void*) override {}

    size_t Used() const { return size_t(m_Cursor - m_Base); }

private:
    char* m_Cursor;
    char* m_Base;
    size_t m_Capacity;
};
} // namespace memory
} // namespace dadarir
