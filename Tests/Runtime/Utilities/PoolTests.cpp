/*
 * Exercises a pool that cuts chunks into fixed-size blocks and a pool of integer ids; both hand
 * out the item returned last before any new one. The memory tests pick small block and chunk sizes
 * so that the number of blocks per chunk is easy to work out, then watch the chunk count to see
 * when memory is added or dropped. Refused requests are recognised by a null result and by text
 * captured from stdout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "Runtime/Utilities/IDPool.h"
#include "Runtime/Utilities/MemoryPool.h"

using testing::HasSubstr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(MemoryPool, BlocksHoldAtLeastALinkAndChunksHoldWholeBlocks)
{
    MemoryPool tiny(true, "tiny", 2, 64, kMemPoolAlloc);
    // The 2-byte request is raised to the size of a pointer.
    EXPECT_EQ(tiny.GetBlockSize(), int(sizeof(void*)));
    MemoryPool pool(true, "twelve", 12, 1000, kMemPoolAlloc);
    EXPECT_EQ(pool.GetBlockSize(), 12);
    // 1000 / 12 gives 83 whole blocks; the 4 bytes left over go unused.
    EXPECT_EQ(pool.GetBlocksPerChunk(), 83);
}

TEST(MemoryPool, HandsOutBlocksInAddressOrderAndAddsChunksWhenEmpty)
{
    MemoryPool pool(true, "pool", 12, 1000, kMemPoolAlloc);
    // Construction allocates no chunk; the first Allocate does.
    EXPECT_EQ(pool.GetChunkCount(), 0u);
    std::set<char*> blocks;
    char* first = static_cast<char*>(pool.Allocate());
    blocks.insert(first);
    for (int i = 1; i < 83; ++i)
    {
        char* block = static_cast<char*>(pool.Allocate());
        EXPECT_EQ(block, first + 12 * i);
        block[0] = char(i); // writable
        blocks.insert(block);
    }
    EXPECT_EQ(pool.GetChunkCount(), 1u);
    char* next = static_cast<char*>(pool.Allocate()); // the 84th needs a second chunk
    EXPECT_EQ(pool.GetChunkCount(), 2u);
    // The insert fails on a duplicate, so this shows that the new block is not one already handed
    // out.
    EXPECT_TRUE(blocks.insert(next).second);
    EXPECT_EQ(blocks.size(), 84u);
}

TEST(MemoryPool, FreedBlocksAreReusedLastFreedFirst)
{
    MemoryPool pool(true, "pool", 16, 160, kMemPoolAlloc);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    pool.Free(b);
    pool.Free(a);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.Allocate(), b);
    // Both freed blocks are in use again, so this one is new, and it must not be c, which was
    // never freed.
    EXPECT_NE(pool.Allocate(), c);
    EXPECT_EQ(pool.GetChunkCount(), 1u);

    // This drops the chunks even though blocks are still handed out, so the earlier pointers are
    // dead from here on.
    pool.FreeAll();
    EXPECT_EQ(pool.GetChunkCount(), 0u);
    EXPECT_NE(pool.Allocate(), nullptr); // a fresh chunk
    EXPECT_EQ(pool.GetChunkCount(), 1u);
}

TEST(MemoryPool, RefusalsAreLoggedAndAnswerNull)
{
    // 24 / 12 makes two blocks per chunk, which the steps below use up exactly.
    MemoryPool pool(true, "pool", 12, 24, kMemPoolAlloc);
    CaptureStdout();
    EXPECT_EQ(pool.AllocateSize(20), nullptr);
    EXPECT_THAT(GetCapturedStdout(), HasSubstr("requested larger amount than block size! requested: 20, blocksize: 12"));
    EXPECT_NE(pool.AllocateSize(12), nullptr);

    pool.SetAllowsAddingChunks(false);
    EXPECT_NE(pool.Allocate(), nullptr); // the second block of the chunk it has
    CaptureStdout();
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_THAT(GetCapturedStdout(), HasSubstr("out of memory!"));
    EXPECT_EQ(pool.GetChunkCount(), 1u);
}

TEST(MemoryPool, StaticPoolsAreEmptiedAtCleanup)
{
    StaticMemoryPoolsInitialize();
    // The pool comes from the heap because the clean-up deletes it; it must not be touched after
    // that.
    MemoryPool* pool = VEZER_NEW(MemoryPool, kMemPoolAlloc)(true, "static", 32, 4096, kMemPoolAlloc);
    RegisterStaticMemoryPool(pool);
    ASSERT_NE(pool->Allocate(), nullptr);
    StaticMemoryPoolsCleanup(); // frees the pool and its chunk (checked by the sanitizer run)
    StaticMemoryPoolsInitialize();
}

TEST(IDPool, HandsOutIdsFromOneAndReusesTheLastGivenBack)
{
    IDPool pool;
    EXPECT_EQ(pool.Take(), 1);
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.Take(), 3);
    pool.GiveBack(2);
    EXPECT_EQ(pool.Take(), 2);
    pool.GiveBack(1);
    pool.GiveBack(3);
    EXPECT_EQ(pool.Take(), 3);
    EXPECT_EQ(pool.Take(), 1);
    // No returned id is left, so numbering goes on after the highest id issued.
    EXPECT_EQ(pool.Take(), 4);
}
