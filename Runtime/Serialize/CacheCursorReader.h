#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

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
class CacheCursorReader
{
public:
    static constexpr size_t kNoBlock = ~size_t(0);

    // Binds the cursor to range [position, position + size) of source and locks the block holding
    // position; that first block's end is clipped to the range end.
    void Init(CacheReaderBase& source, size_t position, size_t size);
    // Releases the locked block; returns the position reached (callers subtract the start).
    size_t End();

    size_t Position() const { return size_t(m_Current - m_BlockBegin) + m_Block * m_BlockSize; }
    void SetPosition(size_t position);
    void CheckRange(size_t position, size_t size);

    // True when n bytes of a declared count can still lie inside the range; otherwise logs the
    // corruption, marks the cursor out of bounds and returns false. Used before anything is sized
    // from a count read out of the data.
    bool CheckAvailable(uint64_t bytes);

    template<class T>
    void Read(T& value)
    {
        if (m_Current + sizeof(T) <= m_BlockEnd)
        {
            std::memcpy(&value, m_Current, sizeof(T));
            m_Current += sizeof(T);
        }
        else
            ReadSlow(&value, sizeof(T));
    }

    // The read of a field that does not fit before the locked block's end.
    void ReadSlow(void* buffer, size_t n);
    // Any n; whole blocks go through the source's direct read, bypassing its block cache.
    void ReadLarge(void* buffer, size_t n);
    void Skip(size_t n);
    void AlignTo4();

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
    void LockBlock(size_t block);

    uint8_t* m_Current = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    CacheReaderBase* m_Source = nullptr;
    size_t m_Block = kNoBlock;
    size_t m_BlockSize = 0;
    size_t m_RangeStart = 0;
    size_t m_RangeEnd = 0;
    bool m_OutOfBounds = false;
    ResourceImage* m_ActiveResourceImage = nullptr;
    ResourceImageGroup m_ResourceImageGroup;
};
