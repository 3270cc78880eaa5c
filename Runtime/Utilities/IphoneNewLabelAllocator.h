#pragma once

#include "Runtime/Utilities/BaseAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// The plain system heap, serving operator new and delete ("IOS new_delete"). Its own counters stay 0;
// its blocks are still counted under their labels.
//
// Every block has a 16-byte prefix in the system block: the requested size, the label, the alignment
// and a check word made from the block's address. The check word is how Contains recognises the
// heap's blocks among the engine's: the system heap cannot be asked safely about a pointer it did not
// hand out, and the word's top byte never occurs at that place in the headers of the other allocators.
class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    // The prefix in front of every block.
    struct Prefix
    {
        uint64_t size;
        uint16_t label;
        uint8_t alignmentLog2;
        uint8_t reserved;
        uint32_t check;
    };
    static_assert(sizeof(Prefix) == 16);
    static constexpr size_t kSystemAlignment = 16;

    explicit IphoneNewLabelAllocator(const char* name);

    // Allocate and TryDeallocate for the system alignment, without the virtual dispatch: the global
    // operators' path, inline since every new and delete of the program takes it. Any thread.
    void* AllocateAligned16(size_t size, MemoryLabel label)
    {
        if (size > SIZE_MAX - sizeof(Prefix))
            return nullptr;
        void* raw = std::malloc(size + sizeof(Prefix));
        return raw != nullptr ? FinishBlock(raw, sizeof(Prefix), size, 4, label) : nullptr;
    }
    bool TryDeallocateOwn(void* pointer)
    {
        if (!IsOwnBlock(pointer))
            return false;
        FreeBlock(pointer);
        return true;
    }

    void* Allocate(size_t size, size_t alignment, MemoryLabel label) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetBlockSize(const void* pointer) override;
    void* GetBlockStart(const void* pointer) override;
    // The system heap's size of the block (at least the size asked for).
    virtual size_t GetSystemBlockSize(const void* pointer);

private:
    static uint32_t CheckWordOf(const void* data)
    {
        // Top byte 0xA5; the rest from the address, so a stale copy of a prefix elsewhere never matches.
        const uintptr_t address = reinterpret_cast<uintptr_t>(data);
        return 0xA5000000u | (static_cast<uint32_t>(address >> 4) & 0x00FFFFFFu);
    }
    static Prefix* PrefixOf(const void* data) { return reinterpret_cast<Prefix*>(const_cast<char*>(static_cast<const char*>(data)) - sizeof(Prefix)); }
    static size_t OffsetOf(const Prefix* prefix) { return prefix->alignmentLog2 == 4 ? sizeof(Prefix) : size_t(1) << prefix->alignmentLog2; }
    static void* RawOf(const void* data) { return const_cast<char*>(static_cast<const char*>(data)) - OffsetOf(PrefixOf(data)); }

    static void* FinishBlock(void* raw, size_t offset, size_t size, int alignmentLog2, MemoryLabel label)
    {
        char* data = static_cast<char*>(raw) + offset;
        Prefix* prefix = PrefixOf(data);
        prefix->size = size;
        prefix->label = static_cast<uint16_t>(label);
        prefix->alignmentLog2 = static_cast<uint8_t>(alignmentLog2);
        prefix->reserved = 0;
        prefix->check = CheckWordOf(data);
        AddUsedBytesOfLabel(label, size);
        return data;
    }
    static bool IsOwnBlock(const void* pointer)
    {
        if (pointer == nullptr || reinterpret_cast<uintptr_t>(pointer) % kSystemAlignment != 0)
            return false;
        uint32_t check;
        std::memcpy(&check, &PrefixOf(pointer)->check, sizeof(check));
        return check == CheckWordOf(pointer);
    }
    static void FreeBlock(void* pointer)
    {
        Prefix* prefix = PrefixOf(pointer);
        SubtractUsedBytesOfLabel(MemoryLabel(prefix->label), prefix->size);
        prefix->check = 0;
        std::free(RawOf(pointer));
    }
};
