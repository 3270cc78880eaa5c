/*
 * Reads a byte range from a block-based source through a cursor into one locked block. Moving to
 * another block releases the old one before the next is acquired, so the cursor holds one block at
 * a time. Positions are checked against both the source size and the current range; a violation or
 * a failed acquisition sets an out-of-bounds flag, and the slow reads then fill the destination
 * with zeros. Large reads bypass the locked block for the whole blocks in their middle. Resource
 * images are a separate path that gives out addresses inside an already loaded image.
 */
#include "Runtime/Serialize/CacheCursorReader.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Utilities/LogAssert.h"

void CacheCursorReader::LockBlock(size_t block)
{
    m_Block = block;
    m_BlockStart = block * m_BlockSize;
    if (!m_Source->AcquireBlock(block, m_BlockBegin, m_BlockEnd))
        m_OutOfBounds = true; // the source zero-filled what it could not read and said so
    // Keeps the block's full end, because PlaceInFirstBlock may shorten m_BlockEnd to the range.
    m_BlockLimit = m_BlockEnd;
    // With this origin, an address in the block minus m_Origin is its position in the source,
    // whichever block is locked.
    m_Origin = reinterpret_cast<uintptr_t>(m_BlockBegin) - m_BlockStart;
    UpdateUncheckedEnd();
}

void CacheCursorReader::PlaceInFirstBlock(size_t position)
{
    // With 256-byte blocks and a range of 300 to 400, block 1 starts at 256 and its end is cut to
    // 144 bytes past its beginning.
    m_BlockEnd = std::min(m_BlockEnd, m_BlockBegin + (m_RangeEnd - m_BlockStart));
    UpdateUncheckedEnd();
    // SetPosition returns early when out of bounds, so the cursor is first given a valid address
    // in the new block.
    m_Current = m_BlockBegin;
    SetPosition(position);
}

void CacheCursorReader::Init(CacheReaderBase& source, size_t position, size_t size)
{
    m_Source = &source;
    m_BlockSize = source.BlockSize();
    m_SourceSize = source.FileSize();
    BeginRange(position, size);
    LockBlock(position / m_BlockSize);
    PlaceInFirstBlock(position);
}

// The new range must be set beforehand, since PlaceInFirstBlock cuts the block to m_RangeEnd.
void CacheCursorReader::ReopenElsewhere(size_t position)
{
    if (position / m_BlockSize == m_Block)
        m_BlockEnd = m_BlockLimit; // a fresh acquisition of a block still cached gives the same bytes
    else
    {
        Release();
        LockBlock(position / m_BlockSize);
    }
    PlaceInFirstBlock(position);
}

void CacheCursorReader::Release()
{
    // A repeated call does nothing, so the source gets one release for each acquisition.
    if (m_Block == kNoBlock)
        return;
    m_Source->ReleaseBlock(m_Block);
    m_Block = kNoBlock;
    m_UncheckedEnd = 0;
}

void CacheCursorReader::SetPosition(size_t position)
{
    CheckRange(position, 0);
    // Out of bounds, the locked block and the cursor stay as they were.
    if (m_OutOfBounds)
        return;
    size_t block = position / m_BlockSize;
    if (block != m_Block)
    {
        m_Source->ReleaseBlock(m_Block);
        LockBlock(block);
    }
    m_Current = m_BlockBegin + (position - m_BlockStart);
}

static void LogOutOfBounds(const CacheReaderBase& source, uint64_t end, const char* relation, uint64_t limit)
{
    std::string message = "The file '";
    message += source.PathName();
    char tail[128];
    std::snprintf(tail, sizeof(tail), "' is corrupted! Remove it and launch vezer again!\n[Position out of bounds! %" PRIu64 " %s %" PRIu64 "]",
                  end, relation, limit);
    message += tail;
    ErrorString(message.c_str());
}

// The tests are independent, so one bad access can log several messages. An end equal to the file
// size or to the range end is allowed.
static bool CheckRangeEnd(CacheReaderBase& source, uint64_t position, uint64_t end, uint64_t rangeStart, uint64_t rangeEnd)
{
    bool inside = true;
    if (end > source.FileSize())
    {
        LogOutOfBounds(source, end, ">", source.FileSize());
        inside = false;
    }
    if (end > rangeEnd)
    {
        LogOutOfBounds(source, end, ">", rangeEnd);
        inside = false;
    }
    if (rangeStart > position)
    {
        LogOutOfBounds(source, end, "<", rangeStart);
        inside = false;
    }
    return inside;
}

void CacheCursorReader::CheckRangeSlow(uint64_t position, uint64_t end)
{
    if (!CheckRangeEnd(*m_Source, position, end, m_RangeStart, m_RangeEnd))
        MarkOutOfBounds();
}

void CacheCursorReader::ReadSlow(void* buffer, size_t n)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t position = Position();
    CheckRange(position, n);
    if (m_OutOfBounds)
    {
        std::memset(out, 0, n);
        return;
    }
    // Block by block: n may exceed what one block holds (small blocks, a short last block).
    size_t done = 0;
    // With 256-byte blocks, reading 10 bytes at 250 copies 6 from block 0, then locks block 1 and
    // copies 4. Within the loop only `done` advances; the cursor is placed anew on each pass and
    // moved past the last piece at the end.
    for (;;)
    {
        SetPosition(position + done);
        // The comparison comes first because a cursor beyond the end would turn the difference
        // into a huge unsigned size.
        size_t inBlock = m_Current < m_BlockEnd ? std::min(n - done, size_t(m_BlockEnd - m_Current)) : 0;
        if (m_OutOfBounds || inBlock == 0)
        {
            // The source gave fewer bytes than it claims to hold.
            MarkOutOfBounds();
            std::memset(out + done, 0, n - done);
            return;
        }
        std::memcpy(out + done, m_Current, inBlock);
        done += inBlock;
        if (done == n)
        {
            m_Current += inBlock;
            return;
        }
    }
}

// The first word in the stream is the low half: 1 followed by 2 gives 0x200000001.
uint64_t CacheCursorReader::ReadPairSlow()
{
    uint32_t first, second;
    Read(first);
    Read(second);
    return uint64_t(second) << 32 | first;
}

// What does not fit before the locked block's end.
void CacheCursorReader::ReadLargeSlow(void* buffer, size_t n)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t position = Position();
    CheckRange(position, n);
    if (m_OutOfBounds)
    {
        std::memset(out, 0, n);
        return;
    }

    size_t remaining = n;
    // The outer remainder turns a full block into 0 when the position is already on a boundary.
    // With 256-byte blocks, 1000 bytes at 200 split into 56 up to the boundary, 768 read directly
    // as three blocks, and a tail of 176.
    size_t toBoundary = (m_BlockSize - position % m_BlockSize) % m_BlockSize;
    if (toBoundary > 0)
    {
        size_t piece = std::min(toBoundary, remaining);
        ReadSlow(out, piece);
        out += piece;
        position += piece;
        remaining -= piece;
    }

    // The limit at the source size keeps a short last block out of the direct read; the tail loop
    // picks it up.
    size_t wholeBlocks = (std::min(m_SourceSize, position + remaining) - position) / m_BlockSize;
    if (wholeBlocks > 0 && !m_OutOfBounds)
    {
        size_t bytes = wholeBlocks * m_BlockSize;
        if (!m_Source->ReadDirect(out, position, bytes))
            MarkOutOfBounds(); // the tail the source could not deliver is zeros
        // The cursor may now point outside the locked block. It serves only to compute the
        // position, and the next ReadSlow locks the right block before copying.
        m_Current += bytes;
        out += bytes;
        remaining -= bytes;
    }

    // Runs even after a failure, as ReadSlow then zero-fills the rest of the buffer.
    while (remaining > 0)
    {
        size_t piece = std::min(remaining, m_BlockSize);
        ReadSlow(out, piece);
        out += piece;
        remaining -= piece;
    }
}

void CacheCursorReader::Skip(size_t n)
{
    m_Current += n;
    // A cursor exactly at the block's end stays there, so the next block is not locked before
    // something needs it.
    if (m_Current > m_BlockEnd)
        SetPosition(Position());
}

bool CacheCursorReader::ActivateResourceImage(ResourceImageKind kind)
{
    // An unknown kind deactivates the current image instead of keeping it.
    m_ActiveResourceImage = kind >= 0 && kind < kResourceImageKindCount ? m_ResourceImageGroup.images[kind] : nullptr;
    return m_ActiveResourceImage != nullptr;
}

const uint8_t* CacheCursorReader::ResourceImageAddress(size_t offset, size_t size)
{
    if (m_ActiveResourceImage == nullptr)
    {
        std::string message = std::string("Resource image for '") + m_Source->PathName() + "' couldn't be loaded!";
        ErrorString(message.c_str());
        return nullptr;
    }
    const ResourceImage& image = *m_ActiveResourceImage;
    // The offset and size come from the stream: a range outside the image is corrupt data.
    if (image.Data() == nullptr || offset > image.Size() || size > image.Size() - offset)
    {
        std::string message = std::string("Resource image for '") + m_Source->PathName() + "' does not hold the requested range!";
        ErrorString(message.c_str());
        return nullptr;
    }
    return image.Data() + offset;
}

bool CacheCursorReader::ResourceImageInfo(StreamedResourceInfo& info)
{
    // Returns before reading, so without an active image the cursor does not move and `info` is
    // unchanged.
    if (m_ActiveResourceImage == nullptr)
        return false;
    int32_t size = 0, offset = 0;
    // The stream stores the size before the offset, so these two reads must keep their order.
    Read(size);
    Read(offset);
    info.offset = uint32_t(offset);
    info.size = uint32_t(size);
    info.path = m_ActiveResourceImage->Path();
    return true;
}
