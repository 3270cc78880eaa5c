#include "Runtime/Utilities/VezerDefaultAllocator.h"

#include <cstring>
#include <type_traits>

#include "Runtime/Utilities/AllocationHeader.h"
#include "Runtime/Utilities/LowLevelAllocator.h"

namespace
{
    template<int kBits, int kShiftValue, class ChildType>
    struct Inner
    {
        using Child = ChildType;
        static constexpr int kEntries = 1 << kBits;
        static constexpr int kShift = kShiftValue;
        Child* children[kEntries];
        size_t count;

        static int IndexOf(uintptr_t address) { return static_cast<int>((address >> Child::kShift) & (kEntries - 1)); }
    };
}

struct DefaultAllocatorBitmapLevel3 : Inner<11, 27, DefaultAllocatorBitmapLeaf>
{
};
struct DefaultAllocatorBitmapLevel2 : Inner<11, 38, DefaultAllocatorBitmapLevel3>
{
};
struct DefaultAllocatorAddressBitmap : Inner<10, 48, DefaultAllocatorBitmapLevel2>
{
};

namespace
{
    using Leaf = DefaultAllocatorBitmapLeaf;
    using Level3 = DefaultAllocatorBitmapLevel3;
    using Level2 = DefaultAllocatorBitmapLevel2;
    using Level1 = DefaultAllocatorAddressBitmap;
    static_assert(Level1::kShift == 48 && Leaf::kShift == 16);
}

template<class Node, class LowLevel>
static void FreeNodeTree(Node* node)
{
    if constexpr (!std::is_same_v<Node, Leaf>)
        for (auto* child : node->children)
            if (child != nullptr)
                FreeNodeTree<typename Node::Child, LowLevel>(child);
    LowLevel::Free(node);
}

template<class LowLevel>
VezerDefaultAllocator<LowLevel>::VezerDefaultAllocator(const char* name) : BaseAllocator(name, kLeastOverhead)
{
    for (CachedLeaf& entry : m_CachedLeaves)
        entry = {kNoLeafKey, {}, 0};
    LabelByteCounters::LinkOwnedArray(m_LabelBytes);
}

template<class LowLevel>
VezerDefaultAllocator<LowLevel>::~VezerDefaultAllocator()
{
    // The bytes of blocks still live stay counted under their labels.
    LabelByteCounters::UnlinkOwnedArray(m_LabelBytes);
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    if (m_Bitmap != nullptr)
        FreeNodeTree<Level1, LowLevel>(m_Bitmap);
    m_Bitmap = nullptr;
    for (CachedLeaf& entry : m_CachedLeaves)
        entry = {kNoLeafKey, {}, 0};
}

template<class LowLevel>
void VezerDefaultAllocator<LowLevel>::FlushAncestorCounts(CachedLeaf& entry)
{
    if (entry.key == kNoLeafKey)
        return;
    // Wrapping: the change may be a decrease.
    const size_t change = entry.path.leaf->count - entry.countInAncestors;
    entry.path.level3->count += change;
    entry.path.level2->count += change;
    m_Bitmap->count += change;
    entry.countInAncestors = entry.path.leaf->count;
}

template<class LowLevel>
[[gnu::noinline]] typename VezerDefaultAllocator<LowLevel>::CachedLeaf* VezerDefaultAllocator<LowLevel>::CacheLeaf(uintptr_t address,
                                                                                                               bool makeMissing)
{
    if ((address >> kAddressBits) != 0)
        return nullptr;

    // Make the missing nodes first, so that a failure leaves the tree as it was.
    auto make = [this](auto*& node) {
        if (node == nullptr)
        {
            using Node = std::remove_reference_t<decltype(*node)>;
            node = static_cast<Node*>(LowLevel::AllocateZeroed(1, sizeof(Node)));
            if (node != nullptr)
                AddOverheadBytes(sizeof(Node));
        }
        return node != nullptr;
    };
    BitPath path;
    const CachedLeaf* sibling = FindCachedSibling(address);
    if (sibling != nullptr)
    {
        // The way down to the level-3 node is known: a cached leaf lies beneath it too.
        Leaf*& leaf = sibling->path.level3->children[Level3::IndexOf(address)];
        if (leaf == nullptr && (!makeMissing || !make(leaf)))
            return nullptr;
        path = {sibling->path.level2, sibling->path.level3, leaf};
    }
    else if (makeMissing)
    {
        Level1* root = m_Bitmap;
        if (!make(root))
            return nullptr;
        m_Bitmap = root;
        Level2*& level2 = root->children[Level1::IndexOf(address)];
        if (!make(level2))
            return nullptr;
        Level3*& level3 = level2->children[Level2::IndexOf(address)];
        if (!make(level3))
            return nullptr;
        Leaf*& leaf = level3->children[Level3::IndexOf(address)];
        if (!make(leaf))
            return nullptr;
        path = {level2, level3, leaf};
    }
    else
    {
        if (m_Bitmap == nullptr || (path.level2 = m_Bitmap->children[Level1::IndexOf(address)]) == nullptr ||
            (path.level3 = path.level2->children[Level2::IndexOf(address)]) == nullptr ||
            (path.leaf = path.level3->children[Level3::IndexOf(address)]) == nullptr)
            return nullptr;
    }

    // The leaf displaced from its entry takes its change to its ancestors.
    const uintptr_t key = address >> kLeafShift;
    CachedLeaf& entry = m_CachedLeaves[CacheIndexOf(key)];
    FlushAncestorCounts(entry);
    entry = {key, path, path.leaf->count};
    return &entry;
}

template<class LowLevel>
const typename VezerDefaultAllocator<LowLevel>::CachedLeaf* VezerDefaultAllocator<LowLevel>::FindCachedSibling(uintptr_t address) const
{
    // A level-3 node covers the addresses that agree above bit 27, so the leaf keys that agree above
    // their bit 11.
    constexpr int kLevel3Shift = Level3::kShift - kLeafShift;
    for (const CachedLeaf& entry : m_CachedLeaves)
        if (entry.key != kNoLeafKey && (entry.key >> kLevel3Shift) == (address >> Level3::kShift))
            return &entry;
    return nullptr;
}

template<class LowLevel>
[[gnu::noinline]] void VezerDefaultAllocator<LowLevel>::ReleaseEmptyNodes(CachedLeaf& emptied, uintptr_t address)
{
    // Another cached leaf under the same level-3 node holds blocks, so that node and the ones above it
    // stay: only the leaf goes, and its change to their counts waits with the other leaf's.
    for (CachedLeaf& other : m_CachedLeaves)
    {
        if (&other == &emptied || other.key == kNoLeafKey || other.path.level3 != emptied.path.level3)
            continue;
        other.countInAncestors += emptied.countInAncestors;
        Leaf* leaf = emptied.path.leaf;
        emptied.path.level3->children[Level3::IndexOf(address)] = nullptr;
        emptied = {kNoLeafKey, {}, 0};
        SubtractOverheadBytes(sizeof(*leaf));
        LowLevel::Free(leaf);
        return;
    }

    // With every pending change in place, a node's ancestors count at least its blocks, so they can
    // only be empty when it is; the other entries' leaves hold blocks, so none of their nodes goes.
    for (CachedLeaf& entry : m_CachedLeaves)
        FlushAncestorCounts(entry);
    const BitPath path = emptied.path;
    emptied = {kNoLeafKey, {}, 0};

    Level1* root = m_Bitmap;
    auto release = [this](auto* node, auto*& slot) {
        if (node->count != 0)
            return false;
        SubtractOverheadBytes(sizeof(*node));
        LowLevel::Free(node);
        slot = nullptr;
        return true;
    };
    if (!release(path.leaf, path.level3->children[Level3::IndexOf(address)]))
        return;
    if (!release(path.level3, path.level2->children[Level2::IndexOf(address)]))
        return;
    if (!release(path.level2, root->children[Level1::IndexOf(address)]))
        return;
    if (root->count == 0)
    {
        SubtractOverheadBytes(sizeof(*root));
        LowLevel::Free(root);
        m_Bitmap = nullptr;
    }
}

template<class LowLevel>
[[gnu::noinline]] void VezerDefaultAllocator<LowLevel>::ReleaseNodesUnlockAndFree(CachedLeaf& entry, uintptr_t address, void* raw)
{
    ReleaseEmptyNodes(entry, address);
    m_Mutex.Unlock();
    LowLevel::Free(raw);
}

template<class LowLevel>
[[gnu::noinline]] void VezerDefaultAllocator<LowLevel>::WakeAndFree(void* raw)
{
    m_Mutex.WakeOne();
    LowLevel::Free(raw);
}

template<class LowLevel>
void VezerDefaultAllocator<LowLevel>::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    void* raw = nullptr;
    {
        SpinThenWaitMutex::AutoLock lock(m_Mutex);
        // A block the bitmap does not hold was never ours: its header cannot be trusted.
        CachedLeaf* entry = FindBlockBit(pointer);
        if (entry == nullptr)
            return;
        raw = ForgetBlock(pointer, *entry);
    }
    LowLevel::Free(raw);
}

template<class LowLevel>
void* VezerDefaultAllocator<LowLevel>::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label);
    size_t rawSize = AllocationHeader::GetRawSize(size, alignment);
    if (rawSize == 0 || alignment > AllocationHeader::kMaxAlignment)
        return nullptr;

    const AllocationHeader* header = AllocationHeader::Of(pointer);
    const size_t oldSize = header->GetRequestedSize();
    const size_t oldOverhead = AllocationHeader::GetOverhead(header->GetAlignment());
    const MemoryLabel oldLabel = header->GetLabel();
    void* oldRaw = header->GetRawStart();
    const size_t oldRawSize = LowLevel::GetSize(oldRaw);
    const size_t oldDataOffset = static_cast<char*>(pointer) - static_cast<char*>(oldRaw);
    const size_t keptBytes = oldSize < size ? oldSize : size;
    // The kept bytes stay at their old offset until they are moved, so the region must reach them.
    if (oldDataOffset + keptBytes > rawSize)
        rawSize = oldDataOffset + keptBytes;

    // The old block's bit goes before the system moves the block: the system frees the old region
    // as it moves, and a block another thread makes there meanwhile sets that bit as its own. Its
    // leaf goes on counting the old block until the move is over, so no node on its path is freed.
    const uintptr_t oldAddress = reinterpret_cast<uintptr_t>(pointer);
    bool tracked = false;
    {
        SpinThenWaitMutex::AutoLock lock(m_Mutex);
        if (CachedLeaf* entry = FindBlockBit(pointer))
        {
            entry->path.leaf->words[WordIndex(oldAddress)] &= ~BitMask(oldAddress);
            tracked = true;
        }
    }

    char* raw = static_cast<char*>(LowLevel::Reallocate(oldRaw, rawSize));
    if (raw == nullptr)
    {
        // The block stays where it was, and nothing else can have been made there.
        if (tracked)
        {
            SpinThenWaitMutex::AutoLock lock(m_Mutex);
            CachedLeafOfCountedBlock(oldAddress).path.leaf->words[WordIndex(oldAddress)] |= BitMask(oldAddress);
        }
        return nullptr;
    }
    size_t dataOffset = AllocationHeader::GetPadding(raw, alignment) + sizeof(AllocationHeader);
    if (dataOffset != oldDataOffset)
        std::memmove(raw + dataOffset, raw + oldDataOffset, keptBytes);
    void* data = AllocationHeader::Write(raw, size, alignment, GetAllocatorIdentifier(), label);

    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    SubtractOverheadBytes(oldOverhead - kLeastOverhead);
    UncountBlockOfLeastOverhead(oldSize);
    CountLabelBytes(oldLabel, size_t(0) - oldSize);
    SubtractReservedBytes(oldRawSize - oldSize - kLeastOverhead);
    // The system has already moved the block, so it is returned even in the one case tracking fails:
    // when not even a bitmap node can be had. Marked before the old block's count goes: a block
    // that stays within its leaf keeps that leaf rather than having it freed and made again.
    SetBlockBit(data);
    if (tracked)
    {
        CachedLeaf& entry = CachedLeafOfCountedBlock(oldAddress);
        if (--entry.path.leaf->count == 0)
            ReleaseEmptyNodes(entry, oldAddress);
    }
    AddOverheadBytes(AllocationHeader::GetOverhead(alignment) - kLeastOverhead);
    CountBlockOfLeastOverhead(size);
    CountLabelBytes(label, size);
    AddReservedBytes(rawSize - size - kLeastOverhead);
    return data;
}

template<class LowLevel>
typename VezerDefaultAllocator<LowLevel>::CachedLeaf& VezerDefaultAllocator<LowLevel>::CachedLeafOfCountedBlock(uintptr_t address)
{
    CachedLeaf* entry = FindCachedLeaf(address);
    return entry != nullptr ? *entry : *CacheLeaf(address, false);
}

template<class LowLevel>
bool VezerDefaultAllocator<LowLevel>::Contains(const void* pointer)
{
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    return FindBlockBit(pointer) != nullptr;
}

template<class LowLevel>
size_t VezerDefaultAllocator<LowLevel>::GetReservedBytes()
{
    // Under the mutex, so that the three counters are read as one operation left them.
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    return BaseAllocator::GetReservedBytes() + BaseAllocator::GetUsedBytes() + GetNumberOfAllocations() * kLeastOverhead;
}

template<class LowLevel>
size_t VezerDefaultAllocator<LowLevel>::GetBlockSize(const void* pointer)
{
    return AllocationHeader::Of(pointer)->GetRequestedSize();
}

template<class LowLevel>
void* VezerDefaultAllocator<LowLevel>::GetBlockStart(const void* pointer)
{
    return const_cast<void*>(pointer);
}

template class VezerDefaultAllocator<LowLevelAllocator>;
