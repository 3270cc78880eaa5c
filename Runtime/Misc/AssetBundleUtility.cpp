#include "Runtime/Misc/AssetBundleUtility.h"

#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cstring>

namespace
{
uint32_t BigEndianWord(const uint8_t* at)
{
    return (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | uint32_t(at[3]);
}
}

bool IsBundleFileName(const std::string& name)
{
    return name.rfind("BuildPlayer-", 0) == 0 || name.rfind("CustomAssetBundle", 0) == 0 || name.rfind("CAB", 0) == 0;
}

bool ReadBundleFileList(const uint8_t* directory, size_t size, uint32_t headerSize, uint64_t fileSize,
                        std::vector<BundleFileEntry>& files, std::string& error)
{
    files.clear();
    const uint8_t* at = directory;
    const uint8_t* end = directory + size;
    if (size < 4)
    {
        error = "Failed to parsed asset bundle header";
        return false;
    }
    const uint32_t count = BigEndianWord(at);
    at += 4;
    // An entry takes at least 9 bytes: checked before anything is reserved.
    if (uint64_t(count) * 9 > uint64_t(end - at))
    {
        error = "Failed to parsed asset bundle header";
        return false;
    }
    files.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* nul = static_cast<const uint8_t*>(memchr(at, 0, size_t(end - at)));
        if (nul == nullptr || end - (nul + 1) < 8)
        {
            error = "Failed to parsed asset bundle header";
            return false;
        }
        BundleFileEntry entry;
        entry.name.assign(reinterpret_cast<const char*>(at), size_t(nul - at));
        at = nul + 1;
        const uint64_t offset = uint64_t(BigEndianWord(at)) + headerSize;
        entry.size = BigEndianWord(at + 4);
        at += 8;
        if (!IsSinglePathComponent(entry.name) || offset + entry.size > fileSize || offset > UINT32_MAX)
        {
            error = "Failed to parsed asset bundle header";
            return false;
        }
        entry.offset = uint32_t(offset);
        files.push_back(std::move(entry));
    }
    return true;
}

bool ReadBundleFileImage(const uint8_t* data, size_t size, std::vector<BundleFileEntry>& files, std::string& error)
{
    files.clear();
    if (size < kBundleFilePrefixSize)
    {
        error = "Error while reading asset bundle header!";
        return false;
    }
    const uint8_t* nul = static_cast<const uint8_t*>(memchr(data, 0, kBundleFilePrefixSize));
    if (nul == nullptr)
    {
        error = "Not an asset bundle file.";
        return false;
    }
    const std::string signature(reinterpret_cast<const char*>(data), size_t(nul - data));
    if (signature != "VezerRaw")
    {
        error = "This asset bundle was not created with UncompressedAssetBundle flag, expected id 'VezerRaw', got '" + signature + "'";
        return false;
    }
    WebStreamHeader header;
    if (VezerWebStream::ParseHeader(header, data, data + size) != kWebStreamHeaderComplete || header.streamVersion < 3)
    {
        error = "Failed to parsed asset bundle header";
        return false;
    }
    // The directory size is the header's last word, read where the header's fields end.
    const uint32_t directorySize = BigEndianWord(data + header.parsedSize - 4);
    if (uint64_t(header.headerSize) + directorySize > size)
    {
        error = "Failed to parsed asset bundle header";
        return false;
    }
    return ReadBundleFileList(data + header.headerSize, directorySize, header.headerSize, size, files, error);
}
