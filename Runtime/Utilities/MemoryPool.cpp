/*
 * Hands out fixed-size blocks carved from larger chunks. Free blocks form a linked list whose link
 * sits in each block's own first bytes, so AllocateSize pops the head and Free pushes a new one; a
 * chunk is added only when the list is empty. Chunks return to the memory manager only through
 * FreeAll, which the destructor also runs. A separate list holds registered pools until the
 * cleanup callback deletes them.
 */
#include "Runtime/Utilities/MemoryPool.h"

#include <cstdio>
#include <cstring>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StaticInitList.h"

// Link words are copied bytewise: blocks need not be pointer-aligned (12-byte blocks, say).
static inline void* NextFreeBlock(void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}

static inline void SetNextFreeBlock(void* block, void* next) { std::memcpy(block, &next, sizeof(next)); }

// A block must hold a link while free: with 8-byte pointers, a blockSize of 4 becomes 8. The
// division uses the raised m_BlockSize, so that member must be declared before m_BlocksPerChunk.
MemoryPool::MemoryPool(bool, const char*, int blockSize, int chunkSize, MemoryLabel label)
    : m_BlockSize(blockSize < static_cast<int>(sizeof(void*)) ? static_cast<int>(sizeof(void*)) : blockSize)
    , m_ChunkSize(chunkSize)
    , m_BlocksPerChunk(chunkSize / m_BlockSize)
    , m_Chunks(label)
    , m_AllowsAddingChunks(true)
    , m_FreeList(nullptr)
    , m_Label(label)
{
}

MemoryPool::~MemoryPool() { FreeAll(); }

void MemoryPool::AddChunk()
{
    char* chunk = static_cast<char*>(VEZER_MALLOC_ALIGNED(m_Label, m_ChunkSize, 16));
    if (chunk == nullptr)
        return;
    m_Chunks.push_back(chunk);
    // Blocks go out in address order; the last one links to whatever was free before.
    char* block = chunk;
    // With 12-byte blocks in a 64-byte chunk, four passes link offsets 0 to 36, block ends at 48,
    // and the last 4 bytes stay unused.
    for (int i = 0; i + 1 < m_BlocksPerChunk; ++i, block += m_BlockSize)
        SetNextFreeBlock(block, block + m_BlockSize);
    if (m_BlocksPerChunk > 0)
    {
        SetNextFreeBlock(block, m_FreeList);
        m_FreeList = chunk;
    }
}

void* MemoryPool::AllocateSize(size_t size)
{
    if (size > static_cast<size_t>(m_BlockSize))
    {
        char message[128];
        std::snprintf(message, sizeof(message), "requested larger amount than block size! requested: %d, blocksize: %d", static_cast<int>(size), m_BlockSize);
        ErrorString(message);
        return nullptr;
    }
    if (m_FreeList == nullptr)
    {
        if (m_AllowsAddingChunks)
            AddChunk();
        // Still null when adding chunks is disallowed or the chunk allocation failed.
        if (m_FreeList == nullptr)
        {
            ErrorString("out of memory!");
            return nullptr;
        }
    }
    void* block = m_FreeList;
    m_FreeList = NextFreeBlock(block);
    return block;
}

void MemoryPool::Free(void* block)
{
    if (block == nullptr)
        return;
    // The link overwrites the start of the block's contents. Nothing checks that the block came
    // from this pool or is not already free.
    SetNextFreeBlock(block, m_FreeList);
    m_FreeList = block;
}

// Invalidates blocks still in use, without running destructors. The pool stays usable, and a
// repeated call does nothing.
void MemoryPool::FreeAll()
{
    for (void* chunk : m_Chunks)
        VEZER_FREE(m_Label, chunk);
    m_Chunks.clear();
    m_FreeList = nullptr;
}

static dynamic_array<MemoryPool*>* s_StaticPools = nullptr;

void StaticMemoryPoolsInitialize()
{
    if (s_StaticPools == nullptr)
        s_StaticPools = VEZER_NEW(dynamic_array<MemoryPool*>, kMemPoolAlloc)(kMemPoolAlloc);
}

void StaticMemoryPoolsCleanup()
{
    if (s_StaticPools == nullptr)
        return;
    for (MemoryPool* pool : *s_StaticPools)
    {
        pool->FreeAll();
        VEZER_DELETE(pool, kMemPoolAlloc);
    }
    VEZER_DELETE(s_StaticPools, kMemPoolAlloc);
    s_StaticPools = nullptr;
}

// The list takes ownership: cleanup destroys the pool and frees it under kMemPoolAlloc, so it must
// come from VEZER_NEW.
void RegisterStaticMemoryPool(MemoryPool* pool)
{
    // A pool made on first use before engine start still gets a list to live in.
    StaticMemoryPoolsInitialize();
    s_StaticPools->push_back(pool);
}

static StaticInitAndCleanupRegistration s_StaticPoolsRegistration(&StaticMemoryPoolsInitialize, &StaticMemoryPoolsCleanup);
