/*
 * Creates and destroys layer masks and describes their fields for transfer; a mask and its element
 * array are two allocations that must come from the same allocator.
 */
#include "Runtime/Animation/Core/SkeletonMask.h"

#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"

namespace dadarir
{
template<class TransferFunction>
void SkeletonMaskElement::Transfer(TransferFunction& transfer)
{
    TransferScalar(transfer, m_Index, "m_Index");
    TransferScalar(transfer, m_Weight, "m_Weight");
}

template<class TransferFunction>
void SkeletonMask::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_Count, m_Data, "m_Data", "m_Count");
}

SkeletonMask* CreateSkeletonMask(uint32_t count, const SkeletonMaskElement* elements, memory::Allocator& allocator)
{
    SkeletonMask* mask = Construct<SkeletonMask>(allocator);
    if (mask == nullptr)
        return nullptr;
    SkeletonMaskElement* data = ConstructArray<SkeletonMaskElement>(allocator, count);
    if (count > 0 && data == nullptr)
    {
        // The record is given back when its array cannot be allocated, so a failed call leaves
        // nothing behind.
        allocator.Deallocate(mask);
        return nullptr;
    }
    // The elements are copied, so the caller keeps its own array; with count 0 it is not read at
    // all.
    for (uint32_t i = 0; i < count; ++i)
        data[i] = elements[i];
    mask->m_Count = count;
    mask->m_Data.Set(data);
    return mask;
}

void DestroySkeletonMask(SkeletonMask* mask, memory::Allocator& allocator)
{
    if (mask == nullptr)
        return;
    // The array goes first, because its pointer is stored in the mask that is freed next.
    if (!mask->m_Data.IsNull())
        allocator.Deallocate(mask->m_Data.Get());
    allocator.Deallocate(mask);
}

DADARIR_CONSTANT_TRANSFERS(SkeletonMaskElement)
DADARIR_CONSTANT_TRANSFERS(SkeletonMask)
} // namespace dadarir
