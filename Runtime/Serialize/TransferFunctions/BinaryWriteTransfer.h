#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "Runtime/Serialize/CacheCursorWriter.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"

static_assert(std::endian::native == std::endian::little, "object data is little-endian and written without swapping");

struct FileAndLocalID;

// Turns the instance ID of a persistent pointer into the (m_FileID, m_PathID) pair a file-mode write
// stores, for writers of files that the persistent manager does not hold (the serialized-file writer).
class FileReferenceMapper
{
public:
    virtual ~FileReferenceMapper() = default;
    virtual void InstanceIDToFileAndLocalID(int32_t instanceID, FileAndLocalID& out) = 0;
};

// Writes the fields of a field walk to a block sink in the object data encoding: scalars
// little-endian at their width, strings and containers as an int32 count and the contents,
// persistent pointers as two int32, alignment only where the walk asks for it (zero padding).
class BinaryWriteTransfer : public TransferBase
{
public:
    BinaryWriteTransfer() = default;

    void Init(CacheWriterBase& sink, uint32_t options)
    {
        m_Options = options;
        m_Cache.Init(sink);
    }
    // Releases the last block and tells the sink the total; the sink's answer.
    bool End() { return m_Cache.End(); }

    CacheCursorWriter& GetCache() { return m_Cache; }

    // File mode: pointers are converted through the mapper instead of the persistent manager
    // (null, the default, restores that).
    void SetFileReferenceMapper(FileReferenceMapper* mapper) { m_FileReferenceMapper = mapper; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return true; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    template<class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = 0) { SerializeTraits<T>::Transfer(data, *this); }
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, uint32_t metaFlags = 0) { SerializeTraits<T>::Transfer(data, *this); }

    template<class T>
    void TransferBasicData(T& data) { m_Cache.Write(data); }

    void WriteInt32(int32_t value) { m_Cache.Write(value); }
    void WriteBytes(const void* bytes, size_t n) { m_Cache.WriteBytes(bytes, n); }
    void Align() { m_Cache.AlignTo4(); }
    void SetVersion(int) {}

    void TransferString(std::string& data);
    void TransferPPtr(int32_t& instanceID);

    template<class Container>
    void TransferSTLStyleArray(Container& data, uint32_t metaFlags = 0)
    {
        typedef typename Container::value_type T;
        WriteInt32(int32_t(data.size()));
        if constexpr (SerializeTraits<T>::kFixedLayout && !std::is_same_v<T, bool> && !std::is_enum_v<T>)
        {
            if (!data.empty())
                m_Cache.WriteBytes(data.data(), data.size() * sizeof(T));
        }
        else
        {
            for (T& element : data)
                Transfer(element, "data");
        }
    }

    template<class Container>
    void TransferSTLStyleSet(Container& data, uint32_t metaFlags = 0)
    {
        typedef typename Container::value_type T;
        WriteInt32(int32_t(data.size()));
        for (const T& element : data)
            Transfer(const_cast<T&>(element), "data");
    }

    template<class Container>
    void TransferSTLStyleMap(Container& data, uint32_t metaFlags = 0)
    {
        WriteInt32(int32_t(data.size()));
        for (auto& entry : data)
        {
            Transfer(const_cast<typename Container::key_type&>(entry.first), "first");
            Transfer(entry.second, "second");
        }
    }

    void TransferTypeless(uint32_t* byteSize, const char* name, uint32_t metaFlags = 0) { WriteInt32(int32_t(*byteSize)); }
    void TransferTypelessData(uint32_t byteSize, void* data, uint32_t metaFlags = 0) { WriteTypelessData(byteSize, data); }
    // n bytes, then Align (also for n 0).
    void WriteTypelessData(uint32_t n, const void* bytes);

private:
    CacheCursorWriter m_Cache;
    FileReferenceMapper* m_FileReferenceMapper = nullptr;
};
