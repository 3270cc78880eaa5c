/*
 * Builds, frees, copies and blends arrays of typed values whose slots are described by a separate
 * layout. MakeValueArray counts the layout's entries per type and allocates one array per type;
 * after that, an entry's m_Index is its slot in the array of its type. The copy and mix functions
 * pair entries of two layouts by ID, while the lerp and add functions use one layout for both
 * arrays. The value array doesn't hold its layout, so callers must pass the layout it was built
 * from, and must free it with the same allocator.
 */
#include "Runtime/Animation/Core/ValueArray.h"

#include <algorithm>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"

namespace dadarir
{
template<class TransferFunction>
void ValueArray::Transfer(TransferFunction& transfer)
{
    // Each count goes with its array, in the order of the struct's fields.
    TransferBlobArray(transfer, m_BoolCount, m_BoolValues, "m_BoolValues", "m_BoolCount");
    TransferBlobArray(transfer, m_IntCount, m_IntValues, "m_IntValues", "m_IntCount");
    TransferBlobArray(transfer, m_FloatCount, m_FloatValues, "m_FloatValues", "m_FloatCount");
    TransferBlobArray(transfer, m_VectorCount, m_VectorValues, "m_VectorValues", "m_VectorCount");
}

namespace
{
template<class T>
T* MakeZeroed(memory::Allocator& allocator, uint32_t count, size_t alignment)
{
    // A type without entries keeps a null array, so null means failure only when the count is
    // above 0.
    if (count == 0)
        return nullptr;
    allocator.NotifyAllocation(sizeof(T) * count, count, alignment, memory::kUnknownTypeName, nullptr, 0);
    T* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignment));
    // The fill must wait for the null check, as the allocation may fail.
    if (elements != nullptr)
        std::fill(elements, elements + count, T{});
    return elements;
}

void FreeArray(memory::Allocator& allocator, void* elements)
{
    if (elements != nullptr)
        allocator.Deallocate(elements);
}

// Does not check the type or the slot: callers test for kFloatType first, because m_Index of
// another type counts in another array.
float* FloatSlot(const ValueArray& values, const ValueConstant& entry) { return values.m_FloatValues.Get() + entry.m_Index; }
} // namespace

ValueArray* MakeValueArray(ValueArrayConstantView constant, memory::Allocator& allocator)
{
    ValueArray* values = Construct<ValueArray>(allocator);
    if (values == nullptr)
        return nullptr;
    // The counts start at 0 and must be complete before the arrays are allocated. A layout of
    // float, bool, float gives m_FloatCount 2 and m_BoolCount 1, and its float slots are 0 and 1.
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        switch (constant[i].m_Type)
        {
            case kVectorType: ++values->m_VectorCount; break;
            case kFloatType: ++values->m_FloatCount; break;
            case kIntType: ++values->m_IntCount; break;
            case kBoolType: ++values->m_BoolCount; break;
            // A type without storage adds to no count, so it takes no room.
            default: break;
        }
    }
    values->m_BoolValues.Set(MakeZeroed<bool>(allocator, values->m_BoolCount, 1));
    values->m_IntValues.Set(MakeZeroed<int32_t>(allocator, values->m_IntCount, 4));
    float* floats = AllocateFloatArray(allocator, values->m_FloatCount, 4);
    // AllocateFloatArray's result is zeroed here, to match the arrays from MakeZeroed.
    if (floats != nullptr)
        std::fill(floats, floats + values->m_FloatCount, 0.0f);
    values->m_FloatValues.Set(floats);
    values->m_VectorValues.Set(MakeZeroed<float4>(allocator, values->m_VectorCount, 16));
    // All four allocations are tried before this one check. The arrays that succeeded are already
    // set, so FreeValueArray can release a partly built result.
    if ((values->m_BoolCount > 0 && values->m_BoolValues.IsNull()) || (values->m_IntCount > 0 && values->m_IntValues.IsNull()) ||
        (values->m_FloatCount > 0 && values->m_FloatValues.IsNull()) || (values->m_VectorCount > 0 && values->m_VectorValues.IsNull()))
    {
        FreeValueArray(values, allocator);
        return nullptr;
    }
    return values;
}

void FreeValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    // The arrays go before the struct that holds their pointers; null ones are skipped.
    FreeArray(allocator, values->m_BoolValues.Get());
    FreeArray(allocator, values->m_IntValues.Get());
    FreeArray(allocator, values->m_FloatValues.Get());
    FreeArray(allocator, values->m_VectorValues.Get());
    Destroy(allocator, values);
}

void CopyValues(const ValueArray& source, ValueArray& destination)
{
    // The smaller count bounds both sides: 5 bools into 3 copies slots 0 to 2. Slots are matched
    // by position, not by ID, so this suits arrays that share a layout.
    std::copy_n(source.m_BoolValues.Get(), std::min(source.m_BoolCount, destination.m_BoolCount), destination.m_BoolValues.Get());
    std::copy_n(source.m_IntValues.Get(), std::min(source.m_IntCount, destination.m_IntCount), destination.m_IntValues.Get());
    std::copy_n(source.m_FloatValues.Get(), std::min(source.m_FloatCount, destination.m_FloatCount), destination.m_FloatValues.Get());
    std::copy_n(source.m_VectorValues.Get(), std::min(source.m_VectorCount, destination.m_VectorCount), destination.m_VectorValues.Get());
}

void CopyValuesByID(ValueArrayConstantView sourceConstant, const ValueArray& source, const int32_t* indices, uint32_t count,
                    ValueArrayConstantView destinationConstant, ValueArray& destination, float* written)
{
    // Cleared for the whole destination first, since the loop below only sets the entries it
    // matches.
    if (written != nullptr)
        std::fill(written, written + destinationConstant.m_Count, 0.0f);
    for (uint32_t k = 0; k < count; ++k)
    {
        const ValueConstant& from = sourceConstant[indices != nullptr ? uint32_t(indices[k]) : k];
        // A linear search per source entry, so the cost grows with count times the destination's
        // entries. With a repeated ID only the first entry is found.
        const int32_t j = IndexOfValueID(destinationConstant, from.m_ID);
        if (j < 0)
            continue;
        const ValueConstant& to = destinationConstant[uint32_t(j)];
        // The same ID under another type is no match: nothing is copied and written stays 0.
        if (to.m_Type != from.m_Type)
            continue;
        switch (from.m_Type)
        {
            case kVectorType: destination.m_VectorValues[to.m_Index] = source.m_VectorValues[from.m_Index]; break;
            case kFloatType: destination.m_FloatValues[to.m_Index] = source.m_FloatValues[from.m_Index]; break;
            case kIntType: destination.m_IntValues[to.m_Index] = source.m_IntValues[from.m_Index]; break;
            case kBoolType: destination.m_BoolValues[to.m_Index] = source.m_BoolValues[from.m_Index]; break;
            default: break;
        }
        // The match alone marks the entry, a type without storage too.
        if (written != nullptr)
            written[j] = 1.0f;
    }
}

void MixFloatValues(const ValueArrayConstantView* sourceConstants, const ValueArray* const* sources, const float* weights, uint32_t count,
                    ValueArrayConstantView destinationConstant, const ValueArray& defaults, ValueArray& destination, float* weightSums,
                    const int32_t* const* sourceIndices)
{
    for (uint32_t j = 0; j < destinationConstant.m_Count; ++j)
    {
        // Set before the type test, so entries that are not floats end with a weight sum of 0.
        weightSums[j] = 0;
        const ValueConstant& entry = destinationConstant[j];
        if (entry.m_Type != kFloatType)
            continue;
        // The defaults are read through the destination's entry, so they must share the
        // destination's layout.
        const float fallback = *FloatSlot(defaults, entry);
        float sum = 0;
        for (uint32_t k = 0; k < count; ++k)
        {
            float v = fallback;
            const int32_t* known = sourceIndices != nullptr ? sourceIndices[k] : nullptr;
            // A known index list replaces the search for this source only; other sources may still
            // be searched by ID.
            const int32_t i = known != nullptr ? known[j] : IndexOfValueID(sourceConstants[k], entry.m_ID);
            // Only a float of the source counts: a slot of another type may lie past its floats.
            if (i >= 0 && sourceConstants[k][uint32_t(i)].m_Type == kFloatType)
                v = *FloatSlot(*sources[k], sourceConstants[k][uint32_t(i)]);
            // The weight counts even when the fallback was used. The sum is not divided by it:
            // values 4 and 8 with weights 0.5 and 0.25 store 4 and a weight sum of 0.75. With
            // count 0 the entry becomes 0, not its default.
            weightSums[j] += weights[k];
            sum += v * weights[k];
        }
        *FloatSlot(destination, entry) = sum;
    }
}

namespace
{
// The loop shared by both layer blends; blend gets the current value, the source value and the
// entry's weight. Masked-out entries keep their value.
template<class Blend>
void BlendFloatValues(ValueArrayConstantView constant, ValueArray& destination, const ValueArray& source, float weight, const float* valueWeights,
                      const bool* mask, Blend blend)
{
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        const ValueConstant& entry = constant[i];
        if (entry.m_Type != kFloatType || (mask != nullptr && !mask[i]))
            continue;
        // valueWeights and mask are indexed by layout entry, not by float slot, so they need one
        // element per entry of any type.
        const float h = weight * (valueWeights != nullptr ? valueWeights[i] : 1.0f);
        float& to = *FloatSlot(destination, entry);
        to = blend(to, *FloatSlot(source, entry), h);
    }
}
} // namespace

void LerpFloatValues(ValueArrayConstantView constant, ValueArray& destination, const ValueArray& source, float weight, const float* valueWeights,
                     const bool* mask)
{
    // At h = 0.25, a value of 10 moves toward 20 as 20 * 0.25 + 10 * 0.75 = 12.5.
    BlendFloatValues(constant, destination, source, weight, valueWeights, mask, [](float to, float from, float h) { return from * h + to * (1 - h); });
}

void AddFloatValues(ValueArrayConstantView constant, ValueArray& destination, const ValueArray& source, float weight, const float* valueWeights,
                    const bool* mask)
{
    // The old value is kept in full: 10 plus 20 at h = 0.25 gives 15.
    BlendFloatValues(constant, destination, source, weight, valueWeights, mask, [](float to, float from, float h) { return to + from * h; });
}

DADARIR_CONSTANT_TRANSFERS(ValueArray)
} // namespace dadarir
