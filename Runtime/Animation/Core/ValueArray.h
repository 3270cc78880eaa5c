#pragma once

// The values of one animator or one clip output: four plain arrays, one per value type, laid out
// by a ValueArrayConstant. The arrays hang off offset pointers, so a value array can also live in a
// constant blob (a controller's default values). None of the operations allocates except
// MakeValueArray; ID lookups are linear scans in entry order.

#include <cstdint>

#include "Runtime/Animation/Core/Float4.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"
#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
namespace memory
{
class Allocator;
}

struct ValueArray
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues; // 0 or 1 each
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_VectorCount = 0;
    OffsetPtr<float4> m_VectorValues;

    static const char* GetTypeString() { return "ValueArray"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 16;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A zeroed array sized for the constant's typed entries; null when the allocator has no memory
// (what was made is freed).
ValueArray* MakeValueArray(ValueArrayConstantView constant, memory::Allocator& allocator);
void FreeValueArray(ValueArray* values, memory::Allocator& allocator);

// Each type's common prefix; the rest of the destination stays.
void CopyValues(const ValueArray& source, ValueArray& destination);

// Copies the values whose IDs and types match between two layouts. The source entries are
// indices[0 .. count-1] when indices is given, else 0 .. count-1. written, when given, has one
// float per destination entry: 1 where an entry was matched, else 0.
void CopyValuesByID(ValueArrayConstantView sourceConstant, const ValueArray& source, const int32_t* indices, uint32_t count,
                    ValueArrayConstantView destinationConstant, ValueArray& destination, float* written);

// Every float entry of the destination becomes the weighted sum over the sources of the source's
// float of the same ID, or the default's value where a source lacks it (or holds it with another
// type). weightSums has one float per destination entry: the sum of the weights. sourceIndices,
// when given, holds per source null or, per destination entry, that float's entry in the source
// (-1: none), found once instead of by ID.
void MixFloatValues(const ValueArrayConstantView* sourceConstants, const ValueArray* const* sources, const float* weights, uint32_t count,
                    ValueArrayConstantView destinationConstant, const ValueArray& defaults, ValueArray& destination, float* weightSums,
                    const int32_t* const* sourceIndices = nullptr);

// The layer blends of the float entries, each entry's weight scaled by valueWeights[i] when given
// and only where mask[i] is set when a mask is given: destination = lerp(destination, source, h),
// and destination += source * h.
void LerpFloatValues(ValueArrayConstantView constant, ValueArray& destination, const ValueArray& source, float weight,
                     const float* valueWeights, const bool* mask);
void AddFloatValues(ValueArrayConstantView constant, ValueArray& destination, const ValueArray& source, float weight,
                    const float* valueWeights, const bool* mask);
} // namespace dadarir
