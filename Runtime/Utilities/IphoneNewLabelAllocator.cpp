/*
 * Puts a prefix directly before each block's data, so that size, label and system block can be
 * found again from the data pointer alone. Allocate and the in-place path of Reallocate end in
 * FinishBlock, which writes the prefix and counts the bytes under the label. FreeBlock takes the
 * same size and label back out of the prefix to undo that count.
 */
#include "Runtime/Utilities/IphoneNewLabelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
    constexpr size_t kSystemAlignment = IphoneNewLabelAllocator::kSystemAlignment;
}

IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

// The system heap aligns to 16; larger alignments take an aligned system block whose first
// `alignment` bytes hold the prefix.
void* IphoneNewLabelAllocator::Allocate(size_t size, size_t alignment, MemoryLabel label)
{
    if (alignment < kSystemAlignment)
        alignment = kSystemAlignment;
    // A whole alignment is skipped so that the data stays aligned: for 64 the data starts at byte
    // 64 and the prefix fills bytes 48 to 63.
    size_t offset = alignment == kSystemAlignment ? sizeof(Prefix) : alignment;
    if (size > SIZE_MAX - offset)
        return nullptr;
    void* raw = nullptr;
    if (alignment == kSystemAlignment)
        raw = std::malloc(size + offset);
    else if (posix_memalign(&raw, alignment, size + offset) != 0)
        raw = nullptr;
    return raw != nullptr ? FinishBlock(raw, offset, size, __builtin_ctzll(alignment), label) : nullptr;
}

void* IphoneNewLabelAllocator::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label);
    if (alignment < kSystemAlignment)
        alignment = kSystemAlignment;
    Prefix* prefix = PrefixOf(pointer);
    // Size and label are read first, since realloc may release the old block together with its
    // prefix.
    const size_t oldSize = prefix->size;
    const MemoryLabel oldLabel = MemoryLabel(prefix->label);
    // realloc promises no more than the system alignment, so blocks with a larger one, before or
    // after, are moved by hand.
    if (alignment == kSystemAlignment && OffsetOf(prefix) == sizeof(Prefix))
    {
        if (size > SIZE_MAX - sizeof(Prefix))
            return nullptr;
        void* raw = std::realloc(RawOf(pointer), size + sizeof(Prefix));
        if (raw == nullptr)
            return nullptr;
        // Uncounted only once realloc has succeeded; on failure the old block stays valid and
        // counted.
        SubtractUsedBytesOfLabel(oldLabel, oldSize);
        return FinishBlock(raw, sizeof(Prefix), size, 4, label);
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
    FreeBlock(pointer);
}

bool IphoneNewLabelAllocator::Contains(const void* pointer) { return IsOwnBlock(pointer); }

size_t IphoneNewLabelAllocator::GetBlockSize(const void* pointer) { return PrefixOf(pointer)->size; }
void* IphoneNewLabelAllocator::GetBlockStart(const void* pointer) { return const_cast<void*>(pointer); }

size_t IphoneNewLabelAllocator::GetSystemBlockSize(const void* pointer)
{
    // The system counts from the raw start, so the bytes before the data are taken off.
    return malloc_usable_size(RawOf(pointer)) - OffsetOf(PrefixOf(pointer));
}
