#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Serialize/CacheCursorReader.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

static_assert(std::endian::native == std::endian::little, "object data is little-endian and read without swapping");

// Reads object data (the encoding BinaryWriteTransfer writes) from a block source into the fields
// of a field walk. The encoding has no names or lengths of its own: the walk must be the writer's.
// Counts and lengths read from the data are checked against the bytes left in the range before
// anything is sized from them; a failing one leaves its container empty and the cursor out of
// bounds, so the caller's comparison of bytes consumed reports the object.
class BinaryReadTransfer : public TransferBase
{
public:
    BinaryReadTransfer() = default;

    // Reads the range [position, position + size) of source.
    void Init(CacheReaderBase& source, size_t position, size_t size, uint32_t options)
    {
        m_Options = options;
        m_Cache.Init(source, position, size);
    }
    // Reads another range of the source a Finish left bound: the block holding its start stays
    // locked when it is the one already held (a serialized file's objects, read one after another).
    void Reopen(size_t position, size_t size, uint32_t options)
    {
        m_Options = options;
        m_Cache.Reopen(position, size);
    }
    // The position reached; End releases the cursor's block, Finish keeps it for a Reopen.
    size_t End() { return m_Cache.End(); }
    size_t Finish() { return m_Cache.Finish(); }

    CacheCursorReader& GetCache() { return m_Cache; }

    static constexpr bool IsReading() { return true; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    template<class T>
    [[gnu::always_inline]] void Transfer(T& data, const char* name, uint32_t metaFlags = 0)
    {
        if constexpr (std::is_same_v<T, std::string>)
            TransferString(data);
        else
            SerializeTraits<T>::Transfer(data, *this);
    }
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, uint32_t metaFlags = 0) { SerializeTraits<T>::Transfer(data, *this); }

    template<class T>
    void TransferBasicData(T& data)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            // Stored as the byte memory held; anything but 0 reads as true (a C++ bool must be 0 or 1).
            uint8_t byte;
            m_Cache.Read(byte);
            data = byte != 0;
        }
        else
            m_Cache.Read(data);
    }

    void ReadInt32(int32_t& value) { m_Cache.Read(value); }
    void ReadBytes(void* buffer, size_t n) { m_Cache.ReadLarge(buffer, n); }
    void Align() { m_Cache.AlignTo4(); }
    void SetVersion(int) {}

    // Inline in every field walk: a short name is a handful of instructions.
    [[gnu::always_inline]] void TransferString(std::string& data)
    {
        if (m_Cache.ActiveResourceImage() != nullptr)
            SkipStringInResourceImage();
        else
        {
            int32_t stored = 0;
            m_Cache.Read(stored);
            const uint32_t length = uint32_t(stored);
            if (m_Cache.FitsUnchecked(length))
            {
                if (length != data.size())
                    ResizeString(data, length);
                m_Cache.ReadChecked(data.data(), length);
            }
            else
                ReadStringChecked(data, length);
        }
        Align();
    }

    void TransferPPtr(int32_t& instanceID) { TransferPPtrOfClass(instanceID, kClassObject); }
    // A reference declared to classID (PPtr<T>). File mode: relative to the file being read, through
    // the persistent manager; (any, 0) is the null reference, 0 without asking. Memory mode: the bare
    // instance ID; the second word means nothing.
    void TransferPPtrOfClass(int32_t& instanceID, int classID)
    {
        int32_t fileID, pathID; // each read fills its word (zeros once out of bounds)
        m_Cache.ReadPair(fileID, pathID);
        if (!IsFileMode())
            instanceID = fileID;
        else if (pathID == 0)
            instanceID = 0;
        else
            instanceID = ResolvePersistentReference(fileID, pathID, classID);
    }

    template<class Container>
    void TransferSTLStyleArray(Container& data, uint32_t metaFlags = 0)
    {
        typedef typename Container::value_type T;
        if (m_Cache.ActiveResourceImage() != nullptr)
        {
            ReadArrayFromResourceImage(data);
            return;
        }
        if constexpr (kBulkReadable<T>)
        {
            // Elements that lie in the locked block and the range are copied right away; resizing
            // and everything else is out of line, so the field walk around stays short.
            static_assert(sizeof(T) < (1u << 30));
            constexpr uint64_t kElementBytes = std::max<uint64_t>(sizeof(T), SerializeTraits<T>::kMinimumEncodedSize);
            int32_t stored = 0;
            m_Cache.Read(stored);
            const uint32_t count = uint32_t(stored);
            if (m_Cache.FitsUnchecked(uint64_t(count) * kElementBytes))
            {
                if (!SerializeTraits<Container>::IsReadyForRead(data, count))
                    ResizeForRead(data, count);
                m_Cache.ReadChecked(data.data(), size_t(count) * sizeof(T));
            }
            else
                ReadBulkArrayChecked(data, count);
        }
        else
        {
            uint32_t count = 0;
            if (!ReadCount(count, SerializeTraits<T>::kMinimumEncodedSize))
            {
                data.clear();
                return;
            }
            SerializeTraits<Container>::ResizeForRead(data, count);
            for (T& element : data)
                Transfer(element, "data");
        }
    }

    template<class Container>
    void TransferSTLStyleSet(Container& data, uint32_t metaFlags = 0)
    {
        typedef typename Container::value_type T;
        data.clear();
        uint32_t count = 0;
        if (!ReadCount(count, SerializeTraits<T>::kMinimumEncodedSize))
            return;
        for (uint32_t i = 0; i < count; i++)
        {
            T element{};
            Transfer(element, "data");
            data.emplace_hint(data.end(), std::move(element));
        }
    }

    template<class Container>
    void TransferSTLStyleMap(Container& data, uint32_t metaFlags = 0)
    {
        typedef typename SerializeTraits<Container>::value_type Pair;
        data.clear();
        uint32_t count = 0;
        if (!ReadCount(count, SerializeTraits<Pair>::kMinimumEncodedSize))
            return;
        for (uint32_t i = 0; i < count; i++)
        {
            Pair entry{};
            Transfer(entry, "data");
            data.emplace_hint(data.end(), std::move(entry));
        }
    }

    // Typeless data: the byte count (checked against the bytes left; 0 when it does not fit), then
    // the bytes themselves through TransferTypelessData.
    void TransferTypeless(uint32_t* byteSize, const char* name, uint32_t metaFlags = 0);
    void TransferTypelessData(uint32_t byteSize, void* data, uint32_t metaFlags = 0) { ReadTypelessData(byteSize, data); }
    // Nothing at all for n 0; else n bytes into buffer (skipped when buffer is null), then Align.
    void ReadTypelessData(uint32_t n, void* buffer);

    // Reads a count and checks that count values of at least minimumSize bytes each fit in the
    // bytes left; false (count 0, cursor out of bounds) when they do not.
    bool ReadCount(uint32_t& count, uint32_t minimumSize)
    {
        int32_t stored = 0;
        m_Cache.Read(stored);
        // A negative count is as corrupt as a huge one: taken unsigned, it cannot fit.
        count = uint32_t(stored);
        return CheckCount(count, minimumSize);
    }
    // The check of ReadCount for a count already read.
    bool CheckCount(uint32_t& count, uint32_t minimumSize)
    {
        if (m_Cache.CheckAvailable(uint64_t(count) * minimumSize))
            return true;
        count = 0;
        return false;
    }

private:
    // An image-held string stands as int32 count and int32 offset; the string is left as it was.
    void SkipStringInResourceImage();
    // The bytes of a string of length already read that does not lie in the locked block (or does
    // not fit in the range: then the string is cleared).
    void ReadStringChecked(std::string& data, uint32_t length);
    static void ResizeString(std::string& data, uint32_t length);
    // A non-null file-mode reference as the persistent manager resolves it (0 when it cannot).
    static int32_t ResolvePersistentReference(int32_t fileID, int32_t pathID, int classID);

    template<class T>
    static constexpr bool kBulkReadable = SerializeTraits<T>::kFixedLayout && !std::is_same_v<T, bool> && !std::is_enum_v<T>;

    template<class Container>
    [[gnu::noinline]] static void ResizeForRead(Container& data, uint32_t count) { SerializeTraits<Container>::ResizeForRead(data, count); }
    // A bulk-readable array of count elements (count already read) that does not lie in the locked
    // block, or does not fit in the range: then the array is cleared.
    template<class Container>
    [[gnu::noinline]] void ReadBulkArrayChecked(Container& data, uint32_t count)
    {
        typedef typename Container::value_type T;
        if (!CheckCount(count, SerializeTraits<T>::kMinimumEncodedSize))
        {
            data.clear();
            return;
        }
        SerializeTraits<Container>::ResizeForRead(data, count);
        if (count > 0)
            m_Cache.ReadLarge(data.data(), size_t(count) * sizeof(T));
    }

    // An array whose contents lie in the active resource image: int32 count and int32 byte
    // offset stand in the stream. Fixed-layout elements are taken from the image; other arrays
    // are left as they were. The image is deactivated either way.
    template<class Container>
    [[gnu::noinline]] void ReadArrayFromResourceImage(Container& data)
    {
        typedef typename Container::value_type T;
        int32_t count = 0, offset = 0;
        m_Cache.Read(count);
        m_Cache.Read(offset);
        if constexpr (kBulkReadable<T>)
        {
            size_t bytes = size_t(uint32_t(count)) * sizeof(T);
            const uint8_t* source = m_Cache.ResourceImageAddress(uint32_t(offset), bytes);
            m_Cache.DeactivateResourceImage();
            if (source == nullptr)
                data.clear();
            else
                SerializeTraits<Container>::AssignFromImage(data, reinterpret_cast<const T*>(source), uint32_t(count));
        }
        else
        {
            m_Cache.ResourceImageAddress(uint32_t(offset), size_t(uint32_t(count)) * 4);
            m_Cache.DeactivateResourceImage();
        }
    }

    CacheCursorReader m_Cache;
};
