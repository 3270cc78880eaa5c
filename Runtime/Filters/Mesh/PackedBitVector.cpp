/*
 * Packs arrays of floats, integers and rotations into tightly packed bit streams and reads them
 * back. Each pack function first settles the item count and bit width, sizes the byte array to
 * match, then pushes the codes through a BitWriter; the unpack functions walk the same order with
 * a BitReader. Nothing in the stream separates items, so both sides must agree on width and order
 * exactly. Unpacking fills the destination even when data runs out, and the returned bool tells
 * whether the values can be used.
 */
#include "Runtime/Filters/Mesh/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// Appends values to a zero-filled byte array.
class BitWriter
{
public:
    // The array must already be sized and zeroed by SizeData: Write only sets bits, and it neither
    // clears nor grows anything.
    explicit BitWriter(dynamic_array<uint8_t>& data) : m_Data(data) {}
    void Write(uint32_t value, int bits)
    {
        // The lowest bit goes first, and values may straddle bytes. Writing 5 in 3 bits and then 3
        // in 2 bits gives the byte 5 + 24 = 29.
        for (int i = 0; i < bits; ++i, ++m_Position)
            if ((value >> i) & 1u)
                m_Data[m_Position >> 3] |= uint8_t(1u << (m_Position & 7));
    }

private:
    dynamic_array<uint8_t>& m_Data;
    // Counted in 64 bits because items times width can pass 32 bits: 200 million items of 32 bits
    // are 6.4 billion bits.
    uint64_t m_Position = 0;
};

// Reads values; bits past the end read as zero and mark the reader short.
class BitReader
{
public:
    BitReader(const dynamic_array<uint8_t>& data, uint64_t position) : m_Data(data), m_Position(position) {}
    uint32_t Read(int bits)
    {
        uint32_t value = 0;
        const uint64_t available = uint64_t(m_Data.size()) * 8;
        for (int i = 0; i < bits; ++i, ++m_Position)
        {
            if (m_Position >= available)
            {
                // The loop goes on, so the position still advances and the missing bits stay zero.
                // The mark is never reset, so one test after the last read is enough.
                m_Short = true;
                continue;
            }
            value |= uint32_t((m_Data[size_t(m_Position >> 3)] >> (m_Position & 7)) & 1u) << i;
        }
        return value;
    }
    bool IsShort() const { return m_Short; }

private:
    const dynamic_array<uint8_t>& m_Data;
    uint64_t m_Position;
    bool m_Short = false;
};

void SizeData(dynamic_array<uint8_t>& data, uint64_t bits)
{
    data.clear();
    // Rounds up to whole bytes: 9 items of 3 bits are 27 bits and take 4 bytes. Clearing first
    // makes every byte a new one, and so zero.
    data.resize_initialized(size_t((bits + 7) / 8), 0);
}

// Limits a width read from a file so that the shifts on 32-bit values stay defined. The unpack
// functions still return false for a width above 32.
int StoredBits(uint8_t bitSize) { return std::min<int>(bitSize, 32); }

// The largest code of the width, 255 for 8 bits and 0 for none. The shift is done in 64 bits
// because a width of 32 is allowed.
float ScaleOf(int bits) { return float(uint32_t((uint64_t(1) << bits) - 1)); }

template<class Value>
void PackIntValues(PackedIntVector& vector, const Value* values, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    // Finds the fewest bits that hold the largest value: 5 needs 3. All zeros, or no values, need
    // 0 bits and store no data. Testing bits < 32 first avoids an undefined shift by 32.
    int bits = 0;
    while (bits < 32 && (largest >> bits) != 0)
        ++bits;
    vector.m_NumItems = count;
    vector.m_BitSize = uint8_t(bits);
    SizeData(vector.m_Data, uint64_t(count) * uint64_t(bits));
    BitWriter writer(vector.m_Data);
    for (uint32_t i = 0; i < count; ++i)
        writer.Write(values[i], bits);
}

template<class Value>
bool UnpackIntValues(const PackedIntVector& vector, Value* destination, uint32_t count)
{
    const int bits = StoredBits(vector.m_BitSize);
    BitReader reader(vector.m_Data, 0);
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = Value(reader.Read(bits));
    return !reader.IsShort() && vector.m_BitSize <= 32;
}
} // namespace

namespace PackedBitVector
{
void PackFloats(PackedFloatVector& vector, const float* source, uint32_t itemsPerChunk, uint32_t chunkStride, uint32_t chunkCount,
                int bitSize, bool adjustBitSize)
{
    // The stride is in bytes, so the floats can be interleaved with other vertex data; copying the
    // bytes puts no alignment demand on them.
    auto at = [&](uint32_t chunk, uint32_t item) {
        float value;
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(source) + size_t(chunk) * chunkStride + size_t(item) * 4, 4);
        return value;
    };
    float minimum = std::numeric_limits<float>::infinity(), maximum = -std::numeric_limits<float>::infinity();
    for (uint32_t c = 0; c < chunkCount; ++c)
        for (uint32_t i = 0; i < itemsPerChunk; ++i)
        {
            const float value = at(c, i);
            // Comparisons with NaN are false, so a NaN never becomes either end of the range.
            if (value < minimum)
                minimum = value;
            if (value > maximum)
                maximum = value;
        }
    vector.m_Range = maximum - minimum;
    vector.m_Start = minimum;
    // With adjustment, bitSize is the precision for a range of 1, and the width follows the actual
    // range. From 10 bits, a range of 4 gives 12 and a range of 0.25 gives 8; the step stays near
    // 0.001 in both.
    if (adjustBitSize && vector.m_Range > 0.0f && std::isfinite(vector.m_Range))
        // At least one bit: a tiny range would otherwise carry nothing at all.
        bitSize = std::max(1, bitSize + int(std::ceil(std::log2(vector.m_Range))));
    bitSize = std::clamp(bitSize, 0, 32);
    vector.m_BitSize = uint8_t(bitSize);
    vector.m_NumItems = itemsPerChunk * chunkCount;
    SizeData(vector.m_Data, uint64_t(vector.m_NumItems) * uint64_t(bitSize));
    const float scale = ScaleOf(bitSize);
    const float inverse = 1.0f / vector.m_Range;
    const uint32_t mask = uint32_t((uint64_t(1) << bitSize) - 1);
    BitWriter writer(vector.m_Data);
    for (uint32_t c = 0; c < chunkCount; ++c)
        for (uint32_t i = 0; i < itemsPerChunk; ++i)
        {
            uint32_t q = 0;
            // When all values are equal the range is 0 and the inverse infinite, so it is not
            // used: every code is 0 and m_Start alone restores the value.
            if (vector.m_Range != 0.0f)
            {
                // The position within the range becomes a code, rounded down. With 8 bits, start
                // -1 and range 2, the value 0.5 gives 0.75 * 255 = 191.25, stored as 191 and read
                // back as about 0.498.
                float x = (at(c, i) - vector.m_Start) * inverse;
                x = x > 0.0f ? std::min(x, 1.0f) : 0.0f; // NaN packs as 0
                const double scaled = double(x * scale);
                // At high widths the float scale rounds up past the mask: for 32 bits it is
                // 4294967296. Comparing first keeps the conversion to uint32_t in range.
                q = scaled >= double(mask) ? mask : uint32_t(scaled);
            }
            writer.Write(q, bitSize);
        }
}

bool UnpackFloats(const PackedFloatVector& vector, float* destination, uint32_t itemsPerChunk, uint32_t chunkStride, uint32_t startItem,
                  int chunkCount)
{
    const int bits = StoredBits(vector.m_BitSize);
    // A negative count means every whole chunk stored: 10 items at 3 per chunk give 3 chunks. Zero
    // items per chunk gives none instead of dividing by zero.
    const uint32_t chunks = chunkCount < 0 ? (itemsPerChunk != 0 ? vector.m_NumItems / itemsPerChunk : 0) : uint32_t(chunkCount);
    const float scale = ScaleOf(bits);
    const float inverse = 1.0f / vector.m_Range;
    // startItem counts single items, not chunks, and the reader starts at that item's first bit.
    BitReader reader(vector.m_Data, uint64_t(startItem) * uint64_t(bits));
    for (uint32_t c = 0; c < chunks; ++c)
    {
        uint8_t* chunk = reinterpret_cast<uint8_t*>(destination) + size_t(c) * chunkStride;
        for (uint32_t i = 0; i < itemsPerChunk; ++i)
        {
            const uint32_t q = reader.Read(bits);
            // Without bits the scale is 0 and the division would be 0 / 0, hence the separate
            // case. A zero range with a nonzero width divides by infinity and yields m_Start.
            const float value = bits == 0 ? vector.m_Start : float(q) / (inverse * scale) + vector.m_Start;
            std::memcpy(chunk + size_t(i) * 4, &value, 4);
        }
    }
    return !reader.IsShort() && vector.m_BitSize <= 32;
}

void PackInts(PackedIntVector& vector, const uint32_t* values, uint32_t count) { PackIntValues(vector, values, count); }
void PackInts(PackedIntVector& vector, const uint16_t* values, uint32_t count) { PackIntValues(vector, values, count); }
bool UnpackInts(const PackedIntVector& vector, uint32_t* destination, uint32_t count) { return UnpackIntValues(vector, destination, count); }
bool UnpackInts(const PackedIntVector& vector, uint16_t* destination, uint32_t count) { return UnpackIntValues(vector, destination, count); }

void PackQuaternions(PackedQuatVector& vector, const Quaternionf* quaternions, uint32_t count)
{
    vector.m_NumItems = count;
    // Each rotation takes exactly 32 bits: a 3-bit header, then 9 + 10 + 10 bits for three
    // components.
    SizeData(vector.m_Data, uint64_t(count) * 32);
    BitWriter writer(vector.m_Data);
    for (uint32_t n = 0; n < count; ++n)
    {
        const float q[4] = {quaternions[n].x, quaternions[n].y, quaternions[n].z, quaternions[n].w};
        uint32_t largest = 0;
        for (uint32_t i = 1; i < 4; ++i)
            if (std::fabs(q[i]) > std::fabs(q[largest]))
                largest = i;
        // The component of largest magnitude is not stored, only its index in two bits and its
        // sign in the third. The reader rebuilds it from the other three, which requires the
        // quaternion to have unit length.
        writer.Write(largest | (q[largest] < 0.0f ? 4u : 0u), 3);
        for (uint32_t i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            // The component after the largest, wrapping from 3 to 0, gets one bit less so that the
            // total fits. UnpackQuaternions must use the same rule.
            const int bits = i == ((largest + 1) & 3) ? 9 : 10;
            float x = (q[i] + 1.0f) * 0.5f;
            x = x > 0.0f ? std::min(x, 1.0f) : 0.0f;
            // Maps -1..1 onto the codes, rounding down: 0 in 10 bits becomes 511, which reads back
            // as about -0.001.
            writer.Write(uint32_t(x * float((1u << bits) - 1)), bits);
        }
    }
}

bool UnpackQuaternions(const PackedQuatVector& vector, Quaternionf* destination, uint32_t count)
{
    BitReader reader(vector.m_Data, 0);
    for (uint32_t n = 0; n < count; ++n)
    {
        const uint32_t header = reader.Read(3);
        const uint32_t largest = header & 3;
        float q[4] = {};
        float sum = 0.0f;
        for (uint32_t i = 0; i < 4; ++i)
        {
            if (i == largest)
                continue;
            const int bits = i == ((largest + 1) & 3) ? 9 : 10;
            const uint32_t stored = reader.Read(bits);
            q[i] = float(double(stored) / ((double((1u << bits) - 1)) * 0.5) - 1.0);
            sum += q[i] * q[i];
        }
        // Rounding can take the sum past 1: the chosen component is then 0, never NaN.
        q[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
        if ((header & 4) != 0)
            q[largest] = -q[largest];
        destination[n] = Quaternionf(q[0], q[1], q[2], q[3]);
    }
    return !reader.IsShort();
}

bool HoldsAllItems(const PackedFloatVector& vector)
{
    // Compares the claimed item count with the bytes present, in 64 bits so the product cannot
    // wrap. Ten items of 12 bits need 120 bits, or 15 bytes; a width of 0 needs no data whatever
    // the count.
    return vector.m_BitSize <= 32 && uint64_t(vector.m_NumItems) * vector.m_BitSize <= uint64_t(vector.m_Data.size()) * 8;
}
bool HoldsAllItems(const PackedIntVector& vector)
{
    return vector.m_BitSize <= 32 && uint64_t(vector.m_NumItems) * vector.m_BitSize <= uint64_t(vector.m_Data.size()) * 8;
}
} // namespace PackedBitVector

template<class TransferFunction>
void PackedFloatVector::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Range, "m_Range");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_Data, "m_Data");
    transfer.Align();
    transfer.Transfer(m_BitSize, "m_BitSize");
    transfer.Align();
}

template<class TransferFunction>
void PackedIntVector::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Data, "m_Data");
    transfer.Align();
    transfer.Transfer(m_BitSize, "m_BitSize");
    transfer.Align();
}

template<class TransferFunction>
void PackedQuatVector::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Data, "m_Data");
    // No width is stored, since a packed rotation has a fixed size.
    transfer.Align();
}

#define VEZER_INSTANTIATE_PACKED(Type) \
    template void Type::Transfer(BinaryWriteTransfer&); \
    template void Type::Transfer(BinaryReadTransfer&); \
    template void Type::Transfer(PPtrRemapTransfer&); \
    template void Type::Transfer(TypeTreeTransfer&);
VEZER_INSTANTIATE_PACKED(PackedFloatVector)
VEZER_INSTANTIATE_PACKED(PackedIntVector)
VEZER_INSTANTIATE_PACKED(PackedQuatVector)
#undef VEZER_INSTANTIATE_PACKED
