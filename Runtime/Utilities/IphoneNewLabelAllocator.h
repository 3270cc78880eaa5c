#pragma once

#include "Runtime/Utilities/BaseAllocator.h"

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
    explicit IphoneNewLabelAllocator(const char* name);

    void* Allocate(size_t size, size_t alignment, MemoryLabel label) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetBlockSize(const void* pointer) override;
    void* GetBlockStart(const void* pointer) override;
    // The system heap's size of the block (at least the size asked for).
    virtual size_t GetSystemBlockSize(const void* pointer);
};
