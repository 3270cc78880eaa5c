#include "External/TLSF/TLSFHeap.h"

#include <cstdint>
#include <cstring>
#include <new>

// Physical layout of the area: the control structure (this class), then blocks back to back, ending
// with a zero-sized sentinel block that is always in use so that no merge runs past the end.
struct TLSFHeap::Block
{
    // The block just below in memory; null for the first block. Kept valid for every block so that a
    // free can merge with its lower neighbour.
    Block* prevPhysical;
    // Usable size (a multiple of 16) with the free flag in bit 0.
    size_t sizeAndFlags;
    // Free-list links, overlaying the first data bytes; valid only while the block is free.
    Block* nextFree;
    Block* prevFree;

    static constexpr size_t kFreeBit = 1;

    size_t Size() const { return sizeAndFlags & ~kFreeBit; }
    bool IsFree() const { return (sizeAndFlags & kFreeBit) != 0; }
    void SetSize(size_t size) { sizeAndFlags = size | (sizeAndFlags & kFreeBit); }
    void SetFree(bool free) { sizeAndFlags = free ? (sizeAndFlags | kFreeBit) : (sizeAndFlags & ~kFreeBit); }
    void* Data();
    const void* Data() const;
    Block* Next() const;
    static Block* FromData(const void* data);
};

namespace
{
    // The header is what stays in front of the data of a used block; the free links live in the data.
    constexpr size_t kHeaderSize = 2 * sizeof(void*);
    constexpr size_t kMinBlockSize = 2 * sizeof(void*);
    static_assert(kHeaderSize % TLSFHeap::kAlignment == 0, "block data must stay 16-byte aligned");

    constexpr size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

    int FloorLog2(size_t value) { return 63 - __builtin_clzll(static_cast<unsigned long long>(value)); }
    int LowestBit(unsigned value) { return __builtin_ctz(value); }
}

void* TLSFHeap::Block::Data() { return reinterpret_cast<char*>(this) + kHeaderSize; }
const void* TLSFHeap::Block::Data() const { return reinterpret_cast<const char*>(this) + kHeaderSize; }
TLSFHeap::Block* TLSFHeap::Block::Next() const
{
    return reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(Data())) + Size());
}
TLSFHeap::Block* TLSFHeap::Block::FromData(const void* data)
{
    return reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(data)) - kHeaderSize);
}

static size_t ControlSize() { return AlignUp(sizeof(TLSFHeap), TLSFHeap::kAlignment); }

size_t TLSFHeap::GetMinAreaSize() { return ControlSize() + kHeaderSize + kMinBlockSize + kHeaderSize; }
size_t TLSFHeap::GetMaxAreaSize() { return ControlSize() + kHeaderSize + kMaxBlockSize + kHeaderSize; }

TLSFHeap* TLSFHeap::Create(void* memory, size_t bytes)
{
    if (memory == nullptr || reinterpret_cast<uintptr_t>(memory) % kAlignment != 0)
        return nullptr;
    if (bytes < GetMinAreaSize() || bytes > GetMaxAreaSize())
        return nullptr;

    TLSFHeap* heap = new (memory) TLSFHeap();
    char* start = static_cast<char*>(memory) + ControlSize();
    size_t usable = (bytes - ControlSize() - 2 * kHeaderSize) & ~(kAlignment - 1);

    Block* first = reinterpret_cast<Block*>(start);
    first->prevPhysical = nullptr;
    first->sizeAndFlags = usable | Block::kFreeBit;
    Block* sentinel = first->Next();
    sentinel->prevPhysical = first;
    sentinel->sizeAndFlags = 0;

    heap->m_FirstBlock = first;
    heap->InsertFreeBlock(first);
    return heap;
}

void TLSFHeap::Destroy()
{
    m_FirstBlock = nullptr;
    this->~TLSFHeap();
}

void TLSFHeap::MapInsert(size_t size, int& firstLevel, int& secondLevel)
{
    if (size < kSmallBlockSize)
    {
        firstLevel = 0;
        secondLevel = static_cast<int>(size >> kAlignmentLog2);
        return;
    }
    int log2 = FloorLog2(size);
    secondLevel = static_cast<int>((size >> (log2 - kSecondLevelLog2)) ^ (size_t(1) << kSecondLevelLog2));
    firstLevel = log2 - (kFirstLevelShift - 1);
}

bool TLSFHeap::MapSearch(size_t size, int& firstLevel, int& secondLevel)
{
    // Round up to the next class boundary so that every block of the class found is large enough.
    if (size >= kSmallBlockSize)
        size += (size_t(1) << (FloorLog2(size) - kSecondLevelLog2)) - 1;
    MapInsert(size, firstLevel, secondLevel);
    return firstLevel < kFirstLevelCount;
}

size_t TLSFHeap::AdjustRequest(size_t size)
{
    if (size > kMaxBlockSize)
        return 0;
    size_t adjusted = AlignUp(size, kAlignment);
    return adjusted < kMinBlockSize ? kMinBlockSize : adjusted;
}

TLSFHeap::Block* TLSFHeap::FindFreeBlock(int& firstLevel, int& secondLevel) const
{
    unsigned secondMap = m_SecondLevelBitmaps[firstLevel] & (~0u << secondLevel);
    if (secondMap == 0)
    {
        unsigned firstMap = firstLevel + 1 < 32 ? m_FirstLevelBitmap & (~0u << (firstLevel + 1)) : 0;
        if (firstMap == 0)
            return nullptr;
        firstLevel = LowestBit(firstMap);
        secondMap = m_SecondLevelBitmaps[firstLevel];
    }
    secondLevel = LowestBit(secondMap);
    return m_FreeLists[firstLevel][secondLevel];
}

void TLSFHeap::InsertFreeBlock(Block* block)
{
    int fl, sl;
    MapInsert(block->Size(), fl, sl);
    Block* head = m_FreeLists[fl][sl];
    block->nextFree = head;
    block->prevFree = nullptr;
    if (head != nullptr)
        head->prevFree = block;
    m_FreeLists[fl][sl] = block;
    m_FirstLevelBitmap |= 1u << fl;
    m_SecondLevelBitmaps[fl] |= 1u << sl;
}

void TLSFHeap::RemoveFreeBlock(Block* block)
{
    int fl, sl;
    MapInsert(block->Size(), fl, sl);
    if (block->nextFree != nullptr)
        block->nextFree->prevFree = block->prevFree;
    if (block->prevFree != nullptr)
        block->prevFree->nextFree = block->nextFree;
    else
    {
        m_FreeLists[fl][sl] = block->nextFree;
        if (block->nextFree == nullptr)
        {
            m_SecondLevelBitmaps[fl] &= ~(1u << sl);
            if (m_SecondLevelBitmaps[fl] == 0)
                m_FirstLevelBitmap &= ~(1u << fl);
        }
    }
    block->nextFree = block->prevFree = nullptr;
}

// Cuts a used block (not in any list) down to size and returns the tail to the heap, merged with a free
// upper neighbour. Leaves the block whole when the tail could not hold a block of its own.
void TLSFHeap::SplitOffRemainder(Block* block, size_t size)
{
    if (block->Size() < size + kHeaderSize + kMinBlockSize)
        return;
    Block* rest = reinterpret_cast<Block*>(static_cast<char*>(block->Data()) + size);
    rest->prevPhysical = block;
    rest->sizeAndFlags = (block->Size() - size - kHeaderSize) | Block::kFreeBit;
    block->SetSize(size);

    Block* next = rest->Next();
    if (next->IsFree())
    {
        RemoveFreeBlock(next);
        rest->SetSize(rest->Size() + kHeaderSize + next->Size());
    }
    rest->Next()->prevPhysical = rest;
    InsertFreeBlock(rest);
}

TLSFHeap::Block* TLSFHeap::MergeWithNeighbours(Block* block)
{
    Block* prev = block->prevPhysical;
    if (prev != nullptr && prev->IsFree())
    {
        RemoveFreeBlock(prev);
        prev->SetSize(prev->Size() + kHeaderSize + block->Size());
        block = prev;
        block->Next()->prevPhysical = block;
    }
    Block* next = block->Next();
    if (next->IsFree())
    {
        RemoveFreeBlock(next);
        block->SetSize(block->Size() + kHeaderSize + next->Size());
        block->Next()->prevPhysical = block;
    }
    return block;
}

void* TLSFHeap::Allocate(size_t size)
{
    size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;
    int fl, sl;
    Block* block = MapSearch(adjusted, fl, sl) ? FindFreeBlock(fl, sl) : nullptr;
    if (block == nullptr)
    {
        // No class above the request's has a block; one of its own class may still be large enough.
        MapInsert(adjusted, fl, sl);
        for (block = m_FreeLists[fl][sl]; block != nullptr && block->Size() < adjusted; block = block->nextFree)
        {
        }
        if (block == nullptr)
            return nullptr;
    }
    if (TakeHeadAndKeepRemainderInPlace(block, adjusted, fl, sl))
        return block->Data();
    RemoveFreeBlock(block);
    block->SetFree(false);
    SplitOffRemainder(block, adjusted);
    return block->Data();
}

// The common case of carving a large free block: the block heads its list and what is left of it maps
// to the same list, so the remainder takes the block's place at the head and the bitmaps stay as they
// are. The result is the state the removal, split and insertion would leave.
bool TLSFHeap::TakeHeadAndKeepRemainderInPlace(Block* block, size_t size, int firstLevel, int secondLevel)
{
    if (m_FreeLists[firstLevel][secondLevel] != block || block->Size() < size + kHeaderSize + kMinBlockSize)
        return false;
    Block* next = block->Next();
    if (next->IsFree())
        return false;
    const size_t restSize = block->Size() - size - kHeaderSize;
    int restFirst, restSecond;
    MapInsert(restSize, restFirst, restSecond);
    if (restFirst != firstLevel || restSecond != secondLevel)
        return false;

    Block* following = block->nextFree;
    block->nextFree = block->prevFree = nullptr;
    block->sizeAndFlags = size;
    Block* rest = block->Next();
    rest->prevPhysical = block;
    rest->sizeAndFlags = restSize | Block::kFreeBit;
    rest->nextFree = following;
    rest->prevFree = nullptr;
    if (following != nullptr)
        following->prevFree = rest;
    m_FreeLists[firstLevel][secondLevel] = rest;
    next->prevPhysical = rest;
    return true;
}

void* TLSFHeap::Reallocate(void* data, size_t size)
{
    if (data == nullptr)
        return Allocate(size);
    size_t adjusted = AdjustRequest(size);
    if (adjusted == 0)
        return nullptr;

    Block* block = Block::FromData(data);
    size_t current = block->Size();
    if (adjusted <= current)
    {
        SplitOffRemainder(block, adjusted);
        return data;
    }

    Block* next = block->Next();
    if (next->IsFree() && current + kHeaderSize + next->Size() >= adjusted)
    {
        RemoveFreeBlock(next);
        block->SetSize(current + kHeaderSize + next->Size());
        block->Next()->prevPhysical = block;
        SplitOffRemainder(block, adjusted);
        return data;
    }

    void* moved = Allocate(size);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, data, current);
    Free(data);
    return moved;
}

void TLSFHeap::Free(void* data)
{
    if (data == nullptr)
        return;
    Block* block = Block::FromData(data);
    block->SetFree(true);
    InsertFreeBlock(MergeWithNeighbours(block));
}

size_t TLSFHeap::GetBlockSize(const void* data) { return Block::FromData(data)->Size(); }

void TLSFHeap::Walk(Walker walker, void* user) const
{
    for (Block* block = m_FirstBlock; block != nullptr && block->Size() != 0; block = block->Next())
        walker(block->Data(), block->Size(), !block->IsFree(), user);
}

bool TLSFHeap::IsInFreeList(const Block* block) const
{
    int fl, sl;
    MapInsert(block->Size(), fl, sl);
    for (const Block* entry = m_FreeLists[fl][sl]; entry != nullptr; entry = entry->nextFree)
        if (entry == block)
            return true;
    return false;
}

bool TLSFHeap::CheckIntegrity() const
{
    if (m_FirstBlock == nullptr)
        return false;

    size_t freeBlocksWalked = 0;
    const Block* prev = nullptr;
    for (const Block* block = m_FirstBlock;; block = block->Next())
    {
        if (block->prevPhysical != prev)
            return false;
        if (block->Size() == 0)
            break;
        if (block->Size() % kAlignment != 0 || block->Size() < kMinBlockSize)
            return false;
        if (block->IsFree())
        {
            if (prev != nullptr && prev->IsFree())
                return false;
            if (!IsInFreeList(block))
                return false;
            ++freeBlocksWalked;
        }
        prev = block;
    }

    size_t freeBlocksListed = 0;
    for (int fl = 0; fl < kFirstLevelCount; ++fl)
    {
        if (((m_FirstLevelBitmap >> fl) & 1u) != (m_SecondLevelBitmaps[fl] != 0 ? 1u : 0u))
            return false;
        for (int sl = 0; sl < kSecondLevelCount; ++sl)
        {
            const Block* head = m_FreeLists[fl][sl];
            if (((m_SecondLevelBitmaps[fl] >> sl) & 1u) != (head != nullptr ? 1u : 0u))
                return false;
            const Block* before = nullptr;
            for (const Block* entry = head; entry != nullptr; before = entry, entry = entry->nextFree)
            {
                int f, s;
                MapInsert(entry->Size(), f, s);
                if (!entry->IsFree() || entry->prevFree != before || f != fl || s != sl)
                    return false;
                ++freeBlocksListed;
            }
        }
    }
    return freeBlocksListed == freeBlocksWalked;
}
