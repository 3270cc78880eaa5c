#include "Runtime/Utilities/BaseAllocator.h"

namespace
{
    std::atomic<int> s_NextAllocatorIdentifier{0};

    // One counter per label, each on its own cache line so that threads working under different
    // labels do not contend; the last one takes every label outside the table. Constant-initialised,
    // so it is ready before any static initialiser allocates.
    struct alignas(64) LabelCounter
    {
        std::atomic<size_t> usedBytes{0};
    };
    LabelCounter s_LabelCounters[kMemLabelCount + 1];

    LabelCounter& CounterOfLabel(MemoryLabel label)
    {
        return s_LabelCounters[label >= 0 && label < kMemLabelCount ? label : kMemLabelCount];
    }
}

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_AllocatorIdentifier(s_NextAllocatorIdentifier.fetch_add(1, std::memory_order_relaxed))
{
}

BaseAllocator::~BaseAllocator() = default;

void* BaseAllocator::Reallocate(void*, size_t, size_t, MemoryLabel) { return nullptr; }
bool BaseAllocator::IsReadyForThread() { return true; }
bool BaseAllocator::CheckIntegrity() { return true; }
size_t BaseAllocator::GetUsedBytes() { return Load(m_UsedBytes); }
size_t BaseAllocator::GetUsedBytesWithOverhead() { return Load(m_UsedBytes) + Load(m_OverheadBytes); }
size_t BaseAllocator::GetReservedBytes() { return Load(m_ReservedBytes); }
size_t BaseAllocator::GetPeakUsedBytes() { return Load(m_PeakUsedBytes); }
void BaseAllocator::CountFreeBlocksBySize(size_t*, int) {}
void BaseAllocator::CountUsedBlocksBySize(size_t*, int) {}
size_t BaseAllocator::GetBlockSize(const void*) { return 0; }
void* BaseAllocator::GetBlockStart(const void*) { return nullptr; }
bool BaseAllocator::IsEnabled() { return true; }
const char* BaseAllocator::GetName() { return m_Name; }
void BaseAllocator::AttachThreadAllocator(BaseAllocator*) {}

void BaseAllocator::RegisterAllocation(size_t size, size_t overhead, MemoryLabel label)
{
    size_t used = Load(m_UsedBytes) + size;
    Store(m_UsedBytes, used);
    Store(m_OverheadBytes, Load(m_OverheadBytes) + overhead);
    if (used > Load(m_PeakUsedBytes))
        Store(m_PeakUsedBytes, used);
    Store(m_NumAllocations, Load(m_NumAllocations) + 1);
    AddUsedBytesOfLabel(label, size);
}

void BaseAllocator::UnregisterAllocation(size_t size, size_t overhead, MemoryLabel label)
{
    Store(m_UsedBytes, Load(m_UsedBytes) - size);
    Store(m_OverheadBytes, Load(m_OverheadBytes) - overhead);
    Store(m_NumAllocations, Load(m_NumAllocations) - 1);
    SubtractUsedBytesOfLabel(label, size);
}

size_t BaseAllocator::GetUsedBytesOfLabel(MemoryLabel label)
{
    return CounterOfLabel(label).usedBytes.load(std::memory_order_relaxed);
}

void BaseAllocator::AddUsedBytesOfLabel(MemoryLabel label, size_t size)
{
    CounterOfLabel(label).usedBytes.fetch_add(size, std::memory_order_relaxed);
}

void BaseAllocator::SubtractUsedBytesOfLabel(MemoryLabel label, size_t size)
{
    CounterOfLabel(label).usedBytes.fetch_sub(size, std::memory_order_relaxed);
}
