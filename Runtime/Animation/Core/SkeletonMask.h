#pragma once

// The nodes a layer animates, with their weights. In an asset m_Index holds a node ID; an
// animator's copy holds node indices.

#include <cstdint>

#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
struct SkeletonMaskElement
{
    uint32_t m_Index = 0;
    float m_Weight = 0;

    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 8;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct SkeletonMask
{
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

namespace memory
{
class Allocator;
}

// A mask of count elements, copied from elements. Null when out of memory.
SkeletonMask* CreateSkeletonMask(uint32_t count, const SkeletonMaskElement* elements, memory::Allocator& allocator);
// Nothing for null.
void DestroySkeletonMask(SkeletonMask* mask, memory::Allocator& allocator);
} // namespace dadarir
