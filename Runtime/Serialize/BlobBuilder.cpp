/*
 * Builds a block of bytes in which structures refer to each other by relative distances, so the
 * result can be moved as a whole. Fields go to the cursor of the innermost open block, while new
 * blocks are added at the end of the output. WritePointer computes where the next block will
 * start, so that block has to be opened next and with the same alignment. Deduplicate can then
 * drop the finished target and point the field at equal bytes written earlier.
 */
#include "Runtime/Serialize/BlobBuilder.h"

#include <cstring>

#include "Runtime/Serialize/OffsetPtr.h"

namespace
{
// Works for powers of two only: 13 with alignment 8 gives 20 & ~7 = 16.
size_t RoundUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

uint32_t Swap32(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24); }
} // namespace

BlobBuilder::BlobBuilder(dynamic_array<uint8_t>& output, uint32_t options, int mode)
    : m_Output(output), m_Options(options), m_Mode(mode), m_WideOffsets(mode == 19 || mode == 22 || mode == 24 || mode == 25),
      m_Swap((options & kSwapEndianOption) != 0)
{
}

void BlobBuilder::BeginBlock(size_t size, const void* source, size_t alignment)
{
    const size_t start = RoundUp(m_Output.size(), alignment);
    // Blocks are remembered by position rather than by address, since growing the output may move
    // its bytes.
    m_Blocks.push_back(Block{start, 0, source, size});
    m_Output.reserve(start + size);
    m_Output.resize_initialized(start + size, 0);
    m_StartNewBlock = false;
}

size_t BlobBuilder::OffsetPtrSize() const
{
    if (IsReducing())
        return sizeof(OffsetPtr<void>);
    return m_WideOffsets ? 8 : 4;
}

size_t BlobBuilder::OffsetPtrAlignment() const
{
    if (IsReducing())
        return alignof(OffsetPtr<void>);
    // Serialized layouts align even 8-byte offsets to 4.
    return 4;
}

void BlobBuilder::AlignCursor(size_t alignment)
{
    Block& block = m_Blocks.back();
    // The absolute position is what gets aligned: start 4, cursor 5 and alignment 8 round 9 up to
    // 16, so the cursor becomes 12.
    block.cursor = RoundUp(block.start + block.cursor, alignment) - block.start;
}

void BlobBuilder::WriteField(const void* bytes, size_t size, size_t alignment)
{
    AlignCursor(alignment);
    Block& block = m_Blocks.back();
    // The output does not grow here, so the field must fit in the size reserved by BeginBlock.
    std::memcpy(m_Output.data() + block.start + block.cursor, bytes, size);
    block.cursor += size;
}

void BlobBuilder::WritePointer(bool nonNull, PointerRecord* record, size_t alignment)
{
    m_StartNewBlock = nonNull;
    if (IsReducing())
        AlignCursor(OffsetPtrAlignment());
    Block& block = m_Blocks.back();
    // With a 24-byte output, a field at 8 and alignment 16, the target is 32 and the stored
    // distance 24.
    const size_t target = RoundUp(m_Output.size(), alignment);
    const size_t field = block.start + block.cursor;
    WriteDistance(field, nonNull ? int64_t(target - field) : 0);
    if (record != nullptr)
    {
        if (nonNull)
            *record = PointerRecord{uint32_t(field), uint32_t(target), uint32_t(m_Output.size())};
        else
            *record = PointerRecord{kNullMark, kNullMark, kNullMark};
    }
    block.cursor += OffsetPtrSize();
}

void BlobBuilder::WriteDistance(size_t position, int64_t distance)
{
    WriteOffset(position, uint32_t(uint64_t(distance)), uint32_t(uint64_t(distance) >> 32));
}

void BlobBuilder::WriteOffset(size_t position, uint32_t low, uint32_t high)
{
    uint8_t* at = m_Output.data() + position;
    if (m_WideOffsets || IsReducing())
    {
        // Swapping also exchanges the two words, so the eight bytes are reversed as one 64-bit
        // value.
        const uint32_t words[2] = {m_Swap ? Swap32(high) : low, m_Swap ? Swap32(low) : high};
        std::memcpy(at, words, sizeof(words));
    }
    else
    {
        const uint32_t word = m_Swap ? Swap32(low) : low;
        std::memcpy(at, &word, sizeof(word));
    }
}

void BlobBuilder::Deduplicate(const PointerRecord& record, size_t alignment)
{
    if (!m_Deduplicate || record.field == kNullMark)
        return;
    // The run reaches to the end of the output, so it includes whatever the target itself has
    // appended.
    const size_t n = m_Output.size() - record.targetStart;
    for (size_t p = 0; p < record.targetStart && p + n <= m_Output.size(); p += alignment)
    {
        if (std::memcmp(m_Output.data() + p, m_Output.data() + record.targetStart, n) == 0)
        {
            // The distance is negative when the equal bytes lie before the field: bytes at 0 for a
            // field at 8 give -8.
            WriteDistance(record.field, int64_t(p) - int64_t(record.field));
            // Cutting back to the size before the target also removes the padding in front of it.
            m_Output.resize_uninitialized(record.sizeBefore);
            return;
        }
    }
}
