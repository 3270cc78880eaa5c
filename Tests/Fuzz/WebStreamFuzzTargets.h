#pragma once

// Entry functions of the web stream and bundle cache fuzz targets: the stream header, the directory
// of a stream's decoded data, the header and file list of an uncompressed bundle file, and a bundle
// folder's "__info" text. Each takes any bytes and must
// neither crash, read outside its buffers, reserve more than the bytes allow, nor leak. The
// libFuzzer mains in this folder call them, and the Serialize tests run them over corpus/<target>/.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Utilities/PathNameUtility.h"

inline int FuzzWebStreamHeader(const uint8_t* data, size_t size)
{
    WebStreamHeader header;
    const int result = VezerWebStream::ParseHeader(header, data, data + size);
    if (result == kWebStreamHeaderComplete)
    {
        // Every level was read from the header's own bytes.
        if (header.headerSize > size || header.parsedSize > header.headerSize || header.levels.size() * 8 > header.headerSize ||
            header.levelsBeforeStreaming > header.levels.size())
            __builtin_trap();
    }
    else if (header.parsed)
        __builtin_trap();
    return 0;
}

// The first four bytes give the decoded size the directory is checked against.
inline int FuzzWebStreamDirectory(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    UncompressedFileStream stream;
    uint32_t total = 0;
    memcpy(&total, data, 4);
    stream.totalSize = int(total & 0x7FFFFFFF);
    stream.processedSize = stream.totalSize;
    const bool read = stream.ParseDirectory(data + 4, size - 4);
    if (read != stream.error.empty())
        __builtin_trap();
    for (const StreamFileEntry& entry : stream.entries)
    {
        if (!IsSinglePathComponent(entry.name) || entry.offset < 0 || entry.end < entry.offset || entry.end > stream.totalSize)
            __builtin_trap();
    }
    return 0;
}

inline int FuzzCacheInfo(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int64_t time = 0;
    std::vector<std::string> names;
    if (ParseCacheInfoText(text, &time, &names))
    {
        for (const std::string& name : names)
        {
            if (!IsSinglePathComponent(name))
                __builtin_trap();
        }
    }
    ParseCacheInfoText(text, &time, nullptr);
    return 0;
}

// A whole uncompressed bundle file.
inline int FuzzBundleFileList(const uint8_t* data, size_t size)
{
    std::vector<BundleFileEntry> files;
    std::string error;
    const bool read = ReadBundleFileImage(data, size, files, error);
    if (read != error.empty())
        __builtin_trap();
    for (const BundleFileEntry& file : files)
    {
        if (!IsSinglePathComponent(file.name) || uint64_t(file.offset) + file.size > size)
            __builtin_trap();
    }
    return 0;
}

// The first byte sets the size of the pieces the rest arrives in (1 to 256 bytes), as a download
// hands its bytes on; then the stream closes.
inline int FuzzLzmaStreamDecode(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t piece = size_t(data[0]) + 1;
    CompressedFileStreamMemory stream;
    for (size_t at = 1; at < size; at += piece)
        stream.Write(data + at, int(std::min(piece, size - at)));
    if (stream.GetProcessedSize() < 0 || (stream.GetTotalSize() > 0 && stream.GetProcessedSize() > stream.GetTotalSize()))
        __builtin_trap();
    stream.Close();
    return 0;
}
