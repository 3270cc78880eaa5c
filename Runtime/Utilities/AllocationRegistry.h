#pragma once

#include <cstddef>

// Accounts for memory that the engine does not allocate through its own allocators (the graphics
// devices register their buffers and textures): a map from block address to its size, owner and
// source location, with the running total of the registered sizes. Thread-safe; its map nodes are
// allocated under MemoryProfiler.
class AllocationRegistry
{
public:
    struct Record
    {
        size_t size;
        const void* owner;
        const char* file;
        int line;
    };

    // The process-wide registry, made on first use.
    static AllocationRegistry& Get();

    // False when the address is registered already: the error is logged and the first record stays.
    bool Track(const void* address, size_t size, const void* owner, const char* file, int line);
    // Removes the record and subtracts its size; unknown addresses are ignored.
    void Untrack(const void* address);
    size_t GetTotalBytes();
    bool Find(const void* address, Record& record);

private:
    AllocationRegistry();
    struct Impl;
    Impl* m_Impl;
};

// Keys of the graphics devices' records: the kind in the upper 32 bits and the identifier (a
// texture identifier or a GL name) in the lower, so that equal numbers of different kinds differ.
enum GfxAllocationKind
{
    kGfxAllocationTexture = 1,
    kGfxAllocationBuffer = 2,
    kGfxAllocationRenderbuffer = 3,
};
inline const void* GfxAllocationKey(GfxAllocationKind kind, unsigned int id)
{
    static_assert(sizeof(void*) == 8, "the keys need 64-bit addresses");
    return reinterpret_cast<const void*>((static_cast<unsigned long long>(kind) << 32) | id);
}
