#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Utilities/MemoryLabels.h"

// The header that the engine's heap allocators (the default allocator and the dynamic heap) write in
// front of every block, and the guard word behind it. For a block of size s and alignment a (a power
// of two from 16 to 32 KiB) the raw region holds GetRawSize(s, a) bytes:
//
//   raw start          padding - 4 bytes of 0xAA           (only when padding is not 0)
//   data - 20          4   padding byte count              (only when padding is not 0)
//   data - 16          8   s << 1, bit 0 set when padding is not 0
//   data - 8           4   the label the block is counted under
//   data - 4           2   the allocator's identifier
//   data - 2           2   0xDFA0 + log2(a)
//   data               s   the caller's bytes
//   data + s           4   guard word 0xFDFDFDFD
//
// The padding is the smallest count that makes raw start + padding + 16 a multiple of a. Raw regions
// are 16-byte aligned, so the padding is a multiple of 16 and always has room for its count.
class AllocationHeader
{
public:
    static constexpr uint16_t kAlignmentTagBase = 0xDFA0;
    static constexpr uint32_t kGuardWord = 0xFDFDFDFD;
    static constexpr unsigned char kPaddingFill = 0xAA;
    static constexpr size_t kGuardSize = sizeof(uint32_t);
    static constexpr size_t kPaddingCountSize = sizeof(uint32_t);
    static constexpr size_t kMaxAlignment = size_t(1) << 15;

    // Header, guard and worst-case padding: what a block costs beyond its size.
    static constexpr size_t GetOverhead(size_t alignment) { return sizeof(AllocationHeader) + kGuardSize + alignment - 1; }
    // The raw region for a block, or 0 when the size cannot be represented.
    static constexpr size_t GetRawSize(size_t size, size_t alignment)
    {
        return size > SIZE_MAX - GetOverhead(alignment) ? 0 : size + GetOverhead(alignment);
    }
    // The alignment is a power of two, so the remainders are masks.
    static size_t GetPadding(const void* raw, size_t alignment)
    {
        uintptr_t headerEnd = reinterpret_cast<uintptr_t>(raw) + sizeof(AllocationHeader);
        return (alignment - (headerEnd & (alignment - 1))) & (alignment - 1);
    }

    // Writes the header, padding and guard into a raw region; returns the data pointer.
    static void* Write(void* raw, size_t size, size_t alignment, int allocatorIdentifier, MemoryLabel label)
    {
        size_t padding = GetPadding(raw, alignment);
        char* data = static_cast<char*>(raw) + padding + sizeof(AllocationHeader);
        if (padding != 0)
        {
            std::memset(raw, kPaddingFill, padding - kPaddingCountSize);
            uint32_t count = static_cast<uint32_t>(padding);
            std::memcpy(data - sizeof(AllocationHeader) - kPaddingCountSize, &count, sizeof(count));
        }
        AllocationHeader* header = Of(data);
        header->m_SizeAndPaddingFlag = (static_cast<uint64_t>(size) << 1) | (padding != 0 ? 1u : 0u);
        header->m_Label = label;
        header->m_AllocatorIdentifier = static_cast<uint16_t>(allocatorIdentifier);
        header->m_AlignmentTag = static_cast<uint16_t>(kAlignmentTagBase + __builtin_ctzll(alignment));
        uint32_t guard = kGuardWord;
        std::memcpy(data + size, &guard, sizeof(guard));
        return data;
    }

    // Write for a raw region whose start is already aligned (padding 0): the label, identifier and tag
    // go in one store.
    static void* WriteUnpadded(void* raw, size_t size, size_t alignment, int allocatorIdentifier, MemoryLabel label)
    {
        char* data = static_cast<char*>(raw) + sizeof(AllocationHeader);
        const uint64_t sizeWord = static_cast<uint64_t>(size) << 1;
        const uint64_t tagWord = static_cast<uint32_t>(label) | static_cast<uint64_t>(static_cast<uint16_t>(allocatorIdentifier)) << 32 |
                                 static_cast<uint64_t>(kAlignmentTagBase + __builtin_ctzll(alignment)) << 48;
        static_assert(std::endian::native == std::endian::little && offsetof(AllocationHeader, m_Label) == 8 &&
                      offsetof(AllocationHeader, m_AllocatorIdentifier) == 12 && offsetof(AllocationHeader, m_AlignmentTag) == 14);
        std::memcpy(raw, &sizeWord, sizeof(sizeWord));
        std::memcpy(static_cast<char*>(raw) + sizeof(sizeWord), &tagWord, sizeof(tagWord));
        uint32_t guard = kGuardWord;
        std::memcpy(data + size, &guard, sizeof(guard));
        return data;
    }

    static AllocationHeader* Of(void* data) { return reinterpret_cast<AllocationHeader*>(static_cast<char*>(data) - sizeof(AllocationHeader)); }
    static const AllocationHeader* Of(const void* data) { return reinterpret_cast<const AllocationHeader*>(static_cast<const char*>(data) - sizeof(AllocationHeader)); }

    size_t GetRequestedSize() const { return static_cast<size_t>(m_SizeAndPaddingFlag >> 1); }
    MemoryLabel GetLabel() const { return MemoryLabel(m_Label); }
    int GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }
    size_t GetAlignment() const { return size_t(1) << (m_AlignmentTag & 0xF); }
    size_t GetPadding() const
    {
        if ((m_SizeAndPaddingFlag & 1) == 0)
            return 0;
        uint32_t count;
        std::memcpy(&count, reinterpret_cast<const char*>(this) - kPaddingCountSize, sizeof(count));
        return count;
    }
    void* GetRawStart() const { return const_cast<char*>(reinterpret_cast<const char*>(this)) - GetPadding(); }
    void* GetData() const { return const_cast<char*>(reinterpret_cast<const char*>(this)) + sizeof(AllocationHeader); }
    bool IsGuardIntact() const
    {
        uint32_t guard;
        std::memcpy(&guard, static_cast<const char*>(GetData()) + GetRequestedSize(), sizeof(guard));
        return guard == kGuardWord && (m_AlignmentTag & 0xFFF0) == kAlignmentTagBase;
    }

private:
    uint64_t m_SizeAndPaddingFlag;
    int32_t m_Label;
    uint16_t m_AllocatorIdentifier;
    uint16_t m_AlignmentTag;
};

static_assert(sizeof(AllocationHeader) == 16, "the header keeps 16-byte aligned data 16-byte aligned");
