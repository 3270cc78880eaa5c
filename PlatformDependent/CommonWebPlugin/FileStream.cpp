#include "PlatformDependent/CommonWebPlugin/FileStream.h"

#include "Runtime/Utilities/Crc32.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace
{
const char kDirectoryError[] = "Invalid Vezer Web File (Can't read Directory).";

bool ReadU32(const uint8_t*& at, const uint8_t* end, uint32_t& value)
{
    if (end - at < 4)
        return false;
    value = (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | uint32_t(at[3]);
    at += 4;
    return true;
}

bool ReadString(const uint8_t*& at, const uint8_t* end, std::string& text)
{
    const uint8_t* nul = static_cast<const uint8_t*>(memchr(at, 0, end - at));
    if (nul == nullptr)
        return false;
    text.assign(reinterpret_cast<const char*>(at), nul - at);
    at = nul + 1;
    return true;
}
}

static std::atomic<int> s_MaximumDecodedStreamSize{1 << 30};

int GetMaximumDecodedStreamSize() { return s_MaximumDecodedStreamSize.load(); }
void SetMaximumDecodedStreamSize(int bytes) { s_MaximumDecodedStreamSize.store(bytes); }

bool FileStream::ParseDirectory(const uint8_t* data, size_t length)
{
    Mutex::AutoLock lock(entriesMutex);
    entries.clear();
    const uint8_t* at = data;
    const uint8_t* end = data + length;
    uint32_t count = 0;
    // An entry takes at least 9 bytes (an empty name's NUL and two words).
    if (!ReadU32(at, end, count) || uint64_t(count) * 9 > uint64_t(end - at))
    {
        error = kDirectoryError;
        return false;
    }
    const uint64_t total = uint64_t(std::max(GetTotalSize(), 0));
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string name;
        uint32_t offset = 0, size = 0;
        if (!ReadString(at, end, name) || !ReadU32(at, end, offset) || !ReadU32(at, end, size))
        {
            error = kDirectoryError;
            return false;
        }
        if (!IsSinglePathComponent(name))
        {
            error = "Invalid Vezer Web File (file name \"" + name + "\" in the directory is not a plain name).";
            return false;
        }
        if (uint64_t(offset) + uint64_t(size) > total)
        {
            error = "Invalid Vezer Web File (file \"" + name + "\" ends past the decoded data).";
            return false;
        }
        AddFile(name, int(offset), int(offset + size));
    }
    return true;
}

void FileStream::CheckCrc()
{
    // A directory that failed to read keeps its own message.
    if (expectedCrc == 0 || !error.empty())
        return;
    uint32_t crc = Crc32Begin();
    {
        Mutex::AutoLock lock(entriesMutex);
        for (const StreamFileEntry& entry : entries)
        {
            if (entry.blocks == nullptr)
                continue;
            int position = entry.offset;
            while (position < entry.end)
            {
                const int block = position / kStreamMemoryBlockSize;
                const int within = position % kStreamMemoryBlockSize;
                const int count = std::min(entry.end - position, kStreamMemoryBlockSize - within);
                crc = Crc32Update(crc, entry.blocks[block] + within, size_t(count));
                position += count;
            }
        }
    }
    crc = Crc32Finish(crc);
    if (crc != expectedCrc)
    {
        char text[128];
        snprintf(text, sizeof(text), "CRC Mismatch. Expected %lx, got %lx. Will not load AssetBundle",
                 static_cast<unsigned long>(expectedCrc), static_cast<unsigned long>(crc));
        error = text;
    }
}

bool ReadDirectoryFromBlocks(FileStream& stream, uint8_t** blocks, int decodedSize, bool discardErrors)
{
    if (blocks == nullptr)
        return true;
    const bool hadError = !stream.error.empty();
    const size_t length = size_t(std::clamp(decodedSize, 0, kStreamMemoryBlockSize));
    const bool read = stream.ParseDirectory(blocks[0], length);
    if (!read && discardErrors && !hadError)
        stream.error.clear();
    return read;
}

int StreamBlockCount(int totalSize) { return totalSize / kStreamMemoryBlockSize + 1; }

namespace
{
// The blocks of one decoder lie back to back in one private mapping. Data of several MiB is mapped
// on 2 MiB boundaries and marked for huge pages, so that the first writes into it take one page
// fault per 2 MiB instead of one per 4 KiB; where the system declines, it stays 4 KiB pages.
constexpr size_t kSmallPageSize = 4096;
constexpr size_t kHugePageSize = size_t(2) << 20;

#if defined(__SANITIZE_ADDRESS__)
#define VEZER_STREAM_BLOCKS_SEPARATE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEZER_STREAM_BLOCKS_SEPARATE 1
#endif
#endif
#if defined(VEZER_STREAM_BLOCKS_SEPARATE)
// Under AddressSanitizer every block is a heap block of its own, so that an access past a block's
// end is caught instead of landing in the next block.
constexpr bool kSeparateBlocks = true;
#else
constexpr bool kSeparateBlocks = false;
#endif

size_t RoundUp(size_t size, size_t unit) { return (size + unit - 1) / unit * unit; }
bool UsesHugePages(size_t bytes) { return bytes >= 2 * kHugePageSize; }
size_t MappingSize(int totalSize)
{
    const size_t bytes = size_t(StreamBlockCount(totalSize)) * size_t(kStreamMemoryBlockSize);
    return RoundUp(bytes, UsesHugePages(bytes) ? kHugePageSize : kSmallPageSize);
}

uint8_t* MapBlockMemory(size_t size)
{
    if (!UsesHugePages(size))
    {
        void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return mapping == MAP_FAILED ? nullptr : static_cast<uint8_t*>(mapping);
    }
    // Over-map by one huge page, then give back the parts before and after the aligned range.
    void* mapping = mmap(nullptr, size + kHugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    uint8_t* start = static_cast<uint8_t*>(mapping);
    uint8_t* aligned = reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<uintptr_t>(start), kHugePageSize));
    if (aligned > start)
        munmap(start, size_t(aligned - start));
    const size_t tail = size_t(start + size + kHugePageSize - (aligned + size));
    if (tail > 0)
        munmap(aligned + size, tail);
    madvise(aligned, size, MADV_HUGEPAGE);
    return aligned;
}
}

uint8_t** AllocateStreamBlocks(int totalSize)
{
    const int count = StreamBlockCount(totalSize);
    uint8_t** blocks = new (std::nothrow) uint8_t*[count];
    if (blocks == nullptr)
    {
        ConsolePrintf("Could not allocate decompress buffer blocks array (size %d)\n", totalSize);
        return nullptr;
    }
    if (kSeparateBlocks)
    {
        for (int i = 0; i < count; ++i)
        {
            blocks[i] = static_cast<uint8_t*>(aligned_alloc(16, kStreamMemoryBlockSize));
            if (blocks[i] == nullptr)
            {
                ConsolePrintf("Could not allocate small decompress buffer block (size %d)\n", kStreamMemoryBlockSize);
                for (int j = 0; j < i; ++j)
                    free(blocks[j]);
                delete[] blocks;
                return nullptr;
            }
        }
        return blocks;
    }
    uint8_t* memory = MapBlockMemory(MappingSize(totalSize));
    if (memory == nullptr)
    {
        ConsolePrintf("Could not allocate small decompress buffer block (size %d)\n", kStreamMemoryBlockSize);
        delete[] blocks;
        return nullptr;
    }
    for (int i = 0; i < count; ++i)
        blocks[i] = memory + size_t(i) * size_t(kStreamMemoryBlockSize);
    return blocks;
}

void FreeStreamBlocks(uint8_t** blocks, int totalSize)
{
    if (blocks == nullptr)
        return;
    if (kSeparateBlocks)
    {
        for (int i = 0; i < StreamBlockCount(totalSize); ++i)
            free(blocks[i]);
    }
    else
        munmap(blocks[0], MappingSize(totalSize));
    delete[] blocks;
}

void CopyIntoStreamBlocks(uint8_t** blocks, int position, const uint8_t* bytes, int length)
{
    while (length > 0)
    {
        const int block = position / kStreamMemoryBlockSize;
        const int within = position % kStreamMemoryBlockSize;
        const int count = std::min(length, kStreamMemoryBlockSize - within);
        memcpy(blocks[block] + within, bytes, size_t(count));
        position += count;
        bytes += count;
        length -= count;
    }
}
