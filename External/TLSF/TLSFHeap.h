#pragma once

#include <cstddef>

// A two-level segregated-fit heap over one caller-provided memory area. Its control structure sits at
// the start of the area; the rest is carved into blocks with a 16-byte header each. Free blocks are kept
// in size classes (a power-of-two first level, split linearly into 16 second-level classes), so
// allocate and free take constant time. Adjacent free blocks are always merged.
//
// Every block handed out is 16-byte aligned and its usable size is a multiple of 16. The heap takes no
// lock: its owner serialises the calls.
class TLSFHeap
{
public:
    // Called once per block by Walk: the block's data pointer, its usable size and whether it is in use.
    using Walker = void (*)(void* block, size_t size, bool used, void* user);

    // Builds a heap over [memory, memory + bytes). Null when the size is outside
    // [GetMinAreaSize(), GetMaxAreaSize()] or the memory is not 16-byte aligned.
    static TLSFHeap* Create(void* memory, size_t bytes);
    static size_t GetMinAreaSize();
    static size_t GetMaxAreaSize();

    // Ends the heap; its area can be released afterwards. Live blocks become invalid.
    void Destroy();

    // A block of at least size bytes, or null when no free block is large enough.
    void* Allocate(size_t size);
    // Resizes in place when the block or its free neighbour has room, else moves the bytes to a new
    // block of this heap. Null (the old block untouched) when neither is possible. Null pointer
    // allocates.
    void* Reallocate(void* block, size_t size);
    // Returns the block to the heap and merges it with free neighbours. Null is ignored.
    void Free(void* block);

    // The usable size of a live block (at least the size asked for).
    static size_t GetBlockSize(const void* block);

    // Visits every block of the area in address order.
    void Walk(Walker walker, void* user) const;
    // Checks the physical links, the merging rule, and that every free block is in the list and
    // bitmaps of its size class. False on any inconsistency.
    bool CheckIntegrity() const;

    static constexpr size_t kAlignment = 16;

private:
    struct Block;

    static constexpr int kSecondLevelLog2 = 4;
    static constexpr int kSecondLevelCount = 1 << kSecondLevelLog2;
    static constexpr int kAlignmentLog2 = 4;
    // Sizes below 256 bytes map linearly to the 16 classes of first level 0.
    static constexpr int kFirstLevelShift = kSecondLevelLog2 + kAlignmentLog2;
    static constexpr size_t kSmallBlockSize = size_t(1) << kFirstLevelShift;
    // The largest block is 1 GiB; first level 23 holds [2^30, 2^31).
    static constexpr int kFirstLevelMaxLog2 = 30;
    static constexpr int kFirstLevelCount = kFirstLevelMaxLog2 - kFirstLevelShift + 2;
    static constexpr size_t kMaxBlockSize = size_t(1) << kFirstLevelMaxLog2;

    TLSFHeap() = default;

    static void MapInsert(size_t size, int& firstLevel, int& secondLevel);
    static bool MapSearch(size_t size, int& firstLevel, int& secondLevel);
    static size_t AdjustRequest(size_t size);

    Block* FindFreeBlock(int& firstLevel, int& secondLevel) const;
    void InsertFreeBlock(Block* block);
    void RemoveFreeBlock(Block* block);
    void SplitOffRemainder(Block* block, size_t size);
    // Allocation's fast path for a free block found in list (firstLevel, secondLevel); false when it
    // does not apply and nothing was changed.
    bool TakeHeadAndKeepRemainderInPlace(Block* block, size_t size, int firstLevel, int secondLevel);
    Block* MergeWithNeighbours(Block* block);
    bool IsInFreeList(const Block* block) const;

    unsigned m_FirstLevelBitmap = 0;
    unsigned m_SecondLevelBitmaps[kFirstLevelCount] = {};
    Block* m_FreeLists[kFirstLevelCount][kSecondLevelCount] = {};
    Block* m_FirstBlock = nullptr;
};
