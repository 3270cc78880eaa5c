#pragma once

// An arena of chained blocks, freed all at once: assets keep their constants in one, the avatar
// builder its scratch records, an animator its runtime records. Deallocate does nothing; ReleaseAll
// frees every block. It has no destructor of its own: its owner releases it.

#include <cstddef>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Utilities/MemoryLabels.h"

namespace dadarir
{
namespace memory
{
class ChainedAllocator : public Allocator
{
public:
    // The header a block starts with; its data begin at the first multiple of 16 after it.
    struct Block
    {
        Block* next;
        char* dataStart;
        size_t dataSize;
    };
    // Bytes a block takes beyond its data: the header and the worst gap to a multiple of 16.
    static constexpr size_t kBlockSlack = sizeof(Block) + 15;

    // The blocks are allocated under label. Every request is aligned to at least leastAlignment.
    explicit ChainedAllocator(size_t defaultBlockSize, MemoryLabel label = kMemAnimation, size_t leastAlignment = 1)
        : m_DefaultBlockSize(defaultBlockSize), m_LeastAlignment(leastAlignment), m_Label(label)
    {
    }

    // Requests that do not fit the current block, counting alignment - 1 bytes of gap, start a
    // block of max(default size, size) bytes.
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}

    // A block meant for size bytes (nothing for 0): the first block gets exactly size, a later one
    // max(default size, size); allocation continues in it.
    void AddBlock(size_t size);
    // Frees every block; the chain is empty again.
    void ReleaseAll();

    const Block* FirstBlock() const { return m_FirstBlock; }
    const Block* CurrentBlock() const { return m_CurrentBlock; }
    size_t DefaultBlockSize() const { return m_DefaultBlockSize; }

private:
    Block* NewBlock(size_t dataSize);
    void Append(Block* block);

    Block* m_FirstBlock = nullptr;
    Block* m_CurrentBlock = nullptr;
    char* m_Cursor = nullptr;
    size_t m_DefaultBlockSize;
    size_t m_LeastAlignment;
    MemoryLabel m_Label;
};
} // namespace memory
} // namespace dadarir
