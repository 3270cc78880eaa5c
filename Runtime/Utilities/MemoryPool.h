#pragma once

#include <cstddef>

#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Utilities/dynamic_array.h"

// Fixed-size blocks served from chunks allocated under one label. A free block's first word links
// to the next free block, so a block holds at least one pointer. Blocks are handed out and taken
// back in constant time; the memory manager is involved once per chunk. Not locked.
class MemoryPool
{
public:
    // The thread-check flag and the name are accepted for the callers' sake and not used.
    MemoryPool(bool threadCheck, const char* name, int blockSize, int chunkSize, MemoryLabel label);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    void* Allocate() { return AllocateSize(m_BlockSize); }
    // Null (logged) when size is above the block size or no chunk can be added.
    void* AllocateSize(size_t size);
    void Free(void* block);
    // Frees every chunk; every block handed out becomes invalid.
    void FreeAll();

    int GetBlockSize() const { return m_BlockSize; }
    int GetChunkSize() const { return m_ChunkSize; }
    int GetBlocksPerChunk() const { return m_BlocksPerChunk; }
    size_t GetChunkCount() const { return m_Chunks.size(); }
    // A pool that may not add chunks serves only the chunks it has.
    void SetAllowsAddingChunks(bool allow) { m_AllowsAddingChunks = allow; }

private:
    void AddChunk();

    int m_BlockSize;
    int m_ChunkSize;
    int m_BlocksPerChunk;
    dynamic_array<void*> m_Chunks;
    bool m_AllowsAddingChunks;
    void* m_FreeList;
    MemoryLabel m_Label;
};

// Pools that live for the whole process (made with VEZER_NEW(MemoryPool, kMemPoolAlloc)): at engine
// end each is emptied and deleted under kMemPoolAlloc, then the list itself.
void RegisterStaticMemoryPool(MemoryPool* pool);
// The static initialisation pair of the list; the engine's list runs them.
void StaticMemoryPoolsInitialize();
void StaticMemoryPoolsCleanup();
