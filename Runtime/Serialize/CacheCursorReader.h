#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "Runtime/Serialize/ResourceImage.h"

class CacheReaderBase;

// Where a streamed resource lies: bytes [offset, offset + size) of the file at path.
struct StreamedResourceInfo
{
    uint32_t offset = 0;
    uint32_t size = 0;
    std::string path;
};

// Reads the bytes [start, start + size) of a source through one locked block at a time. Typed
// reads copy straight from the locked block; only a read that crosses the block's end goes back
// to the source. A read outside the range or past the end of the source logs the file as
// corrupted once per failing test, marks the cursor out of bounds and delivers zeros from then on
// (except for reads that still fit in the locked block).
//
// Range checks compare against an end taken once per binding (the smaller of the range end and
// the source size); only a check that fails there asks the source again, to log. Counts, lengths
// and the closing check first test against one address, the end of what may be read from the
// locked block without further checks (null while out of bounds); only what fails there takes the
// full checks.
class CacheCursorReader
{
public:
    static constexpr size_t kNoBlock = ~size_t(0);

    // Binds the cursor to range [position, position + size) of source and locks the block holding
    // position; that first block's end is clipped to the range end.
    void Init(CacheReaderBase& source, size_t position, size_t size);
    // Binds a cursor that Finish left holding its block to range [position, position + size) of
    // the same source: what End and then Init would do, except that a range starting in the held
    // block keeps it locked rather than releasing and acquiring it again. The active resource
    // image is dropped.
    void Reopen(size_t position, size_t size)
    {
        m_ActiveResourceImage = nullptr;
        BeginRange(position, size);
        // The held block holds position, which lies inside the source: Init's checks all pass.
        if (m_Block != kNoBlock && position - m_BlockStart < m_BlockSize && position <= m_SourceSize)
        {
            // What PlaceInFirstBlock and UpdateUncheckedEnd give here, where the block holds
            // position, position <= the checked end <= the range end, and nothing is out of bounds.
            const uintptr_t limit = reinterpret_cast<uintptr_t>(m_BlockLimit);
            m_BlockEnd = reinterpret_cast<uint8_t*>(std::min(limit, m_Origin + m_RangeEnd));
            m_UncheckedEnd = std::min(limit, m_Origin + m_CheckedEnd);
            m_Current = reinterpret_cast<uint8_t*>(m_Origin + position);
        }
        else
            ReopenElsewhere(position);
    }
    // The closing range check of End without releasing the block; returns the position reached.
    size_t Finish()
    {
        // Not out of bounds and not past the checked end: CheckRange would pass.
        if (UncheckedLeft() < 0)
            CheckRange(Position(), 0);
        return Position();
    }
    // Finish, and whether the position reached is the range end.
    bool FinishAtRangeEnd()
    {
        const size_t position = Finish();
        return position == m_RangeEnd;
    }
    // Releases the locked block, if any.
    void Release();
    // Finish, then Release; returns the position reached (callers subtract the start).
    size_t End()
    {
        const size_t position = Finish();
        Release();
        return position;
    }

    size_t Position() const { return size_t(reinterpret_cast<uintptr_t>(m_Current) - m_Origin); }
    void SetPosition(size_t position);
    void CheckRange(size_t position, size_t size)
    {
        if (m_OutOfBounds || Inside(position, uint64_t(position) + size))
            return;
        CheckRangeSlow(position, uint64_t(position) + size);
    }

    // True when n bytes of a declared count can still lie inside the range; otherwise logs the
    // corruption, marks the cursor out of bounds and returns false. Used before anything is sized
    // from a count read out of the data.
    bool CheckAvailable(uint64_t bytes)
    {
        const intptr_t left = UncheckedLeft();
        if (left >= 0 && bytes <= uint64_t(left))
            return true;
        if (m_OutOfBounds)
            return false;
        // In 64 bits so that a declared count near 2^31 elements of 8 bytes cannot wrap.
        const size_t position = Position();
        if (Inside(position, uint64_t(position) + bytes))
            return true;
        CheckRangeSlow(position, uint64_t(position) + bytes);
        return !m_OutOfBounds;
    }

    template<class T>
    void Read(T& value)
    {
        if (m_Current + sizeof(T) <= m_BlockEnd)
        {
            if constexpr (std::is_scalar_v<T>)
            {
                // Through a local: a store typed T does not force the cursor's members to be reloaded.
                T read;
                std::memcpy(&read, m_Current, sizeof(T));
                m_Current += sizeof(T);
                value = read;
            }
            else
            {
                std::memcpy(&value, m_Current, sizeof(T));
                m_Current += sizeof(T);
            }
        }
        else if constexpr (std::is_scalar_v<T>)
            value = ReadSlowValue<T>(); // a local read into keeps no address
        else
            ReadSlow(&value, sizeof(T));
    }

    // Two words in one test (a persistent pointer's file and path ids); each read on its own when
    // they do not both fit.
    void ReadPair(int32_t& first, int32_t& second)
    {
        uint64_t both;
        if (m_Current + 8 <= m_BlockEnd)
        {
            std::memcpy(&both, m_Current, 8);
            m_Current += 8;
        }
        else
            both = ReadPairSlow();
        first = int32_t(uint32_t(both));
        second = int32_t(uint32_t(both >> 32));
    }

    // True when bytes (below 2^62) can be read right away: the cursor is not out of bounds and
    // they lie inside the checked range and the locked block. Then CheckAvailable(bytes) passes
    // and ReadLarge of them copies from the block; ReadChecked does that copy.
    bool FitsUnchecked(uint64_t bytes) const { return UncheckedLeft() >= intptr_t(bytes); }
    void ReadChecked(void* buffer, size_t n)
    {
        CopyBytes(static_cast<uint8_t*>(buffer), m_Current, n);
        m_Current += n;
    }

    // The read of a field that does not fit before the locked block's end.
    void ReadSlow(void* buffer, size_t n);
    template<class T>
    [[gnu::noinline]] T ReadSlowValue()
    {
        T value;
        ReadSlow(&value, sizeof(T));
        return value;
    }
    // ReadPair's two reads, the first word in the low half.
    uint64_t ReadPairSlow();
    // Any n; whole blocks go through the source's direct read, bypassing its block cache.
    void ReadLarge(void* buffer, size_t n)
    {
        if (m_Current <= m_BlockEnd && n <= size_t(m_BlockEnd - m_Current))
        {
            CopyBytes(static_cast<uint8_t*>(buffer), m_Current, n);
            m_Current += n;
        }
        else
            ReadLargeSlow(buffer, n);
    }
    void Skip(size_t n);
    // Block starts are multiples of 4, so aligning the offset in the block aligns the position.
    void AlignTo4()
    {
        m_Current += (m_Origin - reinterpret_cast<uintptr_t>(m_Current)) & 3;
    }

    // Resource images: a class activates one of its file's images for the next string or array,
    // whose contents then come from the image instead of the stream.
    void SetResourceImageGroup(const ResourceImageGroup& group) { m_ResourceImageGroup = group; }
    const ResourceImageGroup& GetResourceImageGroup() const { return m_ResourceImageGroup; }
    // False (and nothing active) when the file has no image of that kind.
    bool ActivateResourceImage(ResourceImageKind kind);
    void DeactivateResourceImage() { m_ActiveResourceImage = nullptr; }
    ResourceImage* ActiveResourceImage() const { return m_ActiveResourceImage; }
    // The active image's bytes [offset, offset + size); null, with an error, when no image is
    // active or the range does not lie inside an in-memory image.
    const uint8_t* ResourceImageAddress(size_t offset, size_t size);
    // With an active image: reads int32 size and int32 offset from the stream and describes where
    // the resource lies (the image stays active). False, reading nothing, without one.
    bool ResourceImageInfo(StreamedResourceInfo& info);

    bool IsOutOfBounds() const { return m_OutOfBounds; }
    size_t RangeStart() const { return m_RangeStart; }
    size_t RangeEnd() const { return m_RangeEnd; }
    CacheReaderBase* Source() const { return m_Source; }

private:
    // memcpy, with the short copies of names and small arrays done inline.
    static void CopyBytes(uint8_t* to, const uint8_t* from, size_t n)
    {
        if (n > 16)
            std::memcpy(to, from, n);
        else if (n >= 8)
        {
            uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + n - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + n - 8, &tail, 8);
        }
        else if (n >= 4)
        {
            uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + n - 4, 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + n - 4, &tail, 4);
        }
        else if (n > 0)
        {
            const uint8_t first = from[0], middle = from[n / 2], last = from[n - 1];
            to[0] = first;
            to[n / 2] = middle;
            to[n - 1] = last;
        }
    }
    void LockBlock(size_t block);
    void BeginRange(size_t position, size_t size)
    {
        m_RangeStart = position;
        m_RangeEnd = position + size;
        m_CheckedEnd = std::min(m_RangeEnd, m_SourceSize);
        m_OutOfBounds = false;
    }
    void MarkOutOfBounds()
    {
        m_OutOfBounds = true;
        m_UncheckedEnd = 0;
    }
    // After any change of the locked block, its end, the checked end or the out-of-bounds mark.
    void UpdateUncheckedEnd()
    {
        if (m_OutOfBounds || m_CheckedEnd < m_BlockStart)
            m_UncheckedEnd = 0;
        else
            m_UncheckedEnd = reinterpret_cast<uintptr_t>(m_BlockBegin) + std::min(m_CheckedEnd - m_BlockStart, size_t(m_BlockEnd - m_BlockBegin));
    }
    // Bytes from the cursor to m_UncheckedEnd; negative past it and while out of bounds.
    intptr_t UncheckedLeft() const { return intptr_t(m_UncheckedEnd - reinterpret_cast<uintptr_t>(m_Current)); }
    // Reopen at a position outside the held block, or one the checks may refuse.
    void ReopenElsewhere(size_t position);
    // Clips the first block of a range to its end and moves to position.
    void PlaceInFirstBlock(size_t position);
    // The checks of CheckRange between position and end, each failing one logged.
    void CheckRangeSlow(uint64_t position, uint64_t end);
    void ReadLargeSlow(void* buffer, size_t n);
    bool Inside(uint64_t position, uint64_t end) const { return end <= m_CheckedEnd && position >= m_RangeStart; }

    uint8_t* m_Current = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    // The locked block's own end; m_BlockEnd is clipped to the range in the first block of a range.
    uint8_t* m_BlockLimit = nullptr;
    CacheReaderBase* m_Source = nullptr;
    size_t m_Block = kNoBlock;
    size_t m_BlockStart = 0; // m_Block x m_BlockSize
    uintptr_t m_Origin = 0;  // the address position 0 would have in the locked block
    uintptr_t m_UncheckedEnd = 0;
    size_t m_BlockSize = 0;
    size_t m_SourceSize = 0;
    size_t m_RangeStart = 0;
    size_t m_RangeEnd = 0;
    size_t m_CheckedEnd = 0; // min(m_RangeEnd, m_SourceSize)
    bool m_OutOfBounds = false;
    ResourceImage* m_ActiveResourceImage = nullptr;
    ResourceImageGroup m_ResourceImageGroup;
};
