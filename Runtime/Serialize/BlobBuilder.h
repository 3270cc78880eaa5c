#pragma once

// Lays a structure out as one relocatable block: a walker calls BeginBlock for every structure it
// opens and WritePointer for every OffsetPtr, copying plain fields at the innermost block's cursor;
// each pointer's target follows right after, at the offset written. Mode -2 builds the player's
// own in-memory layout (an OffsetPtr takes the size and alignment of the host's type, its whole
// 64-bit distance written); other modes build serialized layouts with 4-byte offsets, or 8-byte
// ones for modes 19, 22, 24 and 25.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "Runtime/Utilities/dynamic_array.h"

class BlobBuilder
{
public:
    static constexpr int kPlayerLayoutMode = -2;
    static constexpr uint32_t kSwapEndianOption = 0x200;
    static constexpr uint32_t kNullMark = 0xFFFFF;

    struct Block
    {
        size_t start;  // position of the structure in the output
        size_t cursor; // bytes of it filled so far
        const void* source;
        size_t size; // bytes reserved for it
    };

    // Filled by WritePointer for a caller and handed back to Deduplicate; kNullMark three times for
    // a null pointer.
    struct PointerRecord
    {
        uint32_t field;       // where the offset was written
        uint32_t targetStart; // where the target's bytes begin
        uint32_t sizeBefore;  // output size before the target
    };

    BlobBuilder(dynamic_array<uint8_t>& output, uint32_t options, int mode);

    // Opens a structure of `size` bytes at the output's end rounded up to `alignment` (a power of
    // two); the gap and the block are zero-filled.
    void BeginBlock(size_t size, const void* source, size_t alignment);
    // Drops the innermost block (the callers close what they opened).
    void EndBlock() { m_Blocks.pop_back(); }
    // Writes the OffsetPtr at the innermost block's cursor: the offset to the output's end rounded
    // up to `alignment` when non-null, else 0. Advances the cursor by the OffsetPtr's size.
    void WritePointer(bool nonNull, PointerRecord* record, size_t alignment);
    void WriteOffset(size_t position, uint32_t low, uint32_t high);
    // A signed distance in this layout's width (the low 32 bits in the 4-byte layouts).
    void WriteDistance(size_t position, int64_t distance);
    // After a pointer's target is written: with de-duplication on, an earlier equal run of bytes
    // replaces the target.
    void Deduplicate(const PointerRecord& record, size_t alignment);
    bool IsReducing() const { return m_Mode == kPlayerLayoutMode; }
    void Noop() {}

    // Copies a plain field at the innermost block's cursor, first rounded up to `alignment`.
    void WriteField(const void* bytes, size_t size, size_t alignment);
    // Rounds the innermost block's cursor so that start + cursor is a multiple of `alignment`.
    void AlignCursor(size_t alignment);

    // The bytes and alignment of an OffsetPtr in this layout.
    size_t OffsetPtrSize() const;
    size_t OffsetPtrAlignment() const;

    bool StartsNewBlock() const { return m_StartNewBlock; }
    void SetDeduplication(bool on) { m_Deduplicate = on; }
    bool HasWideOffsets() const { return m_WideOffsets; }
    Block& Innermost() { return m_Blocks.back(); }
    size_t Depth() const { return m_Blocks.size(); }

private:
    dynamic_array<uint8_t>& m_Output;
    uint32_t m_Options;
    int m_Mode;
    bool m_StartNewBlock = true;
    bool m_Deduplicate = false;
    bool m_WideOffsets;
    bool m_Swap;
    uint32_t m_Reserved = 0; // carried along by array transfers
    std::deque<Block> m_Blocks;
};
