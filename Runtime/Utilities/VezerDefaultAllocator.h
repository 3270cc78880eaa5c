#pragma once

#include <cstdint>

#include "Runtime/Utilities/AllocationHeader.h"
#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/SpinThenWaitMutex.h"

// The nodes of the address bitmap, root first. Address bits 47-38 pick the level-1 entry, 37-27 the
// level-2 entry, 26-16 the level-3 entry; a leaf covers 64 KiB: bits 15-9 pick one of its 128 words
// and bits 8-4 the bit. Each node ends with the count of live blocks beneath it. The inner nodes are
// defined with the allocator; the leaf here, for the inline paths below.
struct DefaultAllocatorAddressBitmap;
struct DefaultAllocatorBitmapLevel2;
struct DefaultAllocatorBitmapLevel3;
struct DefaultAllocatorBitmapLeaf
{
    static constexpr int kShift = 16;
    uint32_t words[128];
    size_t count;
};

// Serves most labels: every block is its own system allocation (through the low-level layer) with the
// heap block header, and an address bitmap records where live blocks start so that Contains is a few
// indexed loads. The bitmap has one bit per 16-byte unit of the 48-bit address space, in a four-level
// tree whose nodes are made on first use and freed when their last block goes.
//
// Threads: any thread may call any operation; the mutex covers the counters and the bitmap, the
// system calls run outside it.
//
// Counters: a block of alignment 16 costs the least overhead (its header and guard, GetOverhead(16)),
// which the base counts per live block; the overhead counter holds what blocks of larger alignments
// and the bitmap nodes cost beyond that, and the reserved counter what the raw regions hold beyond
// their blocks' sizes and least overheads (larger alignments, regions grown for a move). So a block of
// alignment 16 changes only the used bytes, the peak and the block count. The bytes of each label are
// counted in an array of the allocator's own, under the mutex.
//
// Allocate and TryDeallocate are defined below the class, so that the memory manager can call them
// without the virtual dispatch and have them expanded in place.
template<class LowLevel>
class VezerDefaultAllocator : public BaseAllocator
{
public:
    explicit VezerDefaultAllocator(const char* name);
    ~VezerDefaultAllocator() override;

    void* Allocate(size_t size, size_t alignment, MemoryLabel label) override;
    // Allocate with alignment 16, the common request: the raw region is 16-aligned already, so the
    // header goes at its start without padding and nothing about the layout is computed at run time.
    void* AllocateAligned16(size_t size, MemoryLabel label);
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetReservedBytes() override;
    // One lock and one look-up in the bitmap: the test of the block's bit finds the nodes it clears.
    bool TryDeallocate(void* pointer) override;
    // TryDeallocate for the memory manager's common path: a block that is not a live block of this
    // allocator goes to notOwned (pointer) after the lock is released. Every uncommon turn (a taken
    // lock, a leaf the cache lacks, nodes left empty, a sleeper to wake) continues out of line to the
    // end of the free, so that the common path calls nothing before the system free.
    template<class NotOwned>
    void DeallocateOrElse(void* pointer, NotOwned notOwned);
    size_t GetBlockSize(const void* pointer) override;
    void* GetBlockStart(const void* pointer) override;

private:
    // The overhead of a block of alignment 16, which the base counts per block.
    static constexpr size_t kLeastOverhead = AllocationHeader::GetOverhead(16);
    static constexpr int kUnitShift = 4;
    static constexpr int kAddressBits = 48;
    static constexpr int kLeafShift = DefaultAllocatorBitmapLeaf::kShift;
    static constexpr uintptr_t kNoLeafKey = ~uintptr_t(0);
    static int WordIndex(uintptr_t address) { return static_cast<int>((address >> 9) & 127); }
    static uint32_t BitMask(uintptr_t address) { return 1u << ((address >> kUnitShift) & 31); }

    // The nodes on the way to a block's bit, below the root.
    struct BitPath
    {
        DefaultAllocatorBitmapLevel2* level2;
        DefaultAllocatorBitmapLevel3* level3;
        DefaultAllocatorBitmapLeaf* leaf;
    };
    // A leaf whose path is kept, for the 64 KiB of addresses it covers (key: an address shifted right
    // by 16; all ones for an empty entry). Every node counts the live blocks beneath it; the leaf's own
    // count is always exact, while its change since the counts of its three ancestors were last brought
    // up to date (the leaf's count then is kept) reaches them only when the entry leaves the cache or
    // some leaf empties, which are the only times those counts are read. An emptied leaf whose level-3
    // node also holds another cached leaf hands its change to that entry (the same three ancestors).
    struct CachedLeaf
    {
        uintptr_t key;
        BitPath path;
        size_t countInAncestors;
    };
    static constexpr int kCachedLeaves = 4;
    static_assert((kCachedLeaves & (kCachedLeaves - 1)) == 0);
    static int CacheIndexOf(uintptr_t key) { return static_cast<int>(key & (kCachedLeaves - 1)); }

    // The cache entry of the leaf covering the address, or null.
    CachedLeaf* FindCachedLeaf(uintptr_t address);
    // Sets the block's bit; false (nothing changed) when no bitmap node can be had.
    bool SetBlockBit(const void* data);
    // The cache entry of the leaf holding the block's bit when that bit is set, else null (also when
    // any level is missing).
    CachedLeaf* FindBlockBit(const void* data);
    // Clears the bit FindBlockBit found in the entry's leaf, freeing the nodes it leaves empty.
    void ClearBlockBit(CachedLeaf& entry, const void* data);
    // The cache entry of the leaf that counts a live block at the address, caching the leaf when the
    // cache lacks it: a counted block keeps every node on its path.
    CachedLeaf& CachedLeafOfCountedBlock(uintptr_t address);
    // Unregisters the live block FindBlockBit found and clears its bit; the caller holds the mutex and
    // frees the raw region. UnregisterBlock is the first half.
    void* ForgetBlock(void* pointer, CachedLeaf& entry);
    void* UnregisterBlock(void* pointer);
    // Counts and marks a block whose raw region and header are written; false (nothing changed) when
    // no bitmap node can be had.
    bool RecordBlock(void* data, size_t size, size_t alignment, size_t rawSize, MemoryLabel label);
    // Behind the ones above, out of line: the walk that caches a leaf the cache lacks (making its
    // missing nodes when asked; null when a node is missing or cannot be had), and the freeing of the
    // nodes a cleared bit leaves empty.
    CachedLeaf* CacheLeaf(uintptr_t address, bool makeMissing);
    // A cached leaf under the same level-3 node as the address, or null.
    const CachedLeaf* FindCachedSibling(uintptr_t address) const;
    void ReleaseEmptyNodes(CachedLeaf& entry, uintptr_t address);
    // The out-of-line ends of DeallocateOrElse: with the lock still to take or held, and after the
    // block's bit is cleared.
    template<class NotOwned>
    void DeallocateLockingOutOfLine(void* pointer, NotOwned notOwned);
    template<class NotOwned>
    void DeallocateHeldOutOfLine(void* pointer, NotOwned notOwned);
    void ReleaseNodesUnlockAndFree(CachedLeaf& entry, uintptr_t address, void* raw);
    void WakeAndFree(void* raw);
    void FlushAncestorCounts(CachedLeaf& entry);
    // Adds (or, wrapping, subtracts) bytes under the label; under the mutex.
    void CountLabelBytes(MemoryLabel label, size_t delta) { LabelByteCounters::CountIn(m_LabelBytes, label, delta); }

    DefaultAllocatorAddressBitmap* m_Bitmap = nullptr;
    // Leaves used lately, each in the entry its key's low bits pick, so that a look-up is one
    // comparison and the leaves of neighbouring addresses never displace each other: blocks that
    // follow each other mostly lie in a few neighbouring leaves, so most operations skip the walk. The
    // cached nodes always exist, since a leaf is only freed with its last block and its entry is
    // emptied then. Under the mutex.
    CachedLeaf m_CachedLeaves[kCachedLeaves];
    SpinThenWaitMutex m_Mutex;
    LabelByteCounters::CounterArray m_LabelBytes{};
};

// The inline paths: a leaf in the cache serves most calls; the rest is out of line.

template<class LowLevel>
inline typename VezerDefaultAllocator<LowLevel>::CachedLeaf* VezerDefaultAllocator<LowLevel>::FindCachedLeaf(uintptr_t address)
{
    const uintptr_t key = address >> kLeafShift;
    CachedLeaf& entry = m_CachedLeaves[CacheIndexOf(key)];
    return entry.key == key ? &entry : nullptr;
}

template<class LowLevel>
inline bool VezerDefaultAllocator<LowLevel>::SetBlockBit(const void* data)
{
    uintptr_t address = reinterpret_cast<uintptr_t>(data);
    CachedLeaf* entry = FindCachedLeaf(address);
    if (entry == nullptr && (entry = CacheLeaf(address, true)) == nullptr)
        return false;
    entry->path.leaf->words[WordIndex(address)] |= BitMask(address);
    ++entry->path.leaf->count;
    return true;
}

template<class LowLevel>
inline typename VezerDefaultAllocator<LowLevel>::CachedLeaf* VezerDefaultAllocator<LowLevel>::FindBlockBit(const void* data)
{
    uintptr_t address = reinterpret_cast<uintptr_t>(data);
    if ((address & ((uintptr_t(1) << kUnitShift) - 1)) != 0)
        return nullptr;
    CachedLeaf* entry = FindCachedLeaf(address);
    if (entry == nullptr && (entry = CacheLeaf(address, false)) == nullptr)
        return nullptr;
    return (entry->path.leaf->words[WordIndex(address)] & BitMask(address)) != 0 ? entry : nullptr;
}

template<class LowLevel>
inline void VezerDefaultAllocator<LowLevel>::ClearBlockBit(CachedLeaf& entry, const void* data)
{
    uintptr_t address = reinterpret_cast<uintptr_t>(data);
    entry.path.leaf->words[WordIndex(address)] &= ~BitMask(address);
    // Nodes left empty are freed, leaves first.
    if (--entry.path.leaf->count == 0)
        ReleaseEmptyNodes(entry, address);
}

template<class LowLevel>
inline void* VezerDefaultAllocator<LowLevel>::ForgetBlock(void* pointer, CachedLeaf& entry)
{
    void* raw = UnregisterBlock(pointer);
    ClearBlockBit(entry, pointer);
    return raw;
}

template<class LowLevel>
inline void* VezerDefaultAllocator<LowLevel>::UnregisterBlock(void* pointer)
{
    const AllocationHeader* header = AllocationHeader::Of(pointer);
    void* raw = header->GetRawStart();
    const size_t size = header->GetRequestedSize();
    const size_t alignment = header->GetAlignment();
    const size_t extraReserved = LowLevel::GetSize(raw) - size - kLeastOverhead;
    if (alignment != 16 || extraReserved != 0)
    {
        SubtractOverheadBytes(AllocationHeader::GetOverhead(alignment) - kLeastOverhead);
        SubtractReservedBytes(extraReserved);
    }
    UncountBlockOfLeastOverhead(size);
    CountLabelBytes(header->GetLabel(), size_t(0) - size);
    return raw;
}

template<class LowLevel>
[[gnu::always_inline]] inline bool VezerDefaultAllocator<LowLevel>::RecordBlock(void* data, size_t size, size_t alignment, size_t rawSize,
                                                                              MemoryLabel label)
{
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    if (!SetBlockBit(data))
        return false;
    if (alignment != 16)
    {
        AddOverheadBytes(AllocationHeader::GetOverhead(alignment) - kLeastOverhead);
        AddReservedBytes(rawSize - size - kLeastOverhead);
    }
    CountBlockOfLeastOverhead(size);
    CountLabelBytes(label, size);
    return true;
}

template<class LowLevel>
inline void* VezerDefaultAllocator<LowLevel>::Allocate(size_t size, size_t alignment, MemoryLabel label)
{
    size_t rawSize = AllocationHeader::GetRawSize(size, alignment);
    if (rawSize == 0 || alignment > AllocationHeader::kMaxAlignment)
        return nullptr;
    void* raw = LowLevel::Allocate(rawSize);
    if (raw == nullptr)
        return nullptr;
    void* data = AllocationHeader::Write(raw, size, alignment, GetAllocatorIdentifier(), label);
    if (RecordBlock(data, size, alignment, rawSize, label))
        return data;
    LowLevel::Free(raw);
    return nullptr;
}

template<class LowLevel>
inline void* VezerDefaultAllocator<LowLevel>::AllocateAligned16(size_t size, MemoryLabel label)
{
    constexpr size_t kAlignment = 16;
    static_assert(LowLevel::kPrefixSize % kAlignment == 0, "raw regions are 16-byte aligned");
    size_t rawSize = AllocationHeader::GetRawSize(size, kAlignment);
    if (rawSize == 0)
        return nullptr;
    void* raw = LowLevel::Allocate(rawSize);
    if (raw == nullptr)
        return nullptr;
    void* data = static_cast<char*>(raw) + sizeof(AllocationHeader);
    if (RecordBlock(data, size, kAlignment, rawSize, label))
        return AllocationHeader::WriteUnpadded(raw, size, kAlignment, GetAllocatorIdentifier(), label);
    LowLevel::Free(raw);
    return nullptr;
}

template<class LowLevel>
inline bool VezerDefaultAllocator<LowLevel>::TryDeallocate(void* pointer)
{
    void* raw = nullptr;
    {
        SpinThenWaitMutex::AutoLock lock(m_Mutex);
        CachedLeaf* entry = FindBlockBit(pointer);
        if (entry == nullptr)
            return false;
        raw = ForgetBlock(pointer, *entry);
    }
    LowLevel::Free(raw);
    return true;
}

template<class LowLevel>
template<class NotOwned>
[[gnu::always_inline]] inline void VezerDefaultAllocator<LowLevel>::DeallocateOrElse(void* pointer, NotOwned notOwned)
{
    if (!m_Mutex.TryLock())
        return DeallocateLockingOutOfLine(pointer, notOwned);
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    CachedLeaf* entry = (address & ((uintptr_t(1) << kUnitShift) - 1)) == 0 ? FindCachedLeaf(address) : nullptr;
    if (entry == nullptr || (entry->path.leaf->words[WordIndex(address)] & BitMask(address)) == 0)
        return DeallocateHeldOutOfLine(pointer, notOwned);
    void* raw = UnregisterBlock(pointer);
    entry->path.leaf->words[WordIndex(address)] &= ~BitMask(address);
    if (--entry->path.leaf->count == 0)
        return ReleaseNodesUnlockAndFree(*entry, address, raw);
    if (m_Mutex.UnlockWithoutWaking())
        return WakeAndFree(raw);
    LowLevel::Free(raw);
}

template<class LowLevel>
template<class NotOwned>
[[gnu::noinline]] void VezerDefaultAllocator<LowLevel>::DeallocateLockingOutOfLine(void* pointer, NotOwned notOwned)
{
    m_Mutex.LockContended();
    DeallocateHeldOutOfLine(pointer, notOwned);
}

template<class LowLevel>
template<class NotOwned>
[[gnu::noinline]] void VezerDefaultAllocator<LowLevel>::DeallocateHeldOutOfLine(void* pointer, NotOwned notOwned)
{
    CachedLeaf* entry = FindBlockBit(pointer);
    void* raw = entry != nullptr ? ForgetBlock(pointer, *entry) : nullptr;
    m_Mutex.Unlock();
    if (raw != nullptr)
        LowLevel::Free(raw);
    else
        notOwned(pointer);
}

class LowLevelAllocator;
extern template class VezerDefaultAllocator<LowLevelAllocator>;
