#pragma once

// Bit-packed arrays of compressed meshes and rotation curves. Values lie back to back, least
// significant bit first: bit k of the stream is bit k mod 8 of byte k div 8. Floats are quantised
// over one shared range (m_Start, m_Range) into m_BitSize bits; integers take the fewest bits that
// hold the largest; quaternions 32 bits each (index of the largest component, its sign, and the
// other three in 9, 10 and 10 bits). All three serialize under the type name "PackedBitVector".
// Unpacking never reads past m_Data: bits beyond it read as zero and the vector reports it.

#include <cstdint>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/dynamic_array.h"

struct PackedFloatVector
{
    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    uint8_t m_BitSize = 0;
    dynamic_array<uint8_t> m_Data{kMemGeometry};

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct PackedIntVector
{
    uint32_t m_NumItems = 0;
    uint8_t m_BitSize = 0;
    dynamic_array<uint8_t> m_Data{kMemGeometry};

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct PackedQuatVector
{
    uint32_t m_NumItems = 0;
    dynamic_array<uint8_t> m_Data{kMemGeometry};

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

namespace PackedBitVector
{
// Packs chunkCount chunks of itemsPerChunk floats; chunk k starts chunkStride bytes after chunk
// k - 1. adjustBitSize adds ceil(log2(range)) to the bit count (UVs), keeping at least 1 bit.
void PackFloats(PackedFloatVector& vector, const float* source, uint32_t itemsPerChunk, uint32_t chunkStride, uint32_t chunkCount,
                int bitSize, bool adjustBitSize);
// Writes chunkCount chunks (all items when -1) starting with value startItem. 0-bit values decode
// to m_Start. False when some value read lay beyond the stored bits (they decode as zero bits).
bool UnpackFloats(const PackedFloatVector& vector, float* destination, uint32_t itemsPerChunk, uint32_t chunkStride, uint32_t startItem,
                  int chunkCount);
void PackInts(PackedIntVector& vector, const uint32_t* values, uint32_t count);
void PackInts(PackedIntVector& vector, const uint16_t* values, uint32_t count);
// Unpacks the first count values (count may be below m_NumItems); false as for floats.
bool UnpackInts(const PackedIntVector& vector, uint32_t* destination, uint32_t count);
bool UnpackInts(const PackedIntVector& vector, uint16_t* destination, uint32_t count);
void PackQuaternions(PackedQuatVector& vector, const Quaternionf* quaternions, uint32_t count);
bool UnpackQuaternions(const PackedQuatVector& vector, Quaternionf* destination, uint32_t count);
// Whether the stored bits hold m_NumItems values of the vector's size.
bool HoldsAllItems(const PackedFloatVector& vector);
bool HoldsAllItems(const PackedIntVector& vector);
} // namespace PackedBitVector
