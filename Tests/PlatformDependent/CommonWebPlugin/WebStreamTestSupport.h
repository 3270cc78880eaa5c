#pragma once

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Tools/DataBuilder/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The streams' shared statics (block pool, decoder buffer), made once per process whichever suite
// comes first and destroyed when the process ends.
inline void StartWebStreamStatics()
{
    static const bool started = [] {
        RunStaticInits();
        std::atexit(RunStaticCleanups);
        return true;
    }();
    (void)started;
}

// Bytes whose value depends on the position and a seed, so that misplaced data shows.
inline Bytes PatternBytes(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        x = x * 1103515245u + 12345u;
        bytes[i] = uint8_t((x >> 16) ^ (i & 0x0F));
    }
    return bytes;
}

inline Bytes PackStream(const std::vector<WebStreamFile>& files, const WebStreamOptions& options, WebStreamLayout* layout = nullptr)
{
    Bytes out;
    std::string error;
    EXPECT_TRUE(WriteWebStream(files, options, out, error, layout)) << error;
    return out;
}

// Retains on creation, releases when it goes.
struct StreamHolder
{
    explicit StreamHolder(const std::string& cacheUrl = "", int version = 0, uint32_t crc = 0)
        : stream(new VezerWebStream(cacheUrl, version, crc))
    {
        stream->Retain();
    }
    ~StreamHolder() { stream->Release(); }
    VezerWebStream* operator->() const { return stream; }
    VezerWebStream* stream;
};

// Feeds everything, waits for the worker and updates once.
inline void FeedAll(VezerWebStream& stream, const Bytes& bytes, size_t chunk = 0)
{
    if (chunk == 0)
        chunk = bytes.size();
    for (size_t at = 0; at < bytes.size(); at += chunk)
    {
        const size_t count = std::min(chunk, bytes.size() - at);
        stream.FeedData(bytes.data() + at, int(count), at + count == bytes.size());
    }
    if (bytes.empty())
        stream.FeedData(nullptr, 0, true);
    stream.ForceFinish();
}

// The bytes of a decoded file from a memory decoder's blocks.
inline Bytes EntryBytes(const StreamFileEntry& entry)
{
    Bytes bytes;
    for (int p = entry.offset; p < entry.end; ++p)
        bytes.push_back(entry.blocks[p / kStreamMemoryBlockSize][p % kStreamMemoryBlockSize]);
    return bytes;
}

inline void SetWordAt(Bytes& bytes, size_t at, uint32_t value)
{
    bytes[at] = uint8_t(value >> 24);
    bytes[at + 1] = uint8_t(value >> 16);
    bytes[at + 2] = uint8_t(value >> 8);
    bytes[at + 3] = uint8_t(value);
}
