#include "Runtime/Utilities/IphoneNewLabelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
    struct Prefix
    {
        uint64_t size;
        uint16_t label;
        uint8_t alignmentLog2;
        uint8_t reserved;
        uint32_t check;
    };
    static_assert(sizeof(Prefix) == 16);

    constexpr size_t kSystemAlignment = 16;

    uint32_t CheckWordOf(const void* data)
    {
        // Top byte 0xA5; the rest from the address, so a stale copy of a prefix elsewhere never matches.
        uintptr_t address = reinterpret_cast<uintptr_t>(data);
        return 0xA5000000u | (static_cast<uint32_t>(address >> 4) & 0x00FFFFFFu);
    }

    Prefix* PrefixOf(const void* data) { return reinterpret_cast<Prefix*>(const_cast<char*>(static_cast<const char*>(data)) - sizeof(Prefix)); }

    size_t OffsetOf(const Prefix* prefix) { return prefix->alignmentLog2 == 4 ? sizeof(Prefix) : size_t(1) << prefix->alignmentLog2; }
    void* RawOf(const void* data) { return const_cast<char*>(static_cast<const char*>(data)) - OffsetOf(PrefixOf(data)); }

    void* Finish(void* raw, size_t offset, size_t size, size_t alignment, MemoryLabel label)
    {
        char* data = static_cast<char*>(raw) + offset;
        Prefix* prefix = PrefixOf(data);
        prefix->size = size;
        prefix->label = static_cast<uint16_t>(label);
        prefix->alignmentLog2 = static_cast<uint8_t>(__builtin_ctzll(alignment));
        prefix->reserved = 0;
        prefix->check = CheckWordOf(data);
        BaseAllocator::AddUsedBytesOfLabel(label, size);
        return data;
    }
}

IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

// The system heap aligns to 16; larger alignments take an aligned system block whose first
// `alignment` bytes hold the prefix.
void* IphoneNewLabelAllocator::Allocate(size_t size, size_t alignment, MemoryLabel label)
{
    if (alignment < kSystemAlignment)
        alignment = kSystemAlignment;
    size_t offset = alignment == kSystemAlignment ? sizeof(Prefix) : alignment;
    if (size > SIZE_MAX - offset)
        return nullptr;
    void* raw = nullptr;
    if (alignment == kSystemAlignment)
        raw = std::malloc(size + offset);
    else if (posix_memalign(&raw, alignment, size + offset) != 0)
        raw = nullptr;
    return raw != nullptr ? Finish(raw, offset, size, alignment, label) : nullptr;
}

void* IphoneNewLabelAllocator::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label);
    if (alignment < kSystemAlignment)
        alignment = kSystemAlignment;
    Prefix* prefix = PrefixOf(pointer);
    const size_t oldSize = prefix->size;
    const MemoryLabel oldLabel = MemoryLabel(prefix->label);
    if (alignment == kSystemAlignment && OffsetOf(prefix) == sizeof(Prefix))
    {
        if (size > SIZE_MAX - sizeof(Prefix))
            return nullptr;
        void* raw = std::realloc(RawOf(pointer), size + sizeof(Prefix));
        if (raw == nullptr)
            return nullptr;
        SubtractUsedBytesOfLabel(oldLabel, oldSize);
        return Finish(raw, sizeof(Prefix), size, alignment, label);
    }
    void* moved = Allocate(size, alignment, label);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, pointer, oldSize < size ? oldSize : size);
    Deallocate(pointer);
    return moved;
}

void IphoneNewLabelAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    Prefix* prefix = PrefixOf(pointer);
    SubtractUsedBytesOfLabel(MemoryLabel(prefix->label), prefix->size);
    prefix->check = 0;
    std::free(RawOf(pointer));
}

bool IphoneNewLabelAllocator::Contains(const void* pointer)
{
    if (pointer == nullptr || reinterpret_cast<uintptr_t>(pointer) % kSystemAlignment != 0)
        return false;
    uint32_t check;
    std::memcpy(&check, &PrefixOf(pointer)->check, sizeof(check));
    return check == CheckWordOf(pointer);
}

size_t IphoneNewLabelAllocator::GetBlockSize(const void* pointer) { return PrefixOf(pointer)->size; }
void* IphoneNewLabelAllocator::GetBlockStart(const void* pointer) { return const_cast<void*>(pointer); }

size_t IphoneNewLabelAllocator::GetSystemBlockSize(const void* pointer)
{
    return malloc_usable_size(RawOf(pointer)) - OffsetOf(PrefixOf(pointer));
}
